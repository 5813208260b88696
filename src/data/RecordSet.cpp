#include "data/RecordSet.h"

#include "platform/Failure.h"

RecordSet::RecordSet(QList<Column> columns, QList<Row> rows)
    : open(true), cols(std::move(columns)), data(std::move(rows))
{
}

void RecordSet::close()
{
    open = false;
    cols.clear();
    data.clear();
    position = 0;
}

int RecordSet::indexOf(const QString& name) const
{
    for (qsizetype i = 0; i < cols.size(); ++i)
        if (cols[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

static Failure notFound()
{
    return itemNotFoundFailure(QStringLiteral("RecordSet"));
}

const Value& RecordSet::value(int row, int column) const
{
    if (!open || row < 0 || row >= data.size())
        throw Failure(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."),
                      QStringLiteral("RecordSet"));
    if (column < 0 || column >= cols.size()) throw notFound();
    return data[row][column];
}

const Value& RecordSet::value(int row, const QString& name) const
{
    const int column = indexOf(name);
    if (column < 0) throw notFound();
    return value(row, column);
}
