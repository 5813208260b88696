#pragma once

#include "map/ItemCodeReceiver.h"
#include "map/MapControls.h"
#include "map/MapHost.h"
#include "map/WarehouseMap.h"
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
                     public StandEditorControls {
    Q_OBJECT
public:
    explicit frmMagCreate(QWidget* parent = nullptr);
    ~frmMagCreate() override;

    // The code the material search dialog hands back.
    void setItemCode(const QString& value) override { itemCodeValue = value; }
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

    // --- location panel and static parameters (frmMagCreateLocation.cpp) ---
    void imglocation_Click(int Index);
    void tlbSaveSurLocalization_ButtonClick(QAction* Button);
    void SaveLocalizationParam();
    void FillComboGroupOnLocalization();
    void cmdLookFor_Click();
    void FillParamStaticLocalization();
    void dtcParamLocation_Change();
    void dtcParamLocation_Change_Object();
    void txtParamValueLocalization_Validate(bool& Cancel);
    void tlbPictureSur_ButtonClick(QAction* Button);
    void tlbSaveParamLocalization_ButtonClick(QAction* Button);
    void Timer1_Timer();
    void ShowPictureOnImageFields(QLabel* control, const QString& picture);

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

    // The location panel.
    QGroupBox* frmAddSurOnLocalization = nullptr;
    QLineEdit* txtFrmRank = nullptr;
    QLineEdit* txtFrmStand = nullptr;
    QLineEdit* txtFrmShelf = nullptr;
    QLineEdit* txtFrmLocation = nullptr;
    QLabel* lblSurOnLOcationData = nullptr;
    DataCombo* dtcSurOnLOcalization = nullptr;
    QPushButton* cmdLookFor = nullptr;
    DataCombo* dtcGroupOnLocalization = nullptr;
    QToolBar* tlbSaveSurLocalization = nullptr;
    QToolBar* tlbDefineGroupOnLocation = nullptr;
    DataCombo* dtcParamLocation = nullptr;
    QLineEdit* txtParamValueLocalization = nullptr;
    QComboBox* cmbStatusLocation = nullptr;
    QGroupBox* frmWathSurPicture = nullptr;
    QLabel* impPictureSur = nullptr;
    QToolBar* tlbPictureSur = nullptr;
    QLineEdit* txtFrmPicture = nullptr;
    QToolBar* tlbSaveParamLocalization = nullptr;
    QTimer* Timer1 = nullptr;
    // The label template fields the label printing fills.
    QLineEdit* txtRaportCode = nullptr;
    QLineEdit* txtRaportFile = nullptr;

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
    qint32 ParamSaveTicks = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createToolbar();
    void createLocationPanel();
    void createGroupPanel();
    // The panel's top for the lower placement of the stand editor.
    void placeLocationPanel();
    // The window's own top within the main window (twips).
    qint32 windowTop() const;
    void setPrintButtonEnabled(bool enabled);
    void resetSaveParamButton(const QString& caption);
    // Refills the location panel's group list, keeping its group when it is still listed.
    void refillGroupOnLocalization();
    // The material line of the location panel and the print button for the location as stored;
    // True (with its material and group) when the location has a row.
    bool showLocationMaterial(qint16 rank, qint16 stand, qint16 shelf, qint16 location, QString& code, qint16& group);

    bool loaded = false;
    QString itemCodeValue;
    std::unique_ptr<clsMagCreate> createService;
    std::unique_ptr<clsMagWatch> mapService;
    MapHost mapHost;
    WarehouseMap map{mapHost};
    StandEditor* editor = nullptr;
};
