#pragma once

#include "data/Connection.h"
#include "data/odbc/ProcedureCallPlan.h"
#include "data/odbc/ProcedureColumns.h"

#include <QList>
#include <QString>
#include <optional>

class OdbcStatement;

// A procedure call written as statements of a batch, so that it can share a request with the
// reads after it: its outputs and return value land in variables that a select hands back by
// name, whatever order the server would send them in as an RPC's values.
//
//   declare @p0 int,@p4 nvarchar(4000)
//   exec @p0 = name @In = N'text',@Msg = @p4 output
//   select @p0 as [@RETURN_VALUE],@p4 as [@Msg]
struct ProcedureBatch {
    QString text;
    // The parameters whose values the select hands back, return value first.
    QList<int> selected;
    QList<ParameterInfo> parameters;
    QList<Value> values;  // the plan's, the inputs as set

    // None when the call cannot be written so: an input that is no text, whole number, bit or
    // NULL, an output set on the way in, or an output of a kind without a declaration here.
    // Its variables are the prefix followed by the parameter's position (@p0 the return value).
    static std::optional<ProcedureBatch> make(const QString& procedure, const QList<ProcedureColumn>& columns,
                                              const ProcedureCallPlan& plan, const QString& prefix = QStringLiteral("@p"));
    // Reads the call's results up to its select and gives the procedure's result; a failure on
    // the way is the call's.
    ProcedureResult read(OdbcStatement& statement) const;
    // The procedure's result when these rows are the call's select; none for what the
    // procedure itself returned.
    std::optional<ProcedureResult> fromSelect(const RecordSet& rows) const;
    // The failure of a call whose select never came back.
    static Failure notHandedBack();
};
