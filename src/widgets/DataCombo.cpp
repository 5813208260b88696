#include "widgets/DataCombo.h"

DataCombo::DataCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, &DataCombo::onActivated);
}

void DataCombo::setRowSource(const QList<DataComboRow>& rows, const QString& boundColumn,
                             const QString& listField)
{
    const QSignalBlocker quiet(this);
    clear();
    sourceRows = rows;
    boundColumnName = boundColumn;
    listFieldName = listField;
    rowSourceSet = true;
    for (const DataComboRow& row : rows) addItem(row.shown);
    // The old value stays bound until a row is chosen, as with a new row source.
    int index = -1;
    for (int i = 0; i < sourceRows.size(); ++i)
        if (sourceRows.at(i).bound == boundText) { index = i; break; }
    setCurrentIndex(index);
}

void DataCombo::clearRowSource()
{
    const QSignalBlocker quiet(this);
    clear();
    sourceRows.clear();
    boundColumnName.clear();
    listFieldName.clear();
    rowSourceSet = false;
    setCurrentIndex(-1);
}

void DataCombo::setBoundText(const QString& text)
{
    int index = -1;
    for (int i = 0; i < sourceRows.size(); ++i)
        if (sourceRows.at(i).bound == text) { index = i; break; }
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(index);
    }
    boundText = text;
    emit changed();
}

void DataCombo::setText(const QString& text)
{
    if (text.isEmpty()) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(-1);
        return;
    }
    for (const DataComboRow& row : sourceRows)
        if (row.shown == text) {
            setBoundText(row.bound);
            return;
        }
}

void DataCombo::onActivated(int index)
{
    if (index < 0 || index >= sourceRows.size()) return;
    boundText = sourceRows.at(index).bound;
    emit changed();
}
