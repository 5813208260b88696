#pragma once

#include "data/Connection.h"
#include "platform/Value.h"

#include <QCache>
#include <QList>
#include <QMutex>
#include <QString>
#include <optional>

// One argument of an exec text: the text of a string literal, the digits of a number as
// written (with its sign), or Null; typeName is the server's type of the literal.
struct ExecArgument {
    Value value;
    QString typeName;  // "nvarchar", "varchar", "int", "numeric", "float"; empty for NULL
};

// A T-SQL text made ready for SQLite: either a query in SQLite's dialect or a procedure call.
struct TsqlStatement {
    enum Kind { Query, Exec };
    Kind kind = Query;

    QString sql;  // Query: the SQLite text
    std::optional<size_t> sqlHash;  // Query: qHash(sql), when a kept translation worked it out
    QList<Value> binds;  // Query: values of the text's "?" (numbers the client compared with)
    // Query: a single compound select (UNION ...), split into its members and its final
    // ORDER BY (empty when it has none), so the columns can take the server's types.
    bool compound = false;
    QString compoundBody;
    QString orderBy;

    QString procedure;  // Exec: the name, without "dbo." or brackets
    QList<ExecArgument> arguments;
};

// The T-SQL front: works on tokens, never on raw text, so literals pass unchanged.
// Queries: N'..' literals, "(nolock)" and "with (nolock)" hints, ISNULL(, "top n", "dbo.",
// @@SPID (a call of the connection's function for the session's number, so a translation
// serves every session), "#name" and "##name" temporary tables (kept as tables of
// those names), "[name]" (as "name"), GETDATE(), YEAR() and HOST_NAME() (functions of the
// connection), INFORMATION_SCHEMA.COLUMNS (TABLE_SCHEMA, TABLE_NAME, COLUMN_NAME,
// ORDINAL_POSITION and CHARACTER_MAXIMUM_LENGTH); arithmetic, CAST and CONVERT as the server types them (TsqlExpressions). What
// SQLite would answer otherwise than the server is refused (TsqlChecks).
// A number compared with something ("Rank = 3") outside a select list becomes a bound value,
// so the texts of one query that differ only in such numbers become one SQLite text; in a
// select list it stays, since an unaliased expression is named by its text.
// Procedure calls: "exec name" followed by N'..', '..', number and NULL arguments.
namespace TsqlFront {

// The SQLite function @@SPID becomes; each connection gives its own session's number.
inline const QString SpidFunction = QStringLiteral("orlavik_spid");
// The SQLite function INFORMATION_SCHEMA.COLUMNS reads a column's length in characters with.
inline const QString CharacterLengthFunction = QStringLiteral("orlavik_character_length");

// bindSources, when given, receives for each bound value the place of its number among the
// numbers of the text (from 0).
TsqlStatement translate(const QString& text, QList<int>* bindSources = nullptr);

}

// Translations kept by their text. A translation does not depend on the session, so one
// process-wide store serves every connection, on whatever thread: a text sent again on any
// connection is not parsed again. Texts that differ only in the numbers the front binds share
// one entry: "... where Rank = 3" is served from "... where Rank = 2" with 3 bound. A full store
// lets its least recently used entry go. A text that fails to translate is not kept.
class TsqlTranslations {
public:
    explicit TsqlTranslations(int capacity = 1024);
    ~TsqlTranslations();
    TsqlTranslations(const TsqlTranslations&) = delete;
    TsqlTranslations& operator=(const TsqlTranslations&) = delete;

    // The store every connection uses.
    static TsqlTranslations& shared();

    TsqlStatement translate(const QString& text);
    // How many texts were translated afresh (not found kept), failed ones included.
    quint64 translatedCount() const;

    // A query whose "?" marks stand for numbers (Connection::openEachWith), translated once for
    // every row of numbers it runs with: the statement with the first row's numbers, and for
    // each mark the bind that takes its number. None when a mark's number is not bound (it
    // stays in the SQLite text, as in a select list) or the text is no plain query: each row
    // then goes as its own text.
    struct Marked {
        TsqlStatement statement;
        QList<int> bindOfMark;
    };
    std::optional<Marked> translateMarked(const QString& text, const Connection::Numbers& firstNumbers);

private:
    // translate, giving for each number of the text the bind it became (-1: kept in the SQL).
    TsqlStatement translate(const QString& text, QList<int>& slotOfNumber);
    struct Entry;
    mutable QMutex lock;
    QCache<QString, Entry> kept;
    quint64 translated = 0;
};
