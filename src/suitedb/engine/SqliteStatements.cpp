#include "suitedb/engine/SqliteStatements.h"

#include "suitedb/engine/ColumnKinds.h"
#include "suitedb/engine/EmbeddedError.h"
#include "suitedb/engine/SqliteText.h"

#include <QVarLengthArray>
#include <sqlite3.h>
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

void bind(sqlite3* db, sqlite3_stmt* statement, int index, const Value& value)
{
    int rc = SQLITE_OK;
    if (value.isEmpty() || value.isNull()) {
        rc = sqlite3_bind_null(statement, index);
    } else if (value.isInteger()) {
        rc = sqlite3_bind_int64(statement, index, value.integer());
    } else if (value.isDouble()) {
        rc = sqlite3_bind_double(statement, index, value.floating());
    } else if (value.isBool()) {
        rc = sqlite3_bind_int(statement, index, value.boolean() ? 1 : 0);
    } else {
        const QByteArray text = value.isDate() ? value.date().toString(SqliteStatements::DateFormat).toUtf8()
                                               : SqliteText::utf8(value.text());
        rc = sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) throw EmbeddedError::fromSqlite(db);
}

// The last text read in a column: a repeated text (an icon name, a status) shares its string.
struct LastText {
    std::string bytes;
    QString text;
};

// Appends one cell to the row being read. The cell is looked up once and read from there: each
// sqlite3_column_ call looks it up again. (Its value is used on this thread only, before the next step.)
// A datetime a function gave marks its column.
void appendCell(QList<Value>& cells, sqlite3_stmt* statement, int column, LastText& last, bool& moment)
{
    sqlite3_value* const cell = sqlite3_column_value(statement, column);
    if (sqlite3_value_subtype(cell) == SqliteStatements::DateSubtype) moment = true;
    switch (sqlite3_value_type(cell)) {
    case SQLITE_NULL:
        cells.append(Value::null());
        return;
    case SQLITE_INTEGER:
        cells.emplaceBack(qint64(sqlite3_value_int64(cell)));
        return;
    case SQLITE_FLOAT:
        cells.emplaceBack(sqlite3_value_double(cell));
        return;
    default: {
        // Stored as UTF-8: Qt's decoder is quicker than SQLite's conversion to UTF-16.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
        const std::string_view bytes(text, size_t(sqlite3_value_bytes(cell)));
        if (last.text.isNull() || bytes != last.bytes) {
            last.bytes.assign(bytes);
            last.text = SqliteText::text(bytes.data(), qsizetype(bytes.size()));
        }
        cells.emplaceBack(last.text);
    }
    }
}

// A column without a declaration (an expression) takes its kind from its values.
FieldType inferredKind(const QList<Value>& cells, int width, int column)
{
    for (qsizetype i = column; i < cells.size(); i += width) {
        const Value& v = cells[i];
        if (v.isInteger()) {
            for (qsizetype j = column; j < cells.size(); j += width)
                if (cells[j].isInteger() && (cells[j].integer() > std::numeric_limits<qint32>::max()
                                             || cells[j].integer() < std::numeric_limits<qint32>::min()))
                    return FieldType::BigInt;
            return FieldType::Integer;
        }
        if (v.isDouble()) return FieldType::Double;
        if (v.isText()) return FieldType::VarWChar;
    }
    return FieldType::VarWChar;
}

// Whether a cell read from SQLite may need asKind for a column of this kind.
bool changesCells(FieldType kind)
{
    return kind == FieldType::Boolean || ColumnKinds::isFloating(kind) || kind == FieldType::DBTimeStamp;
}

Value asKind(const Value& v, FieldType kind)
{
    if (kind == FieldType::Boolean && v.isInteger()) return Value(v.integer() != 0);
    if (ColumnKinds::isFloating(kind) && v.isInteger()) return Value(double(v.integer()));
    if (kind == FieldType::DBTimeStamp && v.isText()) {
        for (const QString& format : {SqliteStatements::DateFormat, QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                      QStringLiteral("yyyy-MM-dd")}) {
            const QDateTime moment = QDateTime::fromString(v.text(), format);
            if (moment.isValid()) return Value(moment);
        }
    }
    return v;
}

Failure tooManyValues()
{
    return EmbeddedError::make({QStringLiteral("More values were given than the text has placeholders.")});
}

