#include "data/RecordSet.h"

#include "platform/Failure.h"

RecordSet::RecordSet(QList<Column> columns, const QList<Row>& rows) : open(true), cols(std::move(columns))
{
    const qsizetype width = cols.size();
    data.reserve(width * rows.size());
    for (const Row& row : rows)
        for (qsizetype c = 0; c < width; ++c) data.append(c < row.size() ? row[c] : Value());
    rowCount = rows.size();
}

RecordSet RecordSet::fromCells(QList<Column> columns, QList<Value> cells)
{
    RecordSet set;
    set.open = true;
    set.cols = std::move(columns);
    set.data = std::move(cells);
    Q_ASSERT(set.cols.isEmpty() || set.data.size() % set.cols.size() == 0);
    set.rowCount = set.cols.isEmpty() ? 0 : set.data.size() / set.cols.size();
    return set;
}

QList<RecordSet::Row> RecordSet::Rows::toList() const
{
    QList<Row> list;
    list.reserve(count);
    for (const RowView row : *this) list.append(row.toList());
    return list;
}

void RecordSet::close()
{
    open = false;
    cols.clear();
    data.clear();
    rowCount = 0;
    position = 0;
}

int RecordSet::indexOf(const QString& name) const
{
    for (qsizetype i = 0; i < cols.size(); ++i) {
        // Folding case keeps a text's length, and names mostly come as the query spells them.
        const QString& column = cols[i].name;
        if (column.size() != name.size()) continue;
        if (column == name || column.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    }
    return -1;
}

static Failure notFound()
{
    return itemNotFoundFailure(QStringLiteral("RecordSet"));
}

const Value& RecordSet::value(int row, int column) const
{
    if (!open || row < 0 || row >= rowCount)
        throw Failure(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."),
                      QStringLiteral("RecordSet"));
    if (column < 0 || column >= cols.size()) throw notFound();
    return data[qsizetype(row) * cols.size() + column];
}

const Value& RecordSet::value(int row, const QString& name) const
{
    const int column = indexOf(name);
    if (column < 0) throw notFound();
    return value(row, column);
}
