#include "suitedb/engine/ProcedureCall.h"

#include "suitedb/engine/EmbeddedDatabase.h"
#include "suitedb/engine/EmbeddedError.h"
#include "suitedb/engine/ParameterValues.h"
#include "suitedb/engine/SuiteCatalog.h"

ProcedureCall::ProcedureCall(EmbeddedDatabase& database, const SuiteProcedure& procedure, QList<Value> arguments,
                             bool readOnly)
    : db(database), proc(procedure), args(std::move(arguments)), outputSet(proc.params.size(), false),
      reading(readOnly)
{
}

void ProcedureCall::willWrite() const
{
    if (reading) throw WriteNeeded();
}

int ProcedureCall::indexOf(const QString& name) const
{
    const QString wanted = name.startsWith(QLatin1Char('@')) ? name : QLatin1Char('@') + name;
    for (qsizetype i = 0; i < proc.params.size(); ++i)
        if (proc.params[i].name.compare(wanted, Qt::CaseInsensitive) == 0) return int(i);
    // A body asking for a parameter its declaration lacks is a fault of the body.
    throw EmbeddedError::make({QStringLiteral("%1 is not a parameter for procedure %2.").arg(wanted, proc.name)});
}

const Value& ProcedureCall::arg(const QString& name) const
{
    return args[indexOf(name)];
}

void ProcedureCall::setOutput(const QString& name, const Value& value)
{
    const int index = indexOf(name);
    const SuiteProcedureParam& param = proc.params[index];
    if (param.direction == ParameterDirection::Input)
        throw EmbeddedError::make({QStringLiteral("The formal parameter \"%1\" was not declared as an OUTPUT parameter.")
                                       .arg(param.name)});
    args[index] = ParameterValues::convert(value, ParameterValues::sourceTypeOf(value), param);
    outputSet[index] = true;
}

void ProcedureCall::setResult(const RecordSet& result)
{
    rows = result;
}

RecordSet ProcedureCall::query(const QString& sql, const QList<Value>& binds)
{
    return db.query(sql, binds);
}

void ProcedureCall::run(const QString& sql, const QList<Value>& binds)
{
    db.run(sql, binds);
    if (EmbeddedDatabase::countsRows(sql)) counts.append(db.changes());
}

void ProcedureCall::each(const QString& sql, const QList<Value>& binds, const SqliteStatements::RowVisitor& visit)
{
    db.each(sql, binds, visit);
}

qint64 ProcedureCall::lastInsertId() const
{
    return db.lastInsertId();
}

QString ProcedureCall::hostName() const
{
    return db.hostName();
}

int ProcedureCall::spid() const
{
    return db.spid();
}

void ProcedureCall::raise(const QString& message) const
{
    throw EmbeddedError::raised(message);
}

QList<Value> ProcedureCall::outcome() const
{
    QList<Value> values = args;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const SuiteProcedureParam& param = proc.params[i];
        if (param.direction != ParameterDirection::Input && !outputSet[i] && values[i].isNull()
            && isCharacterType(param.type))
            values[i] = Value(QString());
    }
    return values;
}
