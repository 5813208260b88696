#pragma once

#include <QGroupBox>

class DataCombo;
class LookForSurHost;
class QAction;
class QCheckBox;
class QLabel;
class QToolBar;
class QToolButton;

// The material search panel "Wyszukiwanie surowca" of the view, shifting and barcode screens:
// the user picks a material from the combo or through the search dialog and has it found on
// the map, directly or through a material group.
class frmLookForSur : public QGroupBox {
    Q_OBJECT
public:
    explicit frmLookForSur(LookForSurHost& host, QWidget* parent = nullptr);

    QCheckBox* chkAllItem;
    DataCombo* dtcLookForSur;
    QToolButton* cmdLookFor;
    QToolBar* tlbLookForSur;
    QLabel* lblSurLookFor;
    QLabel* lblSurLookForGroup;

    // The screen's "&Znajdź surowiec": normal icons, the items on stock, the panel in place of
    // the status frame.
    void openSearch();

    void FillComboSur();
    void FillComboSurDefineMag();
    void chkAllItem_Click();
    void cmdLookFor_Click();
    void tlbLookForSur_ButtonClick(QAction* button);

private:
    void lookFor();
    void cancel();

    LookForSurHost& host;
};
