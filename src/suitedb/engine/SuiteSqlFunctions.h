#pragma once

#include "platform/Failure.h"
#include "platform/Value.h"

#include <QString>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;

// What the server gives every connection and SQLite lacks: the server's default text
// comparison and the few built-in functions the suite's texts call.
//
// Text columns compare without regard to case, as the server's default collation does, only
// when the schema declares them with this collation, e.g.
//     ItemCode NVARCHAR(50) COLLATE Polish_CI_AS
// (EmbeddedDatabase::create refuses a schema with a text column declared otherwise).
namespace SuiteSqlFunctions {

inline const QString CollationName = QStringLiteral("Polish_CI_AS");

// Polish_CI_AS: case-insensitive, accent-sensitive, Polish order, trailing blanks ignored.
// LIKE as the server reads it (LikePattern); names in double quotes only ever names; the
// front's arithmetic and conversions (TsqlExpressions), datetimes marked with
// SqliteStatements::DateSubtype;
// getdate(): local time as "yyyy-MM-dd HH:mm:ss.zzz"; year(date); col_length(table, column):
// the column's defined length in bytes (ColumnKinds::definedLength); orlavik_character_length
// (declared type), what INFORMATION_SCHEMA.COLUMNS becomes reads (ColumnKinds::characterLength);
// host_name(): hostName;
// orlavik_spid() (what @@SPID becomes): *session, read at each call since the number is
// known only once the session has started; it must outlive the connection.
void install(sqlite3* db, const QString& hostName, const int* session);

// What the embedded database's SQLite functions share: an argument as a Value, a Value as the
// result (a datetime as its text, marked with SqliteStatements::DateSubtype, as is a text that
// is a datetime when moment says so), a Failure as the query's error.
Value argument(sqlite3_value* value);
void setResult(sqlite3_context* context, const Value& value, bool moment = false);
void setFailure(sqlite3_context* context, const Failure& failure);

}
