#pragma once

#include "data/RecordSet.h"
#include "platform/Value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUtf8StringView>
#include <functional>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// What a kept statement's results look like: its columns' names and declared kinds, read at its
// first run and trusted while SQLite has not prepared it again (as it does after a schema change).
struct ResultShape {
    int prepared = -1;  // SQLite's count of the statement's preparations again, when read
    QList<RecordSet::Column> columns;  // a declared column with its kind, the others VarWChar
    QList<bool> declared;
    qsizetype rows = 16;  // rows of the last run: the next is most likely as long
};

// An SQL text with its hash, worked out once: a kept translation carries it, so the statement
// cache does not hash a long text again on every run. Texts are told apart by the text itself;
// the hash only finds them.
struct SqlText {
    QString sql;
    size_t hash = 0;
    explicit SqlText(const QString& text) : sql(text), hash(qHash(text)) {}
    SqlText(const QString& text, size_t hashOfText) : sql(text), hash(hashOfText) {}
    bool operator==(const SqlText& other) const { return hash == other.hash && sql == other.sql; }
};
inline size_t qHash(const SqlText& text, size_t seed = 0) noexcept
{
    return text.hash ^ seed;
}

// Prepared statements of one database connection kept by their SQL text, so a text run again
// is not parsed again. The least recently used goes when the cache is full; a statement that
// fails is dropped and prepared afresh next time. A text that is in use (run from inside
// itself) is prepared anew for the inner run.
class StatementCache {
public:
    explicit StatementCache(int capacity = 128);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // Finalizes every statement (before the connection closes).
    void clear();
    int size() const { return int(entries.size()); }

    // The kept statement of the text, marked in use, and its result shape; nullptr when none is
    // free.
    sqlite3_stmt* take(const SqlText& sql, std::shared_ptr<ResultShape>& shape);
    // Keeps (or frees again) a statement after a successful run, with its result shape.
    void giveBack(const SqlText& sql, sqlite3_stmt* statement, std::shared_ptr<ResultShape> shape);
    // Drops a statement that failed.
    void forget(const SqlText& sql, sqlite3_stmt* statement);

private:
    struct Entry {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
        quint64 lastUse = 0;
        std::shared_ptr<ResultShape> shape;
    };
    QHash<SqlText, Entry> entries;
    int limit;
    quint64 uses = 0;
};

// One row of a statement as it is stepped, read in place (valid only while the visitor runs).
class StoredRow {
public:
    explicit StoredRow(sqlite3_stmt* statement) : statement(statement) {}
    bool isInteger(int column) const;
    qint64 integer(int column) const;
    bool isText(int column) const;
    QUtf8StringView text(int column) const;
    // A text cell's characters, the cell looked up once; false for another cell.
    bool text(int column, QUtf8StringView& view) const;
    // The column's index by its name without regard to case; -1 when there is none.
    int indexOf(const QString& name) const;
    // The cell as stored: Null, a whole or floating number, a text.
    Value value(int column) const;

private:
    sqlite3_stmt* statement;
};

// The statements of a text in turn, as SQLite reads them. SQLite is handed the text's UTF-8
// (SqliteText), so a literal ends where the T-SQL front ends it.
class StatementReader {
public:
    StatementReader(sqlite3* db, const QString& sql);
    // The next statement, prepared (the caller finalizes it), or nullptr after the last; blanks
    // and comments between statements are passed over. A failure to prepare throws.
    sqlite3_stmt* next();
    // Of the statement last returned: whether it began the text, whether only blanks follow it.
    bool first() const { return wasFirst; }
    bool last() const { return wasLast; }

private:
    sqlite3* db;
    QByteArray utf8;
    qsizetype at = 0;
    bool wasFirst = false;
    bool wasLast = false;
};

// Runs native SQLite text: every statement of it in turn, its "?" placeholders bound in
// order from binds (values are bound, never spliced into the text).
namespace SqliteStatements {

// How dates are kept in text columns and handed to SQLite.
inline const QString DateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
// The subtype SQLite carries on a datetime a function gives (GETDATE(), a conversion to
// datetime): a result column of such values is a datetime column.
constexpr unsigned DateSubtype = 'D';

// Returns the first result set that has columns, fully read; a closed record set when no
// statement yields columns. Errors are EmbeddedError failures. With a cache, a text of one
// statement is prepared once and kept there.
RecordSet run(sqlite3* db, const QString& sql, const QList<Value>& binds = {}, StatementCache* cache = nullptr,
              std::optional<size_t> hash = std::nullopt);

// Thrown by read before a statement that is no plain SELECT (one that writes, or begins or
// ends a transaction): that statement has not run.
struct NotARead {};
// As run, for a text that must only read (it runs inside a read transaction).
// A hash, when given, is qHash(sql), worked out before.
RecordSet read(sqlite3* db, const QString& sql, const QList<Value>& binds, StatementCache* cache,
               std::optional<size_t> hash = std::nullopt);

// As run, but hands the rows of that first result to visit as they are read, with no record set.
using RowVisitor = std::function<void(const StoredRow&)>;
void each(sqlite3* db, const QString& sql, const QList<Value>& binds, StatementCache* cache, const RowVisitor& visit,
          std::optional<size_t> hash = std::nullopt);

}