// A column's kind from its declared type; the few declarations there are come back in every
// query, so each is parsed once per thread.
std::optional<FieldType> declaredKind(const char* declaration)
{
    if (!declaration) return std::nullopt;
    thread_local QHash<QByteArray, std::optional<FieldType>> known;
    const auto found = known.constFind(QByteArray::fromRawData(declaration, qsizetype(qstrlen(declaration))));
    if (found != known.constEnd()) return *found;
    const std::optional<FieldType> kind = ColumnKinds::fromDeclaration(QString::fromUtf8(declaration));
    known.insert(QByteArray(declaration), kind);
    return kind;
}

RecordSet readAll(sqlite3* db, sqlite3_stmt* statement, ResultShape* kept)
{
    // The columns are read after the first step: a kept statement is prepared again there
    // when the schema changed since.
    int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) throw EmbeddedError::fromSqlite(db);
    const int count = sqlite3_column_count(statement);
    const int prepared = sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0);
    ResultShape fresh;
    ResultShape& shape = kept ? *kept : fresh;
    if (shape.prepared != prepared || shape.columns.size() != count) {
        shape.prepared = prepared;
        shape.columns.clear();
        shape.declared.clear();
        for (int c = 0; c < count; ++c) {
            const std::optional<FieldType> kind = declaredKind(sqlite3_column_decltype(statement, c));
            shape.columns.append({QString::fromUtf8(sqlite3_column_name(statement, c)), kind.value_or(FieldType::VarWChar)});
            shape.declared.append(kind.has_value());
        }
    }
    // Read through const views: a plain [] on a shared list copies it.
    const QList<RecordSet::Column>& keptColumns = shape.columns;
    QList<RecordSet::Column> columns = keptColumns;
    // Declared columns take their kind as each cell is read; the others once all rows are in.
    QVarLengthArray<int, 16> converted, inferred;
    for (int c = 0; c < count; ++c) {
        if (!std::as_const(shape.declared)[c])
            inferred.append(c);
        else if (changesCells(keptColumns[c].type))
            converted.append(c);
    }
    QList<Value> cells;
    // Room for as many rows as the statement gave last time (growing reallocates several times).
    cells.reserve(std::max<qsizetype>(shape.rows, 1) * count);
    QVarLengthArray<LastText, 16> lastTexts(count);
    QVarLengthArray<bool, 16> moments(count, false);
    for (;; rc = sqlite3_step(statement)) {
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw EmbeddedError::fromSqlite(db);
        const qsizetype rowStart = cells.size();
        for (int c = 0; c < count; ++c) appendCell(cells, statement, c, lastTexts[c], moments[c]);
        for (int c : std::as_const(converted)) cells[rowStart + c] = asKind(cells[rowStart + c], keptColumns[c].type);
    }
    for (int c : std::as_const(inferred)) {
        const FieldType kind = moments[c] ? FieldType::DBTimeStamp : inferredKind(cells, count, c);
        // Set only when it differs: the columns are shared with the shape until then.
        if (kind != std::as_const(columns)[c].type) columns[c].type = kind;
        if (changesCells(kind))
            for (qsizetype i = c; i < cells.size(); i += count) cells[i] = asKind(cells[i], kind);
    }
    if (count > 0) shape.rows = cells.size() / count;
    // A result much shorter than the last does not keep the room it did not use.
    if (cells.capacity() > 2 * cells.size() + 64) cells.squeeze();
    return RecordSet::fromCells(std::move(columns), std::move(cells));
}

