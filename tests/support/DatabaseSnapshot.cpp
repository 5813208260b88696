#include "support/DatabaseSnapshot.h"

#include "suitedb/engine/EmbeddedDatabase.h"

#include <QStringList>

QString databaseSnapshot(EmbeddedDatabase& db)
{
    QStringList out;
    const RecordSet tables = db.query(QStringLiteral(
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    for (int t = 0; t < tables.recordCount(); ++t) {
        const QString table = tables.value(t, 0).toText();
        out << QStringLiteral("[%1]").arg(table);
        const RecordSet rows = db.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
        for (int r = 0; r < rows.recordCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rows.columnCount(); ++c)
                cells << (rows.value(r, c).isNull() ? QStringLiteral("NULL") : rows.value(r, c).toDisplayText());
            out << cells.join(QLatin1Char('|'));
        }
    }
    return out.join(QLatin1Char('\n'));
}
