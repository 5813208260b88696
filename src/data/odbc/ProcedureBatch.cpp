/*
 * Writes a procedure call as a T-SQL batch that declares variables for the return value and
 * outputs, executes the procedure with its inputs as literals and its outputs tied to those
 * variables, and selects the variables back. make builds the text and records which parameter
 * positions the select carries. read then walks the statement's results, passing over whatever the
 * procedure itself returns, until fromSelect recognises the select and copies its values into the
 * plan's values.
 */
#include "data/odbc/ProcedureBatch.h"

#include "data/odbc/OdbcDiagnostics.h"
#include "data/odbc/OdbcStatement.h"
#include "data/modSQL.h"
#include "data/odbc/OdbcTypes.h"
#include "platform/Failure.h"

#include <QStringList>
#include <sqlext.h>

namespace {

// A value as a literal of the batch; the kinds whose literal reads back exactly as the bound
// value would arrive.
std::optional<QString> literal(const Value& value)
{
    // Booleans become the bit literals 1 and 0; any kind not tested here gives none, and make then
    // gives up on the batch.
    if (value.isNull()) return QStringLiteral("NULL");
    if (value.isInteger()) return QString::number(value.integer());
    if (value.isBool()) return QString(value.boolean() ? QLatin1Char('1') : QLatin1Char('0'));
    if (value.isText()) return QuotedSqlText(value.text());
    return std::nullopt;
}

QString sized(const char* name, const ProcedureColumn& column)
{
    // A size of 0 or above 8000 becomes max: a columnSize of 4000 gives nvarchar(4000), and 0
    // gives nvarchar(max).
    const QString size = OdbcTypes::isUnlimited(column.columnSize) ? QStringLiteral("max") : QString::number(column.columnSize);
    return QLatin1String(name) + QLatin1Char('(') + size + QLatin1Char(')');
}

// The declaration of a variable that takes an output: texts and whole numbers only, whose
// values read back from a result set as they do from a bound output.
std::optional<QString> declaration(const ProcedureColumn& column)
{
    switch (column.sqlType) {
    case SQL_WVARCHAR: return sized("nvarchar", column);
    case SQL_WLONGVARCHAR: return QStringLiteral("nvarchar(max)");
    case SQL_VARCHAR: return sized("varchar", column);
    case SQL_LONGVARCHAR: return QStringLiteral("varchar(max)");
    case SQL_INTEGER: return QStringLiteral("int");
    case SQL_SMALLINT: return QStringLiteral("smallint");
    case SQL_TINYINT: return QStringLiteral("tinyint");
    case SQL_BIGINT: return QStringLiteral("bigint");
    default: return std::nullopt;
    }
}

QString bracketed(const QString& name)
{
    QString inner = name;
    inner.replace(QLatin1Char(']'), QLatin1String("]]"));
    return QLatin1Char('[') + inner + QLatin1Char(']');
}

}

std::optional<ProcedureBatch> ProcedureBatch::make(const QString& procedure, const QList<ProcedureColumn>& columns,
                                                   const ProcedureCallPlan& plan, const QString& prefix)
{
    ProcedureBatch batch;
    batch.values = plan.values;
    for (const ProcedureColumn& column : columns) batch.parameters.append(column.info);

    // Each variable is the prefix plus the parameter's position, so @p0 is always the return value
    // and no two outputs share a variable.
    const auto variable = [&](int parameter) { return prefix + QString::number(parameter); };
    // The return value's variable is declared and selected first in every batch; its binding,
    // parameter 0, is skipped below.
    QStringList declared{variable(0) + QStringLiteral(" int")};
    QStringList arguments;
    batch.selected.append(0);
    for (const ProcedureCallPlan::Binding& binding : plan.bindings) {
        if (binding.parameter == 0) continue;
        const ProcedureColumn& column = columns[binding.parameter];
        // Inputs go in as named arguments with literals, so parameters left out need no empty
        // places as in the ODBC call text.
        if (binding.direction == ParameterDirection::Input) {
            const auto text = literal(binding.value);
            if (!text) return std::nullopt;
            arguments.append(column.info.name + QStringLiteral(" = ") + *text);
            continue;
        }
        const auto type = declaration(column);
        // An output that carries a value on the way in is refused, because its declared variable
        // starts without that value.
        if (!type || !binding.value.isNull()) return std::nullopt;
        declared.append(variable(binding.parameter) + QLatin1Char(' ') + *type);
        arguments.append(column.info.name + QStringLiteral(" = ") + variable(binding.parameter) + QStringLiteral(" output"));
        batch.selected.append(binding.parameter);
    }
    QStringList selects;
    // Each variable is aliased with its parameter's bracketed name; fromSelect checks the first
    // alias against the return value's name.
    for (const int parameter : batch.selected)
        selects.append(variable(parameter) + QStringLiteral(" as ") + bracketed(columns[parameter].info.name));
    // With no inputs or outputs the text is "declare @p0 int", then "exec @p0 = name" with no
    // space or arguments after the name, then "select @p0 as [name]".
    batch.text = QStringLiteral("declare ") + declared.join(QLatin1Char(',')) + QStringLiteral("\n;\nexec ") + variable(0)
                 + QStringLiteral(" = ") + procedure + (arguments.isEmpty() ? QString() : QLatin1Char(' ') + arguments.join(QLatin1Char(',')))
                 + QStringLiteral("\n;\nselect ") + selects.join(QLatin1Char(','));
    return batch;
}

std::optional<ProcedureResult> ProcedureBatch::fromSelect(const RecordSet& rows) const
{
    // The select is recognised by shape: exactly one row, one column per selected parameter, and a
    // first column named like the return value, ignoring case; any result of that shape is taken
    // as the select.
    if (rows.columnCount() != selected.size() || rows.recordCount() != 1
        || rows.columns().first().name.compare(parameters[0].name, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    ProcedureResult result{parameters, values};
    // Column i holds parameter selected[i], so each value lands at its position in the parameter
    // list, while the inputs keep the plan's values.
    for (qsizetype i = 0; i < selected.size(); ++i) result.values[selected[i]] = rows.value(0, int(i));
    return result;
}

ProcedureResult ProcedureBatch::read(OdbcStatement& statement) const
{
    // What the procedure itself returns comes before the select, and is passed over as a call
    // on its own drains it.
    for (;;) {
        // Each call skips row counts and gives the next result with columns; none once the results
        // run out, which ends the loop in the failure below.
        const std::optional<RecordSet> rows = statement.readNextResultSet();
        if (!rows) break;
        if (std::optional<ProcedureResult> result = fromSelect(*rows)) return *result;
    }
    throw notHandedBack();
}

Failure ProcedureBatch::notHandedBack()
{
    return Failure(OdbcDiagnostics::CommandFailed, QStringLiteral("The server did not hand back the values of the call."),
                   QStringLiteral("ODBC"));
}
