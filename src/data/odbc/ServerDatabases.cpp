#include "data/odbc/ServerDatabases.h"

#include "data/odbc/OdbcConnection.h"
#include "platform/Failure.h"

std::optional<QStringList> listServerDatabases(const ConnectionValues& values, const OdbcOptions& options)
{
    ConnectionValues master = values;
    master.database = QStringLiteral("master");
    OdbcConnection connection(master, options);
    try {
        const RecordSet rows = connection.open(QStringLiteral("select name from sysdatabases order by name"));
        QStringList names;
        for (int row = 0; row < rows.recordCount(); ++row) names.append(rows.value(row, QStringLiteral("name")).toDisplayText());
        return names;
    } catch (const Failure&) {
        return std::nullopt;
    }
}

std::optional<QStringList> listServerDatabases(const ConnectionValues& values)
{
    return listServerDatabases(values, OdbcOptions::fromUserSettings());
}