// Hands a statement back ready for its next use: reset (ending its read) and unbound.
struct ResetGuard {
    sqlite3_stmt* statement;
    ~ResetGuard()
    {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// What a text's run gives: the first statement with columns is read into the record set, or
// its rows are handed to the visitor one by one as they are stepped.
struct Outcome {
    RecordSet rows;
    const SqliteStatements::RowVisitor* visit = nullptr;
    bool visited = false;
    bool readsOnly = false;  // a statement that is no plain read throws NotARead
};

// A statement that reads and yields rows, and starts with SELECT, WITH or VALUES: nothing that
// writes or touches a transaction (BEGIN and COMMIT count as read-only for SQLite).
bool isPlainRead(sqlite3_stmt* statement)
{
    if (!sqlite3_stmt_readonly(statement) || sqlite3_column_count(statement) == 0) return false;
    const char* sql = sqlite3_sql(statement);
    if (!sql) return false;
    while (*sql == ' ' || *sql == '\t' || *sql == '\r' || *sql == '\n') ++sql;
    for (const char* word : {"select", "with", "values"}) {
        const size_t length = qstrlen(word);
        if (qstrnicmp(sql, word, length) == 0) {
            const char after = sql[length];
            if (!(after == '_' || (after >= '0' && after <= '9') || (after >= 'a' && after <= 'z')
                  || (after >= 'A' && after <= 'Z')))
                return true;
        }
    }
    return false;
}

// Binds and steps one prepared statement; the first with columns gives the outcome.
void runPrepared(sqlite3* db, sqlite3_stmt* statement, const QList<Value>& binds, qsizetype& nextBind, bool last,
                 Outcome& outcome, ResultShape* shape = nullptr)
{
    const int placeholders = sqlite3_bind_parameter_count(statement);
    if (nextBind + placeholders > binds.size())
        throw EmbeddedError::make({QStringLiteral("The text has more placeholders than values were given.")});
    if (last && nextBind + placeholders != binds.size()) throw tooManyValues();
    for (int i = 1; i <= placeholders; ++i) bind(db, statement, i, binds[nextBind++]);
    if (sqlite3_column_count(statement) > 0 && !outcome.rows.isOpen() && !outcome.visited) {
        if (!outcome.visit) {
            outcome.rows = readAll(db, statement, shape);
            return;
        }
        outcome.visited = true;
        const StoredRow row(statement);
        int rc = SQLITE_ROW;
        for (rc = sqlite3_step(statement); rc == SQLITE_ROW; rc = sqlite3_step(statement)) (*outcome.visit)(row);
        if (rc != SQLITE_DONE) throw EmbeddedError::fromSqlite(db);
        return;
    }
    for (int rc = sqlite3_step(statement); rc != SQLITE_DONE; rc = sqlite3_step(statement))
        if (rc != SQLITE_ROW) throw EmbeddedError::fromSqlite(db);
}

}

bool StoredRow::isInteger(int column) const
{
    return sqlite3_column_type(statement, column) == SQLITE_INTEGER;
}

qint64 StoredRow::integer(int column) const
{
    return sqlite3_column_int64(statement, column);
}

bool StoredRow::isText(int column) const
{
    const int type = sqlite3_column_type(statement, column);
    return type == SQLITE_TEXT || type == SQLITE_BLOB;
}

QUtf8StringView StoredRow::text(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QUtf8StringView(text, sqlite3_column_bytes(statement, column));
}

bool StoredRow::text(int column, QUtf8StringView& view) const
{
    sqlite3_value* const cell = sqlite3_column_value(statement, column);
    const int type = sqlite3_value_type(cell);
    if (type != SQLITE_TEXT && type != SQLITE_BLOB) return false;
    view = QUtf8StringView(reinterpret_cast<const char*>(sqlite3_value_text(cell)), sqlite3_value_bytes(cell));
    return true;
}

int StoredRow::indexOf(const QString& name) const
{
    const int count = sqlite3_column_count(statement);
    for (int c = 0; c < count; ++c)
        if (QAnyStringView::compare(QUtf8StringView(sqlite3_column_name(statement, c)), name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

Value StoredRow::value(int column) const
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL: return Value::null();
    case SQLITE_INTEGER: return Value(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(statement, column));
    default: return Value(SqliteText::text(text(column).data(), text(column).size()));
    }
}

StatementReader::StatementReader(sqlite3* db, const QString& sql) : db(db), utf8(SqliteText::utf8(sql))
{
}

sqlite3_stmt* StatementReader::next()
{
    const char* const text = utf8.constData();
    while (at < utf8.size()) {
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, text + at, int(utf8.size() - at), &statement, &tail) != SQLITE_OK)
            throw EmbeddedError::fromSqlite(db);
        const qsizetype next = tail ? tail - text : utf8.size();
        // SQLite stops at a NUL: a text it makes no progress on would be retried for ever.
        if (!statement && next == at)
            throw EmbeddedError::make({QStringLiteral("The text holds a character the database cannot read.")});
        wasFirst = at == 0;
        at = next;
        if (!statement) continue;  // blanks or a comment
        qsizetype rest = at;
        while (rest < utf8.size() && (text[rest] == ' ' || (text[rest] >= '\t' && text[rest] <= '\r'))) ++rest;
        wasLast = rest == utf8.size();
        return statement;
    }
    return nullptr;
}

StatementCache::StatementCache(int capacity) : limit(capacity)
{
}

