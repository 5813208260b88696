#include "data/odbc/OdbcResultReader.h"

#include "data/odbc/OdbcDiagnostics.h"
#include "data/odbc/OdbcText.h"
#include "data/odbc/OdbcTypes.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

using OdbcTypes::ReadAs;

struct OdbcResultReader::Column {
    QString name;
    SQLSMALLINT sqlType = 0;
    ReadAs readAs = ReadAs::Text;
    SQLSMALLINT cType = 0;  // 0: read cell by cell
    SQLLEN width = 0;       // bytes of one cell in a block
    char* data = nullptr;   // the column's cells in the block
    SQLLEN* lengths = nullptr;
    // The column's text in the row before, which a repeated text (an icon name, a status)
    // shares instead of making its own copy.
    QString last;

    const char* cell(SQLULEN row) const { return data + qsizetype(row) * width; }
    template <typename T> T load(SQLULEN row) const
    {
        T value{};
        std::memcpy(&value, cell(row), sizeof(T));
        return value;
    }
};

namespace {

bool isShortText(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_CHAR: case SQL_VARCHAR: case SQL_WCHAR: case SQL_WVARCHAR: return true;
    default: return false;
    }
}

// Each column's cells start where any value may be stored.
qsizetype aligned(SQLLEN bytes)
{
    constexpr SQLLEN alignment = alignof(std::max_align_t);
    return qsizetype((bytes + alignment - 1) / alignment * alignment);
}

// The C type and cell size a column is bound with; no C type when it is read cell by cell.
std::pair<SQLSMALLINT, SQLLEN> bindingOf(SQLSMALLINT sqlType, SQLULEN size, OdbcResultReader::Texts texts)
{
    constexpr SQLLEN wide = sizeof(SQLWCHAR);
    switch (OdbcTypes::readAs(sqlType)) {
    case ReadAs::Integer: return {SQL_C_SBIGINT, sizeof(qint64)};
    case ReadAs::Boolean: return {SQL_C_BIT, sizeof(unsigned char)};
    case ReadAs::Double: return {SQL_C_DOUBLE, sizeof(double)};
    case ReadAs::Real: return {SQL_C_FLOAT, sizeof(float)};
    case ReadAs::Timestamp: return {SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT)};
    case ReadAs::Decimal: case ReadAs::Text: break;
    }
    if (texts == OdbcResultReader::Texts::CellByCell) return {0, 0};
    if (OdbcTypes::readAs(sqlType) == ReadAs::Decimal) return {SQL_C_WCHAR, (OdbcTypes::DecimalChars + 1) * wide};
    // No character kind holds more UTF-16 code units than its declared size: a byte or a
    // UCS-2 unit gives at most one.
    if (isShortText(sqlType) && !OdbcTypes::isUnlimited(size)) return {SQL_C_WCHAR, SQLLEN(size + 1) * wide};
    return {0, 0};
}

}

OdbcResultReader::OdbcResultReader(SQLHSTMT statement, Check check) : statement(statement), check(std::move(check))
{
}

OdbcResultReader::~OdbcResultReader() = default;

void OdbcResultReader::setRows(SQLULEN rows)
{
    if (rowsSet == 0) {
        check(SQLSetStmtAttr(statement, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0));
        check(SQLSetStmtAttr(statement, SQL_ATTR_ROW_STATUS_PTR, status.data(), 0));
    }
    if (rows != rowsSet) check(SQLSetStmtAttr(statement, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(rows), 0));
    rowsSet = rows;
}

