/*
 * Registers on one SQLite connection the collation and the SQL functions that the T-SQL front's
 * translated statements call: GETDATE, YEAR, LIKE, COL_LENGTH, HOST_NAME, the session number, and
 * the front's arithmetic, conversion and character-length helpers. Values cross between SQLite and
 * Value through argument and setResult, and texts pass through SqliteText in both directions. A
 * Failure thrown inside a function is turned into an SQLite error by setFailure, so the calling
 * query fails. install must run on a connection before any statement that calls these names is
 * prepared there.
 */
#include "suitedb/engine/SuiteSqlFunctions.h"

#include "suitedb/engine/ColumnKinds.h"
#include "suitedb/engine/EmbeddedError.h"
#include "suitedb/engine/LikePattern.h"
#include "suitedb/engine/ServerValues.h"
#include "suitedb/engine/SqliteText.h"
#include "suitedb/engine/SqliteStatements.h"
#include "suitedb/engine/TsqlExpressions.h"
#include "suitedb/engine/TsqlFront.h"

#include <QCollator>
#include <QHash>
#include <QDateTime>
#include <QLocale>
#include <memory>
#include <sqlite3.h>

namespace {

QString textOf(sqlite3_value* value)
{
    return SqliteText::text(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
}

QStringView withoutTrailingBlanks(const void* data, int bytes)
{
    // The collation is registered as SQLITE_UTF16_ALIGNED, so the data are native-order UTF-16
    // units and the byte count halves into a unit count. Trailing spaces are dropped, so 'ab' and
    // 'ab  ' compare equal.
    QStringView text(static_cast<const char16_t*>(data), bytes / qsizetype(sizeof(char16_t)));
    while (!text.isEmpty() && text.back() == QLatin1Char(' ')) text.chop(1);
    return text;
}

// The collator is the Polish, case-insensitive one that install registers with the collation.
// SQLite deletes it through destroyCollator when it drops the collation.
int compareWithoutCase(void* collator, int bytesA, const void* a, int bytesB, const void* b)
{
    return static_cast<QCollator*>(collator)->compare(withoutTrailingBlanks(a, bytesA),
                                                       withoutTrailingBlanks(b, bytesB));
}

void destroyCollator(void* collator)
{
    delete static_cast<QCollator*>(collator);
}

void getdate(sqlite3_context* context, int, sqlite3_value**)
{
    // The current local time goes out as DateFormat text, marked with the date subtype, because
    // setResult marks every date.
    SuiteSqlFunctions::setResult(context, Value(QDateTime::currentDateTime()));
}

void year(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // The year is the first four characters of the argument's text: an integer 12345 gives 1234. A
    // text shorter than four characters, or one that does not start with a number, fails with the
    // server's conversion message.
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = textOf(arguments[0]);
    bool ok = false;
    const int value = text.left(4).toInt(&ok);
    if (!ok || text.size() < 4) {
        sqlite3_result_error(context, "Conversion failed when converting date and/or time from character string.", -1);
        return;
    }
    sqlite3_result_int(context, value);
}

void hostName(sqlite3_context* context, int, sqlite3_value**)
{
    const auto* name = static_cast<const QByteArray*>(sqlite3_user_data(context));
    // The user data is the QByteArray that install creates and destroyName frees. It lives as long
    // as the registration, so SQLITE_STATIC lets SQLite use the bytes without copying them.
    sqlite3_result_text(context, name->constData(), int(name->size()), SQLITE_STATIC);
}

// "text LIKE pattern [ESCAPE e]", which SQLite hands over as like(pattern, text[, e]). A
// statement's pattern is read once and kept with the statement.
void like(sqlite3_context* context, int count, sqlite3_value** arguments)
{
    // Any NULL operand (pattern, text or escape) makes the result NULL.
    for (int i = 0; i < count; ++i) {
        if (sqlite3_value_type(arguments[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    std::optional<char32_t> escape;
    if (count == 3) {
        // The escape must be exactly one code point, so a surrogate pair counts as one. An escape
        // of '' or 'ab' fails with the server's message.
        const QList<uint> escapes = textOf(arguments[2]).toUcs4();
        if (escapes.size() != 1) {
            const QByteArray error = QStringLiteral("The invalid escape character \"%1\" was specified in a LIKE predicate.")
                                         .arg(textOf(arguments[2])).toUtf8();
            sqlite3_result_error(context, error.constData(), int(error.size()));
            return;
        }
        escape = char32_t(escapes.first());
    }
    // Only the two-argument form keeps its compiled pattern, as auxiliary data on argument 0.
    // SQLite holds that data while the argument stays the same constant, so later rows reuse it.
    // The three-argument form compiles the pattern on every call.
    const auto* kept = count == 2 ? static_cast<const LikePattern*>(sqlite3_get_auxdata(context, 0)) : nullptr;
    std::unique_ptr<LikePattern> fresh;
    if (!kept) {
        fresh = std::make_unique<LikePattern>(textOf(arguments[0]), escape);
        kept = fresh.get();
    }
    sqlite3_result_int(context, kept->matches(textOf(arguments[1])) ? 1 : 0);
    // Ownership passes to SQLite, which runs the deleter whenever it discards the pattern.
    if (fresh && count == 2)
        sqlite3_set_auxdata(context, 0, fresh.release(), [](void* pattern) { delete static_cast<LikePattern*>(pattern); });
}

// A type as the front spells it in its calls ("" for one the front does not know), read once.
std::optional<ServerType> typeOf(sqlite3_value* spelled)
{
    // An empty spelling gives nullopt. Parsed types are memoized per thread by spelling. 'null'
    // parses to no type but is kept as the Null type, and any other spelling that does not parse
    // throws.
    const QString text = textOf(spelled);
    if (text.isEmpty()) return std::nullopt;
    thread_local QHash<QString, ServerType> known;
    if (const auto found = known.constFind(text); found != known.constEnd()) return *found;
    const std::optional<ServerType> type = ServerType::parse(text);
    if (!type && text != QLatin1String("null")) throw EmbeddedError::make({QStringLiteral("Unknown type %1.").arg(text)});
    const ServerType kept = type.value_or(ServerType::of(ServerType::Null));
    known.insert(text, kept);
    return kept;
}

// orlavik_operate(op, type, a, type, b): the front's arithmetic.
void operate(sqlite3_context* context, int, sqlite3_value** arguments)
{
    try {
        using SuiteSqlFunctions::argument;
        // Argument 0 is the operator, of which only the first character is used. Arguments 1 and 3
        // are the types of operands 2 and 4.
        const QString op = textOf(arguments[0]);
        SuiteSqlFunctions::setResult(context, ServerValues::operate(op.isEmpty() ? QChar() : op[0], argument(arguments[2]),
                                                                    *typeOf(arguments[1]), argument(arguments[4]),
                                                                    *typeOf(arguments[3])));
    } catch (const Failure& failure) {
        // A Failure, from reading a type or from the arithmetic, becomes the query's SQLite error.
        SuiteSqlFunctions::setFailure(context, failure);
    }
}

// orlavik_convert(to, from, value, style): the front's CAST and CONVERT.
void convert(sqlite3_context* context, int, sqlite3_value** arguments)
{
    try {
        // Argument 0 is the target type, 1 the source type (nullopt when unknown), 2 the value and
        // 3 the style number. A datetime target sets the date subtype on a text result, so the
        // result column reads as datetime.
        const ServerType to = *typeOf(arguments[0]);
        SuiteSqlFunctions::setResult(context,
                                     ServerValues::convert(SuiteSqlFunctions::argument(arguments[2]), typeOf(arguments[1]), to,
                                                           sqlite3_value_int(arguments[3])),
                                     to.kind == ServerType::DateTime);
    } catch (const Failure& failure) {
        SuiteSqlFunctions::setFailure(context, failure);
    }
}

void spid(sqlite3_context* context, int, sqlite3_value**)
{
    // The user data points at the session number given to install, and it is read on each call.
    sqlite3_result_int(context, *static_cast<const int*>(sqlite3_user_data(context)));
}

// COL_LENGTH('table', 'column'): the column's defined length in bytes from its declaration;
// NULL for a table or column that is not there. The table may be named "dbo.name" or "[name]".
void colLength(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    // One 'dbo.' or '[dbo].' prefix is stripped, then one enclosing pair of brackets, so
    // '[dbo].[Orders]' becomes 'Orders'. Any other schema prefix stays in the name.
    QString table = textOf(arguments[0]).trimmed();
    if (table.startsWith(QLatin1String("dbo."), Qt::CaseInsensitive)) table.remove(0, 4);
    else if (table.startsWith(QLatin1String("[dbo]."), Qt::CaseInsensitive)) table.remove(0, 6);
    if (table.startsWith(QLatin1Char('[')) && table.endsWith(QLatin1Char(']'))) table = table.mid(1, table.size() - 2);
    const QByteArray tableName = table.toUtf8();
    const QByteArray columnName = textOf(arguments[1]).toUtf8();

    sqlite3* db = sqlite3_context_db_handle(context);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE", -1, &statement,
                           nullptr)
        != SQLITE_OK) {
        sqlite3_result_error(context, sqlite3_errmsg(db), -1);
        return;
    }
    // SQLITE_STATIC is used because both byte arrays outlive the statement, which is finalized
    // before return.
    sqlite3_bind_text(statement, 1, tableName.constData(), int(tableName.size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, columnName.constData(), int(columnName.size()), SQLITE_STATIC);
    std::optional<int> length;
    // No row means the table or column does not exist, and the result is NULL. A declared type for
    // which definedLength gives no length also yields NULL.
    if (sqlite3_step(statement) == SQLITE_ROW)
        length = ColumnKinds::definedLength(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
    sqlite3_finalize(statement);
    if (length) sqlite3_result_int(context, *length);
    else sqlite3_result_null(context);
}

// The length in characters of a declared type, for INFORMATION_SCHEMA.COLUMNS.
void characterLength(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // A NULL argument, or a type with no character length, gives NULL.
    const std::optional<int> length = sqlite3_value_type(arguments[0]) == SQLITE_NULL
                                          ? std::nullopt
                                          : ColumnKinds::characterLength(textOf(arguments[0]));
    if (length) sqlite3_result_int(context, *length);
    else sqlite3_result_null(context);
}

void destroyName(void* name)
{
    delete static_cast<QByteArray*>(name);
}

}

namespace SuiteSqlFunctions {

namespace {
// Functions that mark their results with a subtype say so to SQLite versions that ask.
#ifdef SQLITE_RESULT_SUBTYPE
constexpr int Typed = SQLITE_RESULT_SUBTYPE;
#else
// Without the flag, Typed is 0 and leaves the other flags unchanged.
constexpr int Typed = 0;
#endif
}

// The host name is copied into a QByteArray that the function owns. session is kept only as a
// pointer and read on every call, so the int it points at must outlive the registration.
void install(sqlite3* db, const QString& host, const int* session)
{
    auto* collator = new QCollator(QLocale(QLocale::Polish, QLocale::Poland));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    const QByteArray collation = CollationName.toUtf8();
    if (sqlite3_create_collation_v2(db, collation.constData(), SQLITE_UTF16_ALIGNED, collator,
                                    compareWithoutCase, destroyCollator) != SQLITE_OK) {
        // Only when registration fails does the collator stay with this code, so it is deleted
        // here.
        delete collator;
        throw EmbeddedError::fromSqlite(db);
    }
    // A name in double quotes is a name, never a text: SQLite's fallback to a text would read
    // a literal where the front reads a name.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // Every function takes UTF-8 texts. Typed marks the two functions that set a subtype, getdate
    // and convert. Registering 'like' with two and three arguments replaces SQLite's built-in
    // LIKE, so the operator follows LikePattern instead of SQLite's ASCII case folding.
    const int flags = SQLITE_UTF8;
    if (sqlite3_create_function_v2(db, "getdate", 0, flags | Typed, nullptr, getdate, nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_create_function_v2(db, TsqlExpressions::OperateFunction.toUtf8().constData(), 5, flags, nullptr,
                                      operate, nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_create_function_v2(db, TsqlExpressions::ConvertFunction.toUtf8().constData(), 4, flags | Typed, nullptr,
                                      convert, nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_create_function_v2(db, "like", 2, flags | SQLITE_DETERMINISTIC, nullptr, like, nullptr, nullptr,
                                      nullptr) != SQLITE_OK
        || sqlite3_create_function_v2(db, "like", 3, flags | SQLITE_DETERMINISTIC, nullptr, like, nullptr, nullptr,
                                      nullptr) != SQLITE_OK
        || sqlite3_create_function_v2(db, "year", 1, flags | SQLITE_DETERMINISTIC, nullptr, year, nullptr, nullptr,
                                      nullptr) != SQLITE_OK
        || sqlite3_create_function_v2(db, "col_length", 2, flags, nullptr, colLength, nullptr, nullptr, nullptr)
               != SQLITE_OK
        || sqlite3_create_function_v2(db, TsqlFront::CharacterLengthFunction.toUtf8().constData(), 1,
                                      flags | SQLITE_DETERMINISTIC, nullptr, characterLength, nullptr, nullptr, nullptr)
               != SQLITE_OK
        || sqlite3_create_function_v2(db, "host_name", 0, flags, new QByteArray(host.toUtf8()), hostName, nullptr,
                                      nullptr, destroyName) != SQLITE_OK
        // Deterministic: the number stays for the connection's life, so a query reads it once.
        || sqlite3_create_function_v2(db, TsqlFront::SpidFunction.toUtf8().constData(), 0, flags | SQLITE_DETERMINISTIC,
                                      const_cast<int*>(session), spid, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw EmbeddedError::fromSqlite(db);
}

Value argument(sqlite3_value* value)
{
    // The value is mapped by its storage class. A blob falls to the default and is read as text.
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return Value::null();
    case SQLITE_INTEGER: return Value(qint64(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: return Value(sqlite3_value_double(value));
    default: return Value(textOf(value));
    }
}

void setResult(sqlite3_context* context, const Value& value, bool moment)
{
    // Null and Empty both become SQL NULL, and a bool goes out as 1 or 0. A date goes out as
    // DateFormat text. moment adds the date subtype only to a text result; a number gets none.
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since text is freed on return.
    if (value.isNull() || value.isEmpty()) sqlite3_result_null(context);
    else if (value.isInteger()) sqlite3_result_int64(context, value.integer());
    else if (value.isDouble()) sqlite3_result_double(context, value.floating());
    else if (value.isBool()) sqlite3_result_int(context, value.boolean() ? 1 : 0);
    else {
        const QByteArray text = value.isDate() ? value.date().toString(SqliteStatements::DateFormat).toUtf8()
                                               : SqliteText::utf8(value.text());
        sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        if (moment || value.isDate()) sqlite3_result_subtype(context, SqliteStatements::DateSubtype);
    }
}

void setFailure(sqlite3_context* context, const Failure& failure)
{
    // The query's own failure adds the back end's prefix again.
    const QByteArray text = QString(failure.description).remove(EmbeddedError::Prefix).toUtf8();
    sqlite3_result_error(context, text.constData(), int(text.size()));
}

}
