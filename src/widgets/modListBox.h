#pragma once

#include <QString>

class DataCombo;
class ListView;
class RecordSet;

// Filling list views and data-bound combo boxes straight from a select or exec text on the
// shared connection, and running texts whose result nobody reads. Every procedure traps its
// failures and reports them under "modListBox".
namespace modListBox {

// Fills the list: rows inserted at the top (so the result shows reversed), columns built from
// the result's column names by the first fill of a list without columns, an optional first
// column "Lp" numbering the rows 1 to N from the top (sorting by number).
void FilleListView(ListView& oListView, const QString& strSQL, const QString& strSortColumn,
                   bool blnCreateColumns, bool blnNoSort, bool blnSetWidth, bool blnRowNumber,
                   qint16 intRowNumberWidth);

// Widths and alignments from the column names of the result the list was filled from.
void SetWidthColumnOnGrid(ListView& oListView, const RecordSet& oRecordset, bool blnRowNumber,
                          qint16 intRowNumberWidth);

// Sorts by the column captioned strColumn (an optional "[v]"/"[^]" marker toggles the
// direction) and marks that column; other columns lose their markers.
void Sorted(ListView& oListView, const QString& strColumn, bool blnSkip);

// Binds the combo to the result: column 0 the bound value, column 1 the text shown; the first
// row is chosen unless blnNoSelection. An empty result leaves the combo empty.
void FillComboBox(DataCombo& oDataCombo, const QString& strSQL, bool blnNoSelection);

// Runs the text and drops its result; False after a reported failure.
bool EcexProcedure(const QString& strSQL);

}