RecordSet OdbcResultReader::read(SQLSMALLINT columnCount, Texts texts)
{
    // Nothing stays bound to the cells of the result before, which are laid out anew.
    if (rowsSet != 0) check(SQLFreeStmt(statement, SQL_UNBIND));
    columns.assign(size_t(std::max<SQLSMALLINT>(columnCount, 0)), Column());
    QList<RecordSet::Column> described;
    SQLLEN rowBytes = 0;
    bool cellByCell = false;
    for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columnCount); ++c) {
        std::vector<SQLWCHAR> name(256);
        SQLSMALLINT nameLength = 0, sqlType = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        check(SQLDescribeColW(statement, c, name.data(), SQLSMALLINT(name.size()), &nameLength, &sqlType, &size,
                              &digits, &nullable));
        if (nameLength >= SQLSMALLINT(name.size())) {
            name.resize(size_t(nameLength) + 1);
            check(SQLDescribeColW(statement, c, name.data(), SQLSMALLINT(name.size()), &nameLength, &sqlType, &size,
                                  &digits, &nullable));
        }
        Column& column = columns[c - 1];
        column.name = OdbcText::fromWideTerminated(name.data(), qMin<qsizetype>(nameLength, qsizetype(name.size())));
        column.sqlType = sqlType;
        column.readAs = OdbcTypes::readAs(sqlType);
        described.append({column.name, OdbcTypes::fieldType(sqlType)});
        if (cellByCell) continue;
        std::tie(column.cType, column.width) = bindingOf(sqlType, size, texts);
        cellByCell = column.cType == 0;
        rowBytes += column.width;
    }

    // SQLGetData reads the row the cursor stands on: a block only when no cell needs it.
    const SQLULEN rows = cellByCell ? 1 : SQLULEN(std::clamp<SQLLEN>(BlockBytes / std::max<SQLLEN>(rowBytes, 1), 1, BlockRows));
    setRows(rows);
    qsizetype bound = 0;
    while (bound < qsizetype(columns.size()) && columns[size_t(bound)].cType) ++bound;
    qsizetype bytes = 0;
    for (qsizetype c = 0; c < bound; ++c) bytes += aligned(columns[size_t(c)].width * SQLLEN(rows));
    if (cells.size() < size_t(bytes)) cells.resize(size_t(bytes));
    if (indicators.size() < size_t(bound) * rows) indicators.resize(size_t(bound) * rows);
    qsizetype offset = 0;
    for (qsizetype c = 0; c < bound; ++c) {
        Column& column = columns[size_t(c)];
        column.data = cells.data() + offset;
        column.lengths = indicators.data() + c * qsizetype(rows);
        offset += aligned(column.width * SQLLEN(rows));
        check(SQLBindCol(statement, SQLUSMALLINT(c + 1), column.cType, column.data, column.width, column.lengths));
    }

    QList<Value> values;
    for (;;) {
        const SQLRETURN result = SQLFetch(statement);
        if (result == SQL_NO_DATA) break;
        check(result);
        // FreeTDS hands over the rows read before an error of the same result (a statement
        // that failed part way) with a warning's return code: the error is the read's.
        if (result == SQL_SUCCESS_WITH_INFO && OdbcDiagnostics::holdsError(OdbcDiagnostics::read(SQL_HANDLE_STMT, statement)))
            check(SQL_ERROR);
        for (SQLULEN row = 0; row < fetched; ++row) {
            // A cell the driver could not convert fails the read, as it does alone.
            if (status[row] == SQL_ROW_ERROR) check(SQL_ERROR);
            for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(columnCount); ++c) {
                Column& column = columns[c - 1];
                values.append(column.cType ? boundCell(column, row) : readCell(c, column));
            }
        }
        // A block cut short is the result's end; fetching again would read on into what
        // follows it (an error of the next statement), which belongs to the next result.
        if (fetched < rows) break;
    }
    return RecordSet::fromCells(std::move(described), std::move(values));
}