StatementCache::~StatementCache()
{
    clear();
}

void StatementCache::clear()
{
    for (const Entry& entry : std::as_const(entries)) sqlite3_finalize(entry.statement);
    entries.clear();
}

sqlite3_stmt* StatementCache::take(const SqlText& sql, std::shared_ptr<ResultShape>& shape)
{
    const auto found = entries.find(sql);
    if (found == entries.end() || found->inUse) return nullptr;
    found->inUse = true;
    found->lastUse = ++uses;
    shape = found->shape;
    return found->statement;
}

void StatementCache::giveBack(const SqlText& sql, sqlite3_stmt* statement, std::shared_ptr<ResultShape> shape)
{
    const auto found = entries.find(sql);
    if (found != entries.end()) {
        // Another run of the text kept its own meanwhile: one is enough.
        if (found->statement == statement) found->inUse = false;
        else sqlite3_finalize(statement);
        return;
    }
    if (entries.size() >= limit) {
        auto oldest = entries.end();
        for (auto i = entries.begin(); i != entries.end(); ++i)
            if (!i->inUse && (oldest == entries.end() || i->lastUse < oldest->lastUse)) oldest = i;
        if (oldest == entries.end()) {
            sqlite3_finalize(statement);
            return;
        }
        sqlite3_finalize(oldest->statement);
        entries.erase(oldest);
    }
    entries.insert(sql, Entry{statement, false, ++uses, std::move(shape)});
}

void StatementCache::forget(const SqlText& sql, sqlite3_stmt* statement)
{
    const auto found = entries.find(sql);
    if (found != entries.end() && found->statement == statement) entries.erase(found);
    sqlite3_finalize(statement);
}

namespace SqliteStatements {

namespace {

void runText(sqlite3* db, const QString& sql, const QList<Value>& binds, StatementCache* cache, Outcome& result,
             std::optional<size_t> hash = std::nullopt)
{
    qsizetype nextBind = 0;
    const std::optional<SqlText> key = cache ? std::optional<SqlText>(hash ? SqlText(sql, *hash) : SqlText(sql)) : std::nullopt;

    // A text seen before as one statement runs its kept statement.
    if (cache) {
        std::shared_ptr<ResultShape> shape;
        if (sqlite3_stmt* kept = cache->take(*key, shape)) {
            if (result.readsOnly && !isPlainRead(kept)) {
                cache->giveBack(*key, kept, std::move(shape));
                throw NotARead{};
            }
            try {
                const ResetGuard reset{kept};
                runPrepared(db, kept, binds, nextBind, true, result, shape.get());
            } catch (...) {
                // A statement that failed is prepared afresh next time.
                cache->forget(*key, kept);
                throw;
            }
            cache->giveBack(*key, kept, std::move(shape));
            return;
        }
    }

    StatementReader reader(db, sql);
    while (sqlite3_stmt* raw = reader.next()) {
        if (result.readsOnly && !isPlainRead(raw)) {
            sqlite3_finalize(raw);
            throw NotARead{};
        }
        const bool last = reader.last();
        if (cache && last && reader.first()) {
            auto shape = std::make_shared<ResultShape>();
            try {
                const ResetGuard reset{raw};
                runPrepared(db, raw, binds, nextBind, last, result, shape.get());
            } catch (...) {
                sqlite3_finalize(raw);
                throw;
            }
            cache->giveBack(*key, raw, std::move(shape));
            continue;
        }
        Statement statement(raw);
        runPrepared(db, raw, binds, nextBind, last, result);
    }
    if (nextBind != binds.size()) throw tooManyValues();
}

}

RecordSet run(sqlite3* db, const QString& sql, const QList<Value>& binds, StatementCache* cache, std::optional<size_t> hash)
{
    Outcome outcome;
    runText(db, sql, binds, cache, outcome, hash);
    return std::move(outcome.rows);
}

RecordSet read(sqlite3* db, const QString& sql, const QList<Value>& binds, StatementCache* cache,
               std::optional<size_t> hash)
{
    Outcome outcome;
    outcome.readsOnly = true;
    runText(db, sql, binds, cache, outcome, hash);
    return std::move(outcome.rows);
}

void each(sqlite3* db, const QString& sql, const QList<Value>& binds, StatementCache* cache, const RowVisitor& visit,
          std::optional<size_t> hash)
{
    Outcome outcome;
    outcome.visit = &visit;
    runText(db, sql, binds, cache, outcome, hash);
}

}
