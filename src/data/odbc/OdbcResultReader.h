#pragma once

#include "data/RecordSet.h"

#include <QString>
#include <array>
#include <functional>
#include <sql.h>
#include <vector>

// Reads the results of one statement. Columns of a fixed or declared size are bound and
// fetched a block of rows at a time; long data (unlimited texts, binary, times, identifiers)
// is read cell by cell, and so is every column after it, since a driver need not give
// SQLGetData a column before a bound one, nor a row of a block but its last. The buffers
// stay bound to the statement until the next result is read, and serve it again.
class OdbcResultReader {
public:
    // The most rows fetched at once, and the most bytes a block's cells take.
    static constexpr int BlockRows = 256;
    static constexpr qsizetype BlockBytes = 256 * 1024;

    using Check = std::function<void(SQLRETURN)>;
    // check throws the statement's failure for a call that failed.
    OdbcResultReader(SQLHSTMT statement, Check check);
    ~OdbcResultReader();
    OdbcResultReader(const OdbcResultReader&) = delete;
    OdbcResultReader& operator=(const OdbcResultReader&) = delete;

    // Whether texts of a declared size (and decimals, read as texts) are bound too: only
    // where the driver's sizes are kept to.
    enum class Texts { Bound, CellByCell };
    // Reads the result the statement stands at, of columnCount columns.
    RecordSet read(SQLSMALLINT columnCount, Texts texts);

private:
    struct Column;
    Value boundCell(Column& column, SQLULEN row) const;
    Value readCell(SQLUSMALLINT number, Column& column);
    Value readText(SQLUSMALLINT number, QString& last);
    void setRows(SQLULEN rows);

    SQLHSTMT statement;
    Check check;
    std::vector<Column> columns;
    std::vector<char> cells;          // every bound column's cells, one column after another
    std::vector<SQLLEN> indicators;   // and their lengths
    std::array<SQLUSMALLINT, BlockRows> status{};
    SQLULEN fetched = 0;
    SQLULEN rowsSet = 0;              // the statement's rows per fetch; 0 before the first result
    std::vector<SQLWCHAR> chunk;      // room for pieces of long texts
};
