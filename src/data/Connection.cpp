#include "data/Connection.h"

#include "platform/Failure.h"

const Value& ProcedureResult::value(const QString& name) const
{
    const QString wanted = name.startsWith(QLatin1Char('@')) ? name : QLatin1Char('@') + name;
    for (qsizetype i = 0; i < parameters.size() && i < values.size(); ++i)
        if (parameters[i].name.compare(wanted, Qt::CaseInsensitive) == 0) return values[i];
    throw itemNotFoundFailure(QStringLiteral("Parameters"));
}

void Connection::openEach(const QStringList& texts, const RowsTaker& take)
{
    for (qsizetype i = 0; i < texts.size(); ++i) {
        RecordSet rows = open(texts[i]);
        take(i, rows);
    }
}
