// libFuzzer's entry into the T-SQL front (built by scripts/fuzz-build.sh, never by CMake). Each
// input is a text for the front; whatever the front accepts, SQLite must read as the front
// tokenised it: the translation holds no comment, every literal of every statement SQLite
// prepares from the translation is one of the front's literals, and SQLite finds no more
// statements than the front does. A disagreement aborts with both readings.
// The first byte chooses how the rest reads: odd, as UTF-16LE text; even, as fragments picked
// from a table, byte by byte (quotes, surrogates, comments, brackets, the suite's names).
#include "suitedb/engine/EmbeddedConnection.h"
#include "suitedb/engine/SqliteStatements.h"
#include "suitedb/engine/SqliteText.h"
#include "suitedb/engine/SuiteSqlFunctions.h"
#include "suitedb/engine/TsqlFront.h"
#include "suitedb/engine/TsqlLexer.h"
#include "suitedb/objects/SuiteObjects.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace {

const QStringList Fragments = {
    QStringLiteral("'"), QStringLiteral("''"), QStringLiteral("N'"), QString(QChar(0xD800)), QString(QChar(0xDC00)),
    QString::fromUtf8("\xF0\x9F\x98\x80"), QString(QChar(0xFEFF)), QString(QChar(0xFFFE)), QStringLiteral(" "),
    QStringLiteral("\n"), QStringLiteral("--"), QStringLiteral("/*"), QStringLiteral("*/"), QStringLiteral("["),
    QStringLiteral("]"), QStringLiteral("\""), QStringLiteral("`"), QStringLiteral(";"), QStringLiteral(","),
    QStringLiteral("("), QStringLiteral(")"), QStringLiteral("="), QStringLiteral("+"), QStringLiteral("-"),
    QStringLiteral("/"), QStringLiteral("*"), QStringLiteral("%"), QStringLiteral("|"), QStringLiteral("select "),
    QStringLiteral(" from "), QStringLiteral(" where "), QStringLiteral("zelv_mag_Location_Item"),
    QStringLiteral("ItemCode"), QStringLiteral("zelv_mag_Location"), QStringLiteral("LocationName"),
    QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0x"), QStringLiteral("x"), QStringLiteral("X'"),
    QStringLiteral("$a("), QStringLiteral("?"), QStringLiteral(":a"), QStringLiteral("@a"), QStringLiteral("#t"),
    QStringLiteral("##t"), QStringLiteral("\\"), QString(QChar(0)), QStringLiteral("N"), QStringLiteral("a"),
    QString::fromUtf8("ą"), QStringLiteral(" union all "), QStringLiteral(" like "), QStringLiteral(" escape "),
    QStringLiteral("cast("), QStringLiteral(" as "), QStringLiteral("int"), QStringLiteral("datetime"),
    QStringLiteral("convert("), QStringLiteral("getdate()"), QStringLiteral("host_name()"), QStringLiteral("@@spid"),
    QStringLiteral("top 1 "), QStringLiteral("exec "), QStringLiteral("isnull("), QStringLiteral("(nolock)"),
    QStringLiteral(" with (nolock)"), QStringLiteral("dbo."), QStringLiteral("[a]]b]"), QStringLiteral("\"a\"\"b\""),
    QStringLiteral("e"), QStringLiteral("."), QStringLiteral("\t"), QStringLiteral("\r"), QString(QChar(0xA0)),
    QString(QChar(0x2028)), QString(QChar(0x3000)), QStringLiteral("order by "), QStringLiteral("case when "),
    QStringLiteral(" then "), QStringLiteral(" else "), QStringLiteral(" end"), QStringLiteral("2147483647"),
    QStringLiteral("INFORMATION_SCHEMA.COLUMNS"),
};

struct Fixture {
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    int session = 51;

