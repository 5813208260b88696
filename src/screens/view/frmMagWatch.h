#pragma once

#include "map/LookForSurHost.h"
#include "map/MapHost.h"
#include "map/WarehouseMap.h"

#include <QWidget>
#include <memory>

class clsMagWatch;
class frmAutoRebulidCOnfig;
class frmLookForSur;
class LineArray;
class ListView;
class QGroupBox;
class QLabel;
class QLineEdit;
class PictureArray;
class QAction;
class QFrame;
class QGraphicsScene;
class QGraphicsView;
class QToolBar;

// The read-only warehouse view: the stored warehouse drawn as a map over the whole window,
// with the main toolbar above it, the status panel (or the material search panel) below, the
// item list of a location and the automatic refresh. One instance for the whole run; closing
// unloads the map and the next show loads it again.
class frmMagWatch : public QWidget, public LookForSurHost {
    Q_OBJECT
public:
    explicit frmMagWatch(QWidget* parent = nullptr);
    ~frmMagWatch() override;

    // The main window's Top and Left (twips), set before the view is shown; kept as 32-bit
    // values, so a main window on a second monitor keeps its position.
    void setTopStand(qint32 value) { TopStand = value; }
    void setLeftStand(qint32 value) { LeftStand = value; }

    // The search highlight (the material search panel calls it).
    void ChangeIconOnLocation(const QString& strItemCode, qint16 intGroupSur) override;
    // The code the material search dialog hands back.
    void setItemCode(const QString& value) override { itemCodeValue = value; }

    void Form_Load();
    void Form_Unload();
    void Form_KeyDown(int KeyCode, int Shift);
    void tlbCmd_ButtonClick(QAction* Button);
    void imgBookStand_Click(int Index);
    void imglocation_Click(int Index);
    void tlbWatchFullSurLocation_ButtonClick(QAction* Button);
    // Clear, redraw and icons, unless a rebuild runs already.
    void RebulidMag() override;

    // Unloads the view: its map is cleared and its frame closes.
    void Unload();

    WarehouseMap& warehouseMap() { return map; }
    clsMagWatch* magWatch() const { return mapService.get(); }

    // Controls.
    QGraphicsScene* mapScene = nullptr;
    QGraphicsView* mapView = nullptr;
    PictureArray* imgBookStand = nullptr;
    PictureArray* imglocation = nullptr;
    LineArray* lnnFrameBookStand = nullptr;
    PictureArray* imgBookStandWath = nullptr;
    PictureArray* imglocationWath = nullptr;
    LineArray* lnnFrameBookStandWath = nullptr;
    QFrame* clbData = nullptr;
    QToolBar* tlbCmd = nullptr;
    QToolBar* tlbStatusRefresh = nullptr;
    QGroupBox* frmWatchData = nullptr;
    QLabel* lblObjectClick = nullptr;
    QLabel* lblObjectParam = nullptr;
    QLabel* lblObjectParam2 = nullptr;
    QToolBar* tlbWatchFullSurLocation = nullptr;
    QLineEdit* txtRank = nullptr;
    QLineEdit* txtStand = nullptr;
    QLineEdit* txtShelf = nullptr;
    QLineEdit* txtLocation = nullptr;
    QGroupBox* frmWathLocationShiftItem = nullptr;
    ListView* lstLocationItem = nullptr;
    frmLookForSur* frmLookForSurPanel = nullptr;
    frmAutoRebulidCOnfig* frmAutoRebulidCOnfigPanel = nullptr;

    // The window's size at design time (twips).
    static constexpr int DesignWidth = 15270;
    static constexpr int DesignHeight = 9870;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createMap();
    void createToolbar();
    void createStatusPanel();
    void createItemList();
    QAction* addButton(const QString& key, const QString& caption);
    void FiilItemOnLocation(qint16 Rank, qint16 Stand, qint16 Shelf, qint16 Location);
    QString itemListText(qint16 Rank, qint16 Stand, qint16 Shelf, qint16 Location, int prepareFlag) const;
    // Where the map's origin lies on screen, from the main window's corner (twips).
    QPoint mapOffsetTwips() const;

    // The search panel's view of the screen.
    QString windowName() const override;
    QString ApplicationCode() const override { return applicationCode; }
    QString ItemCode() const override { return itemCodeValue; }
    bool TestExistsSurOnMag(const QString& itemCode) override;
    bool TestExistsSurOnMagGroup(const QString& itemCode) override;
    void ChangeIconLocation() override;
    void ChangeIconStand() override;
    void showWatchData(bool visible) override;
    bool rebuildBeforeShowingWatchData() const override { return true; }

    bool loaded = false;
    qint32 TopStand = 0;
    qint32 LeftStand = 0;
    QString applicationCode;
    QString itemCodeValue;
    std::unique_ptr<clsMagWatch> mapService;
    MapHost mapHost;
    WarehouseMap map{mapHost};
};
