#include "widgets/ListView.h"

#include "platform/Failure.h"
#include "widgets/Twips.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {

constexpr int SortNumberRole = Qt::UserRole + 1;

// The list view's own failures, numbered as the control numbers them.
[[noreturn]] void indexOutOfBounds()
{
    throw Failure(35600, QStringLiteral("Index out of bounds"), QStringLiteral("ListView"));
}

[[noreturn]] void invalidPropertyValue()
{
    throw Failure(380, QStringLiteral("Invalid property value"), QStringLiteral("ListView"));
}

}

bool ListRow::operator<(const QTreeWidgetItem& other) const
{
    const auto* list = qobject_cast<const ListView*>(treeWidget());
    const int column = list ? list->sortKey() : 0;
    const QVariant mine = data(column, SortNumberRole);
    const QVariant theirs = other.data(column, SortNumberRole);
    if (mine.isValid() && theirs.isValid())
        return mine.toDouble() < theirs.toDouble();
    return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
}

ListView::ListView(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setColumnCount(0);
    header()->setSectionsClickable(true);
    header()->setSectionsMovable(false);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, &ListView::columnClick);
    connect(this, &QTreeWidget::itemChanged, this, &ListView::onItemChanged);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        emit rowDoubleClicked(static_cast<ListRow*>(item));
    });
}

void ListView::checkColumn(int column) const
{
    if (column < 0 || column >= columnHeaderCount()) indexOutOfBounds();
}

