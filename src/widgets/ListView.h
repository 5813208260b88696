#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QTreeWidget>

// One row of a ListView: its text is column 0, its cells the further columns. A row may carry
// a number per column to sort by in place of its text.
class ListRow : public QTreeWidgetItem {
public:
    ListRow() = default;
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    friend class ListView;
    int cellCount = 1;          // the row text counts as the first cell
    bool lastChecked = false;   // the check state the user's check event compares against
    int picture = 0;            // the image list number of the row's icon, 0 for none
};

// A report-style list view: column headers with captions, widths in twips, alignments and
// icons; rows inserted by position, with cells appended in order, small icons and check boxes;
// sorting by a column switched on and off from code. Column and row indexes count from 0.
class ListView : public QTreeWidget {
    Q_OBJECT
public:
    // Column alignment codes as the list views of the suite number them.
    enum Alignment { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };
    enum SortOrder { Ascending = 0, Descending = 1 };

    static constexpr int DefaultColumnWidthTwips = 1440;

    explicit ListView(QWidget* parent = nullptr);

    // --- columns ---
    int columnHeaderCount() const { return int(alignments.size()); }
    // Inserts a column at index (0 to columnHeaderCount()); any other index fails (35600).
    void insertColumnHeader(int index, const QString& caption);
    QString columnCaption(int column) const;
    void setColumnCaption(int column, const QString& caption);
    int columnWidthTwips(int column) const;
    void setColumnWidthTwips(int column, int twips);
    int columnAlignment(int column) const;
    // 0 left, 1 right, 2 centre; another code, or another alignment than left for the first
    // column, is refused (380), as the list view refuses it.
    void setColumnAlignment(int column, int alignment);
    void setColumnHeaderIcon(int column, const QIcon& icon);
    QIcon columnHeaderIcon(int column) const;
    // Removes every column (and row).
    void clearColumnHeaders();

    // --- rows ---
    int rowCount() const { return topLevelItemCount(); }
    ListRow* row(int index) const;
    void clearRows();
    // Inserts a row with its text at index (0 = the top; up to rowCount()); other indexes fail.
    ListRow* insertRow(int index, const QString& text);
    // Appends a cell: the first call fills column 1, the next column 2 and so on.
    void appendCell(ListRow* row, const QString& text);
    // The row's text (cell 0) or one of its cells; a cell never set reads "".
    QString cellText(int rowIndex, int cell) const;
    // The row's icon by its number in a screen's image list (0 for none); the row remembers
    // the number, so code can ask which picture it shows.
    void setRowPicture(ListRow* row, int index, const QIcon& icon);
    int rowPicture(const ListRow* row) const { return row->picture; }
    // Sorting by this column compares these numbers instead of the texts.
    void setSortNumber(ListRow* row, int column, double number);

    // --- check boxes ---
    void setCheckboxes(bool on);
    bool checkboxes() const { return checkBoxesShown; }
    // Changing a check box from code raises no itemCheck.
    void setRowChecked(ListRow* row, bool checked);
    bool isRowChecked(const ListRow* row) const;

    // --- selection ---
    ListRow* selectedRow() const;
    void selectRow(ListRow* row);

    // --- sorting ---
    void setSorted(bool on);
    bool isSorted() const { return sorted; }
    void setSortKey(int column);
    int sortKey() const { return sortColumnIndex; }
    void setSortOrder(int order);
    int sortOrder() const { return order; }

signals:
    void columnClick(int column);
    // The user changed a row's check box.
    void itemCheck(ListRow* row);
    // A key pressed in the list, before the list handles it.
    void keyDown(int key, Qt::KeyboardModifiers modifiers);
    void rowDoubleClicked(ListRow* row);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applySort();
    void checkColumn(int column) const;
    void applyCellAlignment(ListRow* row, int column);
    static Qt::Alignment toQt(int alignment);
    void onItemChanged(QTreeWidgetItem* item, int column);

    QList<int> alignments;
    QList<int> widthsTwips;
    bool checkBoxesShown = false;
    bool settingCheck = false;
    bool sorted = false;
    int sortColumnIndex = 0;
    int order = Ascending;
};
