#pragma once

#include "data/Connection.h"
#include "platform/Value.h"

#include <QList>
#include <QString>

// What a procedure call sends, worked out before any driver is involved: the call text and
// which parameters are bound, in which order and direction, with which values.
//
// The return value is always the first marker. An input that was set is bound; an input not
// set (or set to Empty) gets an empty place in the call text, which ODBC defines as "use the
// parameter's default", and trailing ones are left out. Output parameters are always bound so
// their values can be read back; one not set goes in as NULL.
struct ProcedureCallPlan {
    struct Binding {
        int parameter = 0;  // index into the parameter list; 0 is the return value
        ParameterDirection direction = ParameterDirection::Input;  // as bound
        Value value;        // what goes in; Null for an output that was not set
    };

    QString callText;       // "{? = call name(?, , ?)}"
    QList<Binding> bindings;  // in marker order
    QList<Value> values;    // per parameter: the value set, Empty when none

    // How the driver hands output values back: each to its own parameter, or to the bound
    // outputs in the order the server sends them (FreeTDS), and the server sends outputs of
    // unlimited size after the others.
    enum class Outputs { ByParameter, InArrivalOrder };

    // Fails with a Failure for a procedure name that is no plain (dotted) identifier, for a
    // name no parameter has, for a position outside the list, for a text longer than its
    // parameter's declared length, and, for outputs in arrival order, for an output of
    // unlimited size declared before one of limited size.
    static ProcedureCallPlan make(const QString& procedure, const QList<ParameterInfo>& parameters,
                                  const ProcedureInputs& inputs, Outputs outputs = Outputs::ByParameter);
};
