#include "suitedb/engine/SuiteSqlFunctions.h"

#include "suitedb/engine/EmbeddedError.h"
#include "suitedb/engine/SqliteStatements.h"
#include "suitedb/engine/TsqlFront.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>
#include <sqlite3.h>

namespace {

QStringView withoutTrailingBlanks(const void* data, int bytes)
{
    QStringView text(static_cast<const char16_t*>(data), bytes / qsizetype(sizeof(char16_t)));
    while (!text.isEmpty() && text.back() == QLatin1Char(' ')) text.chop(1);
    return text;
}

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
    const QByteArray now = QDateTime::currentDateTime().toString(SqliteStatements::DateFormat).toUtf8();
    sqlite3_result_text(context, now.constData(), int(now.size()), SQLITE_TRANSIENT);
}

void year(sqlite3_context* context, int, sqlite3_value** arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(arguments[0])));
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
    sqlite3_result_text(context, name->constData(), int(name->size()), SQLITE_STATIC);
}

void spid(sqlite3_context* context, int, sqlite3_value**)
{
    sqlite3_result_int(context, *static_cast<const int*>(sqlite3_user_data(context)));
}

void destroyName(void* name)
{
    delete static_cast<QByteArray*>(name);
}

}

namespace SuiteSqlFunctions {

void install(sqlite3* db, const QString& host, const int* session)
{
    auto* collator = new QCollator(QLocale(QLocale::Polish, QLocale::Poland));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    const QByteArray collation = CollationName.toUtf8();
    if (sqlite3_create_collation_v2(db, collation.constData(), SQLITE_UTF16_ALIGNED, collator,
                                    compareWithoutCase, destroyCollator) != SQLITE_OK) {
        delete collator;
        throw EmbeddedError::fromSqlite(db);
    }
    const int flags = SQLITE_UTF8;
    if (sqlite3_create_function_v2(db, "getdate", 0, flags, nullptr, getdate, nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_create_function_v2(db, "year", 1, flags | SQLITE_DETERMINISTIC, nullptr, year, nullptr, nullptr,
                                      nullptr) != SQLITE_OK
        || sqlite3_create_function_v2(db, "host_name", 0, flags, new QByteArray(host.toUtf8()), hostName, nullptr,
                                      nullptr, destroyName) != SQLITE_OK
        // Deterministic: the number stays for the connection's life, so a query reads it once.
        || sqlite3_create_function_v2(db, TsqlFront::SpidFunction.toUtf8().constData(), 0, flags | SQLITE_DETERMINISTIC,
                                      const_cast<int*>(session), spid, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw EmbeddedError::fromSqlite(db);
}

}
