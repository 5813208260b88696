#pragma once

#include "map/ItemCodeReceiver.h"
#include "map/MapControls.h"
#include "map/MapHost.h"
#include "map/WarehouseMap.h"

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
class frmMagCreate : public QWidget, public MapControls, public ItemCodeReceiver {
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

    // --- stand editor (frmMagCreateStand.cpp) ---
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

    // The stand editor.
    QGroupBox* frmCreate = nullptr;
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

    // The stand editor's last save or removal.
    qint16 LastRank = 0;
    qint16 LastStand = 0;
    qint16 LastTop = 0;
    qint16 LastLeft = 0;
    qint32 EditorTop = 7000;
    qint32 ParamSaveTicks = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createToolbar();
    void createStandEditor();
    void createLocationPanel();
    void createGroupPanel();
    // The panel's top for the lower placement of the stand editor.
    void placeLocationPanel();
    // The window's own top within the main window (twips).
    qint32 windowTop() const;
    void setPrintButtonEnabled(bool enabled);
    void resetSaveParamButton(const QString& caption);
    // Unloads the stand preview.
    void clearPreview();
    // Refills the location panel's group list, keeping its group when it is still listed.
    void refillGroupOnLocalization();
    // The material line of the location panel and the print button for the location as stored;
    // True (with its material and group) when the location has a row.
    bool showLocationMaterial(qint16 rank, qint16 stand, qint16 shelf, qint16 location, QString& code, qint16& group);
    // The shelf the editor saves: the chosen one, or one above the stored count for "Nowa".
    qint16 shelfToSave(qint16 rank, qint16 stand);

    bool loaded = false;
    QString itemCodeValue;
    std::unique_ptr<clsMagCreate> createService;
    std::unique_ptr<clsMagWatch> mapService;
    MapHost mapHost;
    WarehouseMap map{mapHost};
};