Qt::Alignment ListView::toQt(int alignment)
{
    switch (alignment) {
    case AlignRight: return Qt::AlignRight | Qt::AlignVCenter;
    case AlignCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void ListView::insertColumnHeader(int index, const QString& caption)
{
    if (index < 0 || index > columnHeaderCount()) indexOutOfBounds();
    // Existing headers move right with their settings; rows keep their cells by column.
    QStringList captions;
    QList<QIcon> icons;
    for (int c = 0; c < columnHeaderCount(); ++c) {
        captions << headerItem()->text(c);
        icons << headerItem()->icon(c);
    }
    captions.insert(index, caption);
    icons.insert(index, QIcon());
    alignments.insert(index, AlignLeft);
    widthsTwips.insert(index, DefaultColumnWidthTwips);
    setColumnCount(int(alignments.size()));
    for (int c = 0; c < columnHeaderCount(); ++c) {
        headerItem()->setText(c, captions.at(c));
        headerItem()->setIcon(c, icons.at(c));
        headerItem()->setTextAlignment(c, toQt(alignments.at(c)));
        header()->resizeSection(c, twipsToPixels(widthsTwips.at(c)));
    }
}

QString ListView::columnCaption(int column) const
{
    checkColumn(column);
    return headerItem()->text(column);
}

void ListView::setColumnCaption(int column, const QString& caption)
{
    checkColumn(column);
    headerItem()->setText(column, caption);
}

int ListView::columnWidthTwips(int column) const
{
    checkColumn(column);
    return widthsTwips.at(column);
}

void ListView::setColumnWidthTwips(int column, int twips)
{
    checkColumn(column);
    if (twips < 0) invalidPropertyValue();
    widthsTwips[column] = twips;
    header()->resizeSection(column, twipsToPixels(twips));
}

int ListView::columnAlignment(int column) const
{
    checkColumn(column);
    return alignments.at(column);
}

void ListView::setColumnAlignment(int column, int alignment)
{
    checkColumn(column);
    if (alignment < AlignLeft || alignment > AlignCenter) invalidPropertyValue();
    if (column == 0 && alignment != AlignLeft) invalidPropertyValue();
    alignments[column] = alignment;
    headerItem()->setTextAlignment(column, toQt(alignment));
    for (int r = 0; r < rowCount(); ++r) applyCellAlignment(row(r), column);
}

void ListView::setColumnHeaderIcon(int column, const QIcon& icon)
{
    checkColumn(column);
    headerItem()->setIcon(column, icon);
}

QIcon ListView::columnHeaderIcon(int column) const
{
    checkColumn(column);
    return headerItem()->icon(column);
}

void ListView::clearColumnHeaders()
{
    clear();
    alignments.clear();
    widthsTwips.clear();
    setColumnCount(0);
}

ListRow* ListView::row(int index) const
{
    if (index < 0 || index >= rowCount()) indexOutOfBounds();
    return static_cast<ListRow*>(topLevelItem(index));
}

void ListView::clearRows()
{
    clear();
}

ListRow* ListView::insertRow(int index, const QString& text)
{
    if (index < 0 || index > rowCount()) indexOutOfBounds();
    auto* item = new ListRow;
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable
                   | (checkBoxesShown ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
    item->setText(0, text);
    if (checkBoxesShown) item->setCheckState(0, Qt::Unchecked);
    const bool blocked = blockSignals(true);
    insertTopLevelItem(index, item);
    blockSignals(blocked);
    return item;
}

void ListView::appendCell(ListRow* row, const QString& text)
{
    const int column = row->cellCount++;
    row->setText(column, text);
    if (column < columnHeaderCount()) applyCellAlignment(row, column);
}

QString ListView::cellText(int rowIndex, int cell) const
{
    return row(rowIndex)->text(cell);
}

void ListView::applyCellAlignment(ListRow* row, int column)
{
    row->setTextAlignment(column, toQt(alignments.at(column)));
}

void ListView::setRowPicture(ListRow* row, int index, const QIcon& icon)
{
    row->setIcon(0, index > 0 ? icon : QIcon());
    row->picture = index > 0 ? index : 0;
}

void ListView::setSortNumber(ListRow* row, int column, double number)
{
    row->setData(column, SortNumberRole, number);
}

void ListView::setCheckboxes(bool on)
{
    checkBoxesShown = on;
    settingCheck = true;
    for (int r = 0; r < rowCount(); ++r) {
        ListRow* item = row(r);
        if (on) {
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(0, item->lastChecked ? Qt::Checked : Qt::Unchecked);
        } else {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            item->setData(0, Qt::CheckStateRole, QVariant());
        }
    }
    settingCheck = false;
}

void ListView::setRowChecked(ListRow* row, bool checked)
{
    settingCheck = true;
    row->lastChecked = checked;
    if (checkBoxesShown) row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    settingCheck = false;
}

bool ListView::isRowChecked(const ListRow* row) const
{
    return checkBoxesShown ? row->checkState(0) == Qt::Checked : row->lastChecked;
}

void ListView::onItemChanged(QTreeWidgetItem* item, int column)
{
    if (settingCheck || column != 0 || !checkBoxesShown) return;
    auto* listRow = static_cast<ListRow*>(item);
    const bool now = listRow->checkState(0) == Qt::Checked;
    if (now == listRow->lastChecked) return;
    listRow->lastChecked = now;
    emit itemCheck(listRow);
}

ListRow* ListView::selectedRow() const
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.isEmpty() ? nullptr : static_cast<ListRow*>(items.first());
}

void ListView::selectRow(ListRow* row)
{
    clearSelection();
    if (!row) return;
    setCurrentItem(row);
    row->setSelected(true);
}

void ListView::setSorted(bool on)
{
    sorted = on;
    applySort();
}

void ListView::setSortKey(int column)
{
    sortColumnIndex = column;
    applySort();
}

void ListView::setSortOrder(int newOrder)
{
    if (newOrder != Ascending && newOrder != Descending) invalidPropertyValue();
    order = newOrder;
    applySort();
}

void ListView::applySort()
{
    if (!sorted || columnHeaderCount() == 0) return;
    if (sortColumnIndex < 0 || sortColumnIndex >= columnHeaderCount()) return;
    sortItems(sortColumnIndex, order == Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    emit keyDown(event->key(), event->modifiers());
    QTreeWidget::keyPressEvent(event);
}
