#pragma once

#include "platform/Failure.h"

#include <QStringList>

struct sqlite3;

// Failures of the embedded database, shaped like the server's diagnostics: one record per
// line, each led by the back end's prefix, so the reporter's "##" filter finds the suite's text.
namespace EmbeddedError {

// The number a provider gives to an error raised while running a command.
constexpr qint32 Number = qint32(0x80040E14);
inline const QString Prefix = QStringLiteral("[Orlavik][Embedded]");
inline const QString Source = QStringLiteral("Orlavik Embedded Database");

// A failure whose description is the given records, one per line.
Failure make(const QStringList& records, qint32 number = Number);
// The current error of a SQLite connection.
Failure fromSqlite(sqlite3* db);
// What a suite procedure raises: every line of the message is marked with "##".
Failure raised(const QString& message);

}