Value OdbcResultReader::boundCell(Column& column, SQLULEN row) const
{
    const SQLLEN indicator = column.lengths[row];
    if (indicator == SQL_NULL_DATA) return Value::null();
    switch (column.readAs) {
    case ReadAs::Integer: return Value(column.load<qint64>(row));
    case ReadAs::Boolean: return Value(column.load<unsigned char>(row) != 0);
    case ReadAs::Double: return Value(column.load<double>(row));
    case ReadAs::Real: return OdbcTypes::realValue(column.load<float>(row));
    case ReadAs::Timestamp: return OdbcTypes::timestampValue(column.load<SQL_TIMESTAMP_STRUCT>(row));
    case ReadAs::Decimal: case ReadAs::Text: break;
    }
    // Never hand back a cut text as if it were whole: a driver that sends more than the
    // size it declared fails the read.
    const SQLLEN room = column.width - SQLLEN(sizeof(SQLWCHAR));
    if (indicator == SQL_NO_TOTAL || indicator > room)
        throw Failure(OdbcDiagnostics::CommandFailed,
                      QStringLiteral("Column %1 holds more than the %2 characters declared for it.")
                          .arg(column.name)
                          .arg(room / SQLLEN(sizeof(SQLWCHAR))),
                      QStringLiteral("ODBC"));
    const QStringView piece(reinterpret_cast<const QChar*>(column.cell(row)), qsizetype(indicator / SQLLEN(sizeof(SQLWCHAR))));
    if (column.readAs == ReadAs::Decimal) return OdbcTypes::decimalValue(piece.toString());
    if (piece.isEmpty()) return Value(QString());
    if (QStringView(column.last) != piece) column.last = piece.toString();
    return Value(column.last);
}

Value OdbcResultReader::readCell(SQLUSMALLINT number, Column& column)
{
    SQLLEN indicator = 0;
    auto get = [&](SQLSMALLINT cType, void* target, SQLLEN size) {
        check(SQLGetData(statement, number, cType, target, size, &indicator));
        return indicator != SQL_NULL_DATA;
    };
    switch (column.readAs) {
    case ReadAs::Integer: {
        qint64 value = 0;
        return get(SQL_C_SBIGINT, &value, sizeof value) ? Value(value) : Value::null();
    }
    case ReadAs::Boolean: {
        unsigned char flag = 0;
        return get(SQL_C_BIT, &flag, sizeof flag) ? Value(flag != 0) : Value::null();
    }
    case ReadAs::Double: {
        double value = 0;
        return get(SQL_C_DOUBLE, &value, sizeof value) ? Value(value) : Value::null();
    }
    case ReadAs::Real: {
        float value = 0;
        return get(SQL_C_FLOAT, &value, sizeof value) ? OdbcTypes::realValue(value) : Value::null();
    }
    case ReadAs::Timestamp: {
        SQL_TIMESTAMP_STRUCT moment{};
        return get(SQL_C_TYPE_TIMESTAMP, &moment, sizeof moment) ? OdbcTypes::timestampValue(moment) : Value::null();
    }
    case ReadAs::Decimal: {
        const Value text = readText(number, column.last);
        return text.isNull() ? text : OdbcTypes::decimalValue(text.text());
    }
    case ReadAs::Text:
        break;
    }
    return readText(number, column.last);
}

// Reads a text of any length piece by piece.
Value OdbcResultReader::readText(SQLUSMALLINT number, QString& last)
{
    constexpr qsizetype chunkChars = 64 * 1024;
    chunk.resize(size_t(chunkChars) + 1);
    const SQLLEN chunkBytes = SQLLEN(chunk.size() * sizeof(SQLWCHAR));
    QString text;
    for (bool first = true;; first = false) {
        SQLLEN indicator = 0;
        const SQLRETURN result = SQLGetData(statement, number, SQL_C_WCHAR, chunk.data(), chunkBytes, &indicator);
        if (result == SQL_NO_DATA) break;
        check(result);
        if (indicator == SQL_NULL_DATA) return Value::null();
        const bool truncated = result == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator >= chunkBytes);
        if (truncated) {
            if (first && indicator != SQL_NO_TOTAL) text.reserve(qsizetype(indicator / SQLLEN(sizeof(SQLWCHAR))));
            text.append(reinterpret_cast<const QChar*>(chunk.data()), chunkChars);
            continue;
        }
        const QStringView piece(reinterpret_cast<const QChar*>(chunk.data()), qsizetype(indicator / SQLLEN(sizeof(SQLWCHAR))));
        if (first && !piece.isEmpty()) {
            // A whole text in one piece: the same as the row before shares its string.
            if (QStringView(last) != piece) last = piece.toString();
            return Value(last);
        }
        text.append(piece);
        break;
    }
    return Value(text);
}
