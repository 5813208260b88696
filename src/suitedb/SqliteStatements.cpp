#include "suitedb/SqliteStatements.h"

#include "suitedb/ColumnKinds.h"
#include "suitedb/EmbeddedError.h"

#include <sqlite3.h>
#include <limits>
#include <memory>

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
        const QString text = value.isDate() ? value.date().toString(SqliteStatements::DateFormat) : value.text();
        rc = sqlite3_bind_text16(statement, index, text.utf16(), int(text.size() * sizeof(char16_t)),
                                 SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) throw EmbeddedError::fromSqlite(db);
}

Value readCell(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return Value::null();
    case SQLITE_INTEGER:
        return Value(qint64(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(statement, column));
    default: {
        const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(statement, column));
        const int bytes = sqlite3_column_bytes16(statement, column);
        return Value(QString(reinterpret_cast<const QChar*>(text), bytes / 2));
    }
    }
}

// A column without a declaration (an expression) takes its kind from its values.
FieldType inferredKind(const QList<RecordSet::Row>& rows, int column)
{
    for (const auto& row : rows) {
        const Value& v = row[column];
        if (v.isInteger()) {
            for (const auto& r : rows)
                if (r[column].isInteger() && (r[column].integer() > std::numeric_limits<qint32>::max()
                                              || r[column].integer() < std::numeric_limits<qint32>::min()))
                    return FieldType::BigInt;
            return FieldType::Integer;
        }
        if (v.isDouble()) return FieldType::Double;
        if (v.isText()) return FieldType::VarWChar;
    }
    return FieldType::VarWChar;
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

RecordSet readAll(sqlite3* db, sqlite3_stmt* statement)
{
    const int count = sqlite3_column_count(statement);
    QList<RecordSet::Column> columns;
    QList<std::optional<FieldType>> declared;
    for (int c = 0; c < count; ++c) {
        columns.append({QString::fromUtf8(sqlite3_column_name(statement, c)), FieldType::VarWChar});
        const char* declaration = sqlite3_column_decltype(statement, c);
        declared.append(ColumnKinds::fromDeclaration(declaration ? QString::fromUtf8(declaration) : QString()));
    }
    QList<RecordSet::Row> rows;
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw EmbeddedError::fromSqlite(db);
        RecordSet::Row row;
        row.reserve(count);
        for (int c = 0; c < count; ++c) row.append(readCell(statement, c));
        rows.append(std::move(row));
    }
    for (int c = 0; c < count; ++c) {
        columns[c].type = declared[c] ? *declared[c] : inferredKind(rows, c);
        for (auto& row : rows) row[c] = asKind(row[c], columns[c].type);
    }
    return RecordSet(std::move(columns), std::move(rows));
}

}

namespace SqliteStatements {

RecordSet run(sqlite3* db, const QString& sql, const QList<Value>& binds)
{
    RecordSet result;
    qsizetype nextBind = 0;
    const char16_t* start = reinterpret_cast<const char16_t*>(sql.utf16());
    const char16_t* const end = start + sql.size();
    while (start < end) {
        sqlite3_stmt* raw = nullptr;
        const void* tail = nullptr;
        if (sqlite3_prepare16_v2(db, start, int((end - start) * sizeof(char16_t)), &raw, &tail) != SQLITE_OK)
            throw EmbeddedError::fromSqlite(db);
        const char16_t* const next = tail ? static_cast<const char16_t*>(tail) : end;
        // SQLite stops at a NUL: a text it makes no progress on would be retried for ever.
        if (!raw && next == start)
            throw EmbeddedError::make({QStringLiteral("The text holds a character the database cannot read.")});
        start = next;
        if (!raw) continue;  // blanks or a comment
        Statement statement(raw);
        const int placeholders = sqlite3_bind_parameter_count(raw);
        if (nextBind + placeholders > binds.size())
            throw EmbeddedError::make({QStringLiteral("The text has more placeholders than values were given.")});
        const bool last = QStringView(start, end).trimmed().isEmpty();
        if (last && nextBind + placeholders != binds.size()) throw tooManyValues();
        for (int i = 1; i <= placeholders; ++i) bind(db, raw, i, binds[nextBind++]);
        if (sqlite3_column_count(raw) > 0 && !result.isOpen()) {
            result = readAll(db, raw);
            continue;
        }
        for (int rc = sqlite3_step(raw); rc != SQLITE_DONE; rc = sqlite3_step(raw))
            if (rc != SQLITE_ROW) throw EmbeddedError::fromSqlite(db);
    }
    if (nextBind != binds.size()) throw tooManyValues();
    return result;
}

}
