#pragma once

#include "data/RecordSet.h"
#include "platform/Value.h"

#include <QAnyStringView>
#include <QString>
#include <functional>

// One row of a result as it is read, its cells read in place and valid only while the row is
// handed over: a reader that takes numbers and texts as they are makes no value or string of
// each cell.
class ResultRow {
public:
    virtual ~ResultRow() = default;
    // The column's index by its name without regard to case; -1 when there is none.
    virtual int indexOf(const QString& name) const = 0;
    // The cell's characters when it holds a text; false otherwise (view untouched).
    virtual bool text(int column, QAnyStringView& view) const = 0;
    // The cell as a value: Null, a number, a text.
    virtual Value value(int column) const = 0;
};
using RowReader = std::function<void(const ResultRow& row)>;

// The rows of a record set, handed over in order.
void readRows(const RecordSet& rows, const RowReader& read);
