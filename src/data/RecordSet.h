#pragma once

#include "data/FieldType.h"
#include "platform/Value.h"

#include <QList>
#include <QString>

// A fully read result: column names and kinds, rows of Value (kept in one list, row after
// row). A text that yields no result set gives a closed record set. Also walks its rows like a
// forward cursor.
class RecordSet {
public:
    struct Column {
        QString name;
        FieldType type = FieldType::VarWChar;
    };
    // A row as built by hand.
    using Row = QList<Value>;

    // One row inside the set, valid while the set lives unchanged.
    class RowView {
    public:
        RowView(const Value* first, qsizetype count) : cells(first), width(count) {}
        const Value& operator[](qsizetype column) const { return cells[column]; }
        const Value& at(qsizetype column) const
        {
            Q_ASSERT(column >= 0 && column < width);
            return cells[column];
        }
        qsizetype size() const { return width; }
        const Value* begin() const { return cells; }
        const Value* end() const { return cells + width; }
        Row toList() const { return Row(begin(), end()); }

    private:
        const Value* cells;
        qsizetype width;
    };

    // The rows of a set, for range-for and by position.
    class Rows {
    public:
        class const_iterator {
        public:
            const_iterator(const Value* at, qsizetype width) : cell(at), width(width) {}
            RowView operator*() const { return RowView(cell, width); }
            const_iterator& operator++()
            {
                cell += width;
                return *this;
            }
            bool operator!=(const const_iterator& other) const { return cell != other.cell; }
            bool operator==(const const_iterator& other) const { return cell == other.cell; }

        private:
            const Value* cell;
            qsizetype width;
        };

        Rows(const Value* first, qsizetype width, qsizetype count) : cells(first), width(width), count(count) {}
        const_iterator begin() const { return const_iterator(cells, width); }
        const_iterator end() const { return const_iterator(cells + width * count, width); }
        qsizetype size() const { return count; }
        bool isEmpty() const { return count == 0; }
        RowView operator[](qsizetype row) const { return RowView(cells + row * width, width); }
        RowView first() const { return (*this)[0]; }
        QList<Row> toList() const;

    private:
        const Value* cells;
        qsizetype width;
        qsizetype count;
    };

    RecordSet() = default;  // closed
    // Each row takes as many values as there are columns (missing ones Empty).
    RecordSet(QList<Column> columns, const QList<Row>& rows);
    // Values row after row, as many a row as there are columns.
    static RecordSet fromCells(QList<Column> columns, QList<Value> cells);

    bool isOpen() const { return open; }
    void close();

    const QList<Column>& columns() const { return cols; }
    // A view into this set: a temporary set's rows would be gone before they are read.
    Rows rows() const& { return Rows(data.constData(), cols.size(), rowCount); }
    Rows rows() const&& = delete;
    int columnCount() const { return int(cols.size()); }
    int recordCount() const { return int(rowCount); }

    // Column index by name without regard to case, or -1.
    int indexOf(const QString& name) const;
    // Value of a row by column name; a missing name fails (ItemNotFound, 3265).
    const Value& value(int row, const QString& name) const;
    const Value& value(int row, int column) const;

    // Cursor over the rows.
    bool eof() const { return !open || position >= rowCount; }
    void moveFirst() { position = 0; }
    void moveNext() { ++position; }
    int currentRow() const { return int(position); }
    const Value& field(const QString& name) const { return value(int(position), name); }
    const Value& field(int column) const { return value(int(position), column); }

private:
    bool open = false;
    QList<Column> cols;
    QList<Value> data;
    qsizetype rowCount = 0;
    qsizetype position = 0;
};
