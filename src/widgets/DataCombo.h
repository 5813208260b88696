#pragma once

#include <QComboBox>
#include <QList>
#include <QString>

// One row of a DataCombo's row source: the bound column's value and the text shown.
struct DataComboRow {
    QString bound;
    QString shown;
};

// A data-bound combo box: a row source whose bound column gives the value (BoundText) and
// whose list field gives the text shown. Setting BoundText from code chooses the matching row
// and raises changed(), as a user's choice does.
class DataCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DataCombo(QWidget* parent = nullptr);

    void setRowSource(const QList<DataComboRow>& rows, const QString& boundColumn, const QString& listField);
    // No row source: no rows, nothing chosen.
    void clearRowSource();
    bool hasRowSource() const { return rowSourceSet; }
    QString boundColumn() const { return boundColumnName; }
    QString listField() const { return listFieldName; }
    const QList<DataComboRow>& rows() const { return sourceRows; }

    QString BoundText() const { return boundText; }
    // Chooses the first row whose bound value equals the text (none when no row does).
    void setBoundText(const QString& text);

    // The text shown. Setting the text of a listed row chooses the first such row (and raises
    // changed()); the empty text leaves nothing shown; any other text changes nothing.
    QString text() const { return currentText(); }
    void setText(const QString& text);

signals:
    // The bound value changed, from code or by the user's choice.
    void changed();

private:
    void onActivated(int index);

    QList<DataComboRow> sourceRows;
    QString boundColumnName;
    QString listFieldName;
    QString boundText;
    bool rowSourceSet = false;
};
