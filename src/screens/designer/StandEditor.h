#pragma once

#include <QGroupBox>
#include <QStringList>
#include <array>

class clsMagCreate;
class DataCombo;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolBar;
class WarehouseMap;

// The designer's stand editor (frmCreate): row, stand and shelf chosen through the chain of
// their combos, the stand's icon, position, flags, description and location counts; preview,
// save and removal. It previews on the window's map and asks the window to redraw the map.
class StandEditor : public QGroupBox {
    Q_OBJECT
public:
    // The map gives the stand pictures, the preview arrays, the layout and the icon folder.
    StandEditor(QWidget* window, WarehouseMap& map);

    // The editor as each load finds it: no shelf or description frame, every combo empty.
    void reset();
    // The shelf combos' fixed items: "-----", "1" to "3" (showing "1"), "0".
    void addShelfCountItems();
    // Keeps the window's data service, made anew at each load, and fills the row list.
    void load(clsMagCreate& service);
    // The texts load reads, for reading them ahead.
    static QStringList openingReads();

    DataCombo* dtcRank = nullptr;
    DataCombo* dtcStand = nullptr;
    DataCombo* dtcShelfCount = nullptr;
    QLineEdit* txtImageName = nullptr;
    QToolBar* tlbPathIconFile = nullptr;
    QLabel* imgWathFindIcon = nullptr;
    QLineEdit* txtLeft = nullptr;
    QLineEdit* txtTop = nullptr;
    QGroupBox* frmStandProperty = nullptr;
    QCheckBox* chkStandVisable = nullptr;
    QCheckBox* chkStandEnable = nullptr;
    QCheckBox* chkStandFrameArround = nullptr;
    QGroupBox* frmDetailsStand = nullptr;
    QLineEdit* txtDescStand = nullptr;
    QGroupBox* frmShelf = nullptr;
    std::array<QGroupBox*, 4> frmShelf_{};
    std::array<QComboBox*, 4> cmbShelf_{};
    QToolBar* tlbSaveStand = nullptr;

    void FillComboRank();
    void FillComboStand(qint16 Rank);
    void FillComboShelf(qint16 Stand, qint16 Rank, qint16 ShelfCount);
    void dtcRank_Change();
    void dtcRank_Change_Object();
    void dtcStand_Change();
    void dtcStand_Change_Object();
    void dtcShelfCount_Change();
    void imgBookStand_Click(int Index);
    void tlbPathIconFile_ButtonClick(QAction* Button);
    void tlbSaveStand_ButtonClick(QAction* Button);
    bool AddBookStand();
    bool RemoveBookStand();
    void WatchStandOnFormOneStand();
    // Keeps the focus in the box while its text is not numeric.
    void txtLeft_Validate(bool& Cancel);
    void txtTop_Validate(bool& Cancel);

    // The last save or removal.
    qint16 LastRank = 0;
    qint16 LastStand = 0;
    qint16 LastTop = 0;
    qint16 LastLeft = 0;

signals:
    // After a save or a removal, and on "Pokaż magazyn" (RefreschWatchStore of the window).
    void mapRedrawWanted();

private:
    // Unloads the stand preview.
    void clearPreview();
    // The shelf the editor saves: the chosen one, or one above the stored count for "Nowa".
    qint16 shelfToSave(qint16 rank, qint16 stand);
    const QString& iconFolder() const;

    WarehouseMap& map;
    clsMagCreate* createService = nullptr;
};