    Fixture()
    {
        const QString path = embeddedDatabasePath(dir.path(), QStringLiteral("Fuzz"));
        EmbeddedDatabase::create(path, suiteObjects());
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            std::abort();
        SuiteSqlFunctions::install(db, QStringLiteral("fuzz"), &session);
        // The suite's functions answer NULL here: only what SQLite reads of a text matters.
        for (const SuiteFunction& function : suiteObjects().functions())
            sqlite3_create_function_v2(db, function.name.toUtf8().constData(), function.arguments, SQLITE_UTF8, nullptr,
                                       [](sqlite3_context* context, int, sqlite3_value**) { sqlite3_result_null(context); },
                                       nullptr, nullptr, nullptr);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

QString textOf(const uint8_t* data, size_t size)
{
    if (data[0] & 1) {
        QString text(qsizetype((size - 1) / 2), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(char16_t(data[1 + 2 * i] | data[2 + 2 * i] << 8));
        return text;
    }
    QString text;
    for (size_t i = 1; i < size; ++i) text += Fragments[data[i] % Fragments.size()];
    return text;
}

[[noreturn]] void disagree(const QString& text, const QString& sql, const QByteArray& literal)
{
    std::fprintf(stderr, "SQLite and the front disagree.\ntext (UTF-16): %s\nSQLite text: %s\nliteral only SQLite read: %s\n",
                 QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2).toHex(' ').constData(),
                 SqliteText::utf8(sql).constData(), literal.constData());
    std::abort();
}

// A statement's text as SQLite keeps it, without the blanks, comments and empty statements
// (";") before it, which SQLite reads past and "EXPLAIN" would not.
QByteArray statementText(sqlite3_stmt* statement)
{
    QByteArray text(sqlite3_sql(statement));
    for (;;) {
        const QByteArray before = text;
        text = text.trimmed();
        if (text.startsWith(';')) text.remove(0, 1);
        else if (text.startsWith("--")) text.remove(0, text.contains('\n') ? text.indexOf('\n') + 1 : text.size());
        else if (text.startsWith("/*")) text.remove(0, text.contains("*/") ? text.indexOf("*/") + 2 : text.size());
        if (text == before) return text;
    }
}

// What SQLite reads of a text: the strings its statements' programs load, and the number of
// statements; nothing when it refuses the text.
void checkSqliteReading(const QString& text, const QString& sql)
{
    QSet<QByteArray> literals;
    int statements = 1;
    try {
        for (const TsqlToken& token : TsqlLexer::tokenize(sql)) {
            // The translation holds no comment: SQLite ends comments otherwise than the server,
            // and tokens the front put side by side must not open one ("/" and "*").
            if (token.gapBefore.contains(QLatin1String("--")) || token.gapBefore.contains(QLatin1String("/*")))
                disagree(text, sql, "(a comment in the translation)");
            if (token.kind == TsqlToken::String) literals.insert(SqliteText::utf8(token.stringValue()));
            else if (token.kind == TsqlToken::Number) literals.insert(token.text.toUtf8());
            else if (token.isSymbol(QLatin1StringView(";"))) ++statements;
        }
    } catch (const Failure&) {
        disagree(text, sql, "(the front's own translation does not lex)");
    }
    sqlite3* db = fixture().db;
    int prepared = 0;
    try {
        StatementReader reader(db, sql);
        while (sqlite3_stmt* statement = reader.next()) {
            const QByteArray explain = "EXPLAIN " + statementText(statement);
            sqlite3_finalize(statement);
            if (++prepared > statements) disagree(text, sql, "(one statement more)");
            sqlite3_stmt* program = nullptr;
            if (sqlite3_prepare_v2(db, explain.constData(), int(explain.size()), &program, nullptr) != SQLITE_OK) {
                std::fprintf(stderr, "The program of a prepared statement cannot be listed: %s\n%s\n", sqlite3_errmsg(db),
                             explain.constData());
                std::abort();
            }
            while (sqlite3_step(program) == SQLITE_ROW) {
                if (qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(program, 1)), "String8") != 0) continue;
                const QByteArray literal(reinterpret_cast<const char*>(sqlite3_column_text(program, 5)),
                                         sqlite3_column_bytes(program, 5));
                if (!literals.contains(literal)) {
                    sqlite3_finalize(program);
                    disagree(text, sql, literal);
                }
            }
            sqlite3_finalize(program);
        }
    } catch (const Failure&) {
        // SQLite refused the rest of the text: nothing of it runs.
    }
}

