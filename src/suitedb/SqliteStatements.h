#pragma once

#include "data/RecordSet.h"
#include "platform/Value.h"

#include <QList>
#include <QString>

struct sqlite3;

// Runs native SQLite text: every statement of it in turn, its "?" placeholders bound in
// order from binds (values are bound, never spliced into the text).
namespace SqliteStatements {

// How dates are kept in text columns and handed to SQLite.
inline const QString DateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// Returns the first result set that has columns, fully read; a closed record set when no
// statement yields columns. Errors are EmbeddedError failures.
RecordSet run(sqlite3* db, const QString& sql, const QList<Value>& binds = {});

}
