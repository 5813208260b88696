#pragma once

#include "data/FieldType.h"
#include "platform/Value.h"

#include <QList>
#include <QString>

// A fully read result: column names and kinds, rows of Value. A text that yields no result
// set gives a closed record set. Also walks its rows like a forward cursor.
class RecordSet {
public:
    struct Column {
        QString name;
        FieldType type = FieldType::VarWChar;
    };
    using Row = QList<Value>;

    RecordSet() = default;  // closed
    RecordSet(QList<Column> columns, QList<Row> rows);

    bool isOpen() const { return open; }
    void close();

    const QList<Column>& columns() const { return cols; }
    const QList<Row>& rows() const { return data; }
    int columnCount() const { return int(cols.size()); }
    int recordCount() const { return int(data.size()); }

    // Column index by name without regard to case, or -1.
    int indexOf(const QString& name) const;
    // Value of a row by column name; a missing name fails (ItemNotFound, 3265).
    const Value& value(int row, const QString& name) const;
    const Value& value(int row, int column) const;

    // Cursor over the rows.
    bool eof() const { return !open || position >= data.size(); }
    void moveFirst() { position = 0; }
    void moveNext() { ++position; }
    int currentRow() const { return int(position); }
    const Value& field(const QString& name) const { return value(int(position), name); }
    const Value& field(int column) const { return value(int(position), column); }

private:
    bool open = false;
    QList<Column> cols;
    QList<Row> data;
    qsizetype position = 0;
};
