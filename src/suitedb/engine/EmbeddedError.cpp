#include "suitedb/engine/EmbeddedError.h"

#include <sqlite3.h>

namespace EmbeddedError {

Failure make(const QStringList& records, qint32 number)
{
    QStringList lines;
    for (const QString& record : records) lines.append(Prefix + record);
    return Failure(number, lines.join(QLatin1Char('\n')), Source);
}

Failure fromSqlite(sqlite3* db)
{
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
    return make({message});
}

Failure raised(const QString& message)
{
    QStringList records;
    const QStringList lines = QString(message).replace(QLatin1String("\r\n"), QLatin1String("\n"))
                                  .split(QLatin1Char('\n'));
    for (const QString& line : lines) records.append(QStringLiteral("##") + line);
    return make(records);
}

}
