#pragma once

#include "map/ItemCodeReceiver.h"
#include "map/MapControls.h"
#include "map/MapHost.h"
#include "map/WarehouseMap.h"
#include "screens/designer/LocationPanel.h"
#include "screens/designer/StandEditor.h"

#include <QWidget>
#include <array>
#include <memory>

class clsMagCreate;
class clsMagWatch;
class DataCombo;
class LineArray;
class ListView;
class PictureArray;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGraphicsScene;
class QGraphicsView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolBar;

// The warehouse designer: the stored warehouse drawn as a map over the whole window, with the
// stand editor (frmCreate), the location panel (frmAddSurOnLocalization, with the static
// parameters of a location) and the material-group panel over it. One instance for the whole
// run; closing unloads the map and the next show loads everything again.
class frmMagCreate : public QWidget,
                     public MapControls,
                     public ItemCodeReceiver,
                     public StandEditorControls,
                     public LocationPanelControls {
    Q_OBJECT
public:
    explicit frmMagCreate(QWidget* parent = nullptr);
    ~frmMagCreate() override;

    // The code the material search dialog hands back, for the location panel's material.
    void setItemCode(const QString& value) override;
    // The design size: a child window restored from maximised takes it.
    QSize sizeHint() const override;

    // --- window (frmMagCreate.cpp) ---
    void Form_Load();
    void Form_Unload();
    void FillComboBox();
    void RefreschWatchStore();
    void tlbCmd_ButtonClick(QAction* Button);
    void chkFramePozytion_Click();
    void Unload();

    // --- location label (frmMagCreateLabel.cpp) ---
    // The user's active location label template into txtRaportCode and txtRaportFile.
    void SetPrintRaport();
    // True after a completed print of the location's label.
    bool PrintEtykietaLocation(const QString& Rank, const QString& Stand, const QString& Shelf,
                               const QString& Location);

    // --- the stand editor ---
    StandEditor& standEditor() { return *editor; }
    void imgBookStand_Click(int Index);

    // --- the location panel ---
    LocationPanel& locationPanel() { return *location; }
    void imglocation_Click(int Index);
    void FillComboGroupOnLocalization();
    void txtParamValueLocalization_Validate(bool& Cancel);
    void Timer1_Timer();

    // --- material groups (frmMagCreateGroups.cpp) ---
    void tlbDefineGroupOnLocation_ButtonClick(QAction* Button);
    void WathFrameGroupSurDefine();
    void FillComboGroupLocation();
    void dtcGroupSur_Change();
    void cmdAddSurOnGroup_Click();
    void cmdRemovroup_Click();
    void tlbSaveGroupLocation_ButtonClick(QAction* Button);
    void enableGroupListButtons();

    // --- the older map builder, which no screen calls (frmMagCreateOldMap.cpp) ---
    void WathStoreOld(bool SaveNames, bool& built);
    void ChangeIconLocationOld(PictureArray& pictures);

    WarehouseMap& warehouseMap() { return map; }
    clsMagCreate* magCreate() const { return createService.get(); }
    const QString& iconFolder() const { return mapHost.IconFolder; }

    // Controls beside the map and the cool bar (MapControls).
    QCheckBox* chkFramePozytion = nullptr;
    // The label print's progress, beside "Status:".
    QLabel* lblStatus = nullptr;

    // The material-group panel.
    QGroupBox* frmDefGroupLocation = nullptr;
    DataCombo* dtcGroupSur = nullptr;
    QLabel* lblNewGroupName = nullptr;
    QLineEdit* txtNewGroupName = nullptr;
    ListView* lstSurOnMag = nullptr;
    ListView* lstSurOnGroup = nullptr;
    QPushButton* cmdAddSurOnGroup = nullptr;
    QPushButton* cmdRemovroup = nullptr;
    QToolBar* tlbSaveGroupLocation = nullptr;

    // The window's size at design time (twips).
    static constexpr int DesignWidth = 15270;
    static constexpr int DesignHeight = 9870;

    qint32 EditorTop = 7000;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createToolbar();
    void createGroupPanel();
    // The panel's top for the lower placement of the stand editor.
    void placeLocationPanel();
    // The window's own top within the main window (twips).
    qint32 windowTop() const;
    void setPrintButtonEnabled(bool enabled);

    bool loaded = false;
    std::unique_ptr<clsMagCreate> createService;
    std::unique_ptr<clsMagWatch> mapService;
    MapHost mapHost;
    WarehouseMap map{mapHost};
    StandEditor* editor = nullptr;
    LocationPanel* location = nullptr;
};