void writeSeed(const QString& folder, const QString& name, const QString& text)
{
    QFile file(QDir(folder).filePath(name));
    if (file.open(QIODevice::WriteOnly))
        file.write(QByteArray(1, '\1') + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
}

// Texts to start from, written when ORLAVIK_FUZZ_SEEDS names a folder.
void writeSeeds(const QString& folder)
{
    const QString lone(QChar(0xD800));
    const QString deleting = QStringLiteral("''; DELETE FROM zelv_mag_Location_Item; --");
    writeSeed(folder, QStringLiteral("select-literal"), QStringLiteral("select N'") + lone + deleting + QStringLiteral("' as v"));
    writeSeed(folder, QStringLiteral("icon-name"),
              QStringLiteral("select LocationIcon from zelv_mag_Location where LocationName = N'") + lone + deleting
                  + QStringLiteral("'"));
    writeSeed(folder, QStringLiteral("status"),
              QStringLiteral("select dbo.zelv_mag_fn_Status_ItemCode(-1,-1,N'") + QChar(0xDC00) + deleting
                  + QStringLiteral("') As Status"));
    writeSeed(folder, QStringLiteral("end-of-literal"), QStringLiteral("select N'abc") + lone + QStringLiteral("' as v"));
    writeSeed(folder, QStringLiteral("marks"),
              QStringLiteral("select N'") + QChar(0xFEFF) + QStringLiteral("x', '") + QChar(0xFFFE)
                  + QStringLiteral("y' as v union all select N'a") + lone + QStringLiteral("b', 'z'"));
    writeSeed(folder, QStringLiteral("quotes"),
              QStringLiteral("select top 1 1 from zelv_mag_Location_Item(nolock) where ItemCode = N'O''Brien' "
                             "and ItemCode like N'[a-c]%' escape '\\'"));
    writeSeed(folder, QStringLiteral("names"),
              QStringLiteral("select [a]]b] = 1, \"x\"\"y\" from zelv_mag_Location /* ' */ -- '\nwhere 1 = 0"));
    // A removed hint must leave its neighbours apart, and comments end where the server ends
    // them (block comments nest, "--" stops at a CR): a literal's content never runs.
    writeSeed(folder, QStringLiteral("hint-between-slash-and-star"),
              QStringLiteral("select 1 as a union all select/(nolock)*/'x*/ 2 --'"));
    writeSeed(folder, QStringLiteral("nested-comment"),
              QStringLiteral("select 1 as v /* /* */ union all select N'x' --*/"));
    writeSeed(folder, QStringLiteral("comment-ended-by-cr"), QStringLiteral("select 1 as v --x\r union all select N'y'"));
    writeSeed(folder, QStringLiteral("typed"),
              QStringLiteral("select cast('2024-03-05 07:08:09.123' as datetime), convert(datetime, N'2024-03-05'), "
                             "getdate(), host_name(), 7/2, N'a' + 'b', -@@spid"));
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const QString seeds = qEnvironmentVariable("ORLAVIK_FUZZ_SEEDS");
    if (!seeds.isEmpty()) writeSeeds(seeds);
    fixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const QString text = textOf(data, size);
    TsqlStatement statement;
    try {
        statement = TsqlFront::translate(text);
    } catch (const Failure&) {
        return 0;  // refused: nothing reaches SQLite
    }
    if (statement.kind != TsqlStatement::Query) return 0;
    checkSqliteReading(text, statement.sql);
    return 0;
}
