#pragma once

#include "data/FieldType.h"
#include "data/RecordSet.h"
#include "platform/Value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

enum class ParameterDirection { Input = 1, Output = 2, InputOutput = 3, ReturnValue = 4 };

// One entry of a procedure's parameter list as the server declares it. The name carries
// its "@" ("@RETURN_VALUE" for the return value).
struct ParameterInfo {
    QString name;
    ParameterDirection direction = ParameterDirection::Input;
    FieldType type = FieldType::VarWChar;
    // A text's declared length in characters, 0 when it has none ((max)); for other kinds what
    // the server reports (a number's precision).
    int size = 0;
};

// Inputs of a procedure call: set by name ("@Rank", matched without regard to case) or by
// position (1 is the first parameter after the return value). Parameters not set are sent
// as the server's default.
struct ProcedureInputs {
    QList<std::pair<QString, Value>> byName;
    QList<std::pair<int, Value>> byPosition;

    ProcedureInputs& set(const QString& name, const Value& value) { byName.append({name, value}); return *this; }
    ProcedureInputs& setAt(int position, const Value& value) { byPosition.append({position, value}); return *this; }
};

// What a procedure call hands back: the parameter list (return value first) and the value
// of each parameter after the call, in the same order.
struct ProcedureResult {
    QList<ParameterInfo> parameters;
    QList<Value> values;

    const Value& returnValue() const { return values.at(0); }
    const Value& last() const { return values.last(); }
    // A parameter's value by name ("@Msg" or "Msg"); fails with ItemNotFound when missing.
    const Value& value(const QString& name) const;
};

// The one interface the client talks through. Every failure is a Failure whose description
// holds one diagnostic record per line.
class Connection {
public:
    virtual ~Connection() = default;

    // Runs a SELECT or exec text; returns the first result set that has columns, read fully,
    // or a closed record set when the text yields none.
    virtual RecordSet open(const QString& text) = 0;
    // The procedure's parameter list, return value first, as the server declares it (a back end
    // may keep it for the life of the connection).
    virtual QList<ParameterInfo> parameters(const QString& procedure) = 0;
    // Runs a procedure; returns the return value and every output parameter.
    virtual ProcedureResult execute(const QString& procedure, const ProcedureInputs& inputs) = 0;

    // Runs SELECT texts, one result set each, and hands each text's rows to take as they come,
    // in order. A back end may send up to BatchLimit texts in one request to save round trips;
    // by default each is opened on its own. A failing text throws its Failure once the texts
    // before it are handed over; no text after it is. A failure thrown by take ends the call.
    using RowsTaker = std::function<void(qsizetype index, RecordSet& rows)>;
    virtual void openEach(const QStringList& texts, const RowsTaker& take);
    static constexpr qsizetype BatchLimit = 256;
};

// The connection values of the connection file.
struct ConnectionValues {
    QString server;
    QString database;
    QString login;
    QString password;
};
