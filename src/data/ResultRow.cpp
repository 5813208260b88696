#include "data/ResultRow.h"

namespace {

class RecordSetRow : public ResultRow {
public:
    explicit RecordSetRow(const RecordSet& rows) : rows(rows) {}
    int indexOf(const QString& name) const override { return rows.indexOf(name); }
    bool text(int column, QAnyStringView& view) const override
    {
        const Value& cell = rows.value(row, column);
        if (!cell.isText()) return false;
        view = cell.text();
        return true;
    }
    Value value(int column) const override { return rows.value(row, column); }

    const RecordSet& rows;
    int row = 0;
};

}

void readRows(const RecordSet& rows, const RowReader& read)
{
    RecordSetRow at(rows);
    for (; at.row < rows.recordCount(); ++at.row) read(at);
}
