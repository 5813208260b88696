#pragma once

#include "map/LookForSurHost.h"
#include "map/MapControls.h"
#include "map/MapHost.h"
#include "map/MapNames.h"
#include "map/MapScreenOptions.h"
#include "map/WarehouseMap.h"
#include "platform/LocationAddress.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class clsMagWatch;
class frmLookForSur;
class LineArray;
class PictureArray;
class QAction;
class QFrame;
class QGraphicsScene;
class QGraphicsView;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;
class QToolBar;

// The map-screen frame that the view, the shifting and the barcode screens share: the map over
// the whole window, the cool bar with the main toolbar tlbCmd, the status panel frmWatchData
// (lblObjectClick, lblObjectParam, the hidden address boxes txtRank..txtLocation), the material
// search panel frmLookForSur at the status panel's place, the stand click that opens the stand
// detail window, Alt+W and the default pointer on every key, and the idle refresh timer of the
// shifting and barcode screens.
//
// A screen derives from it, hands it its MapScreenOptions (name, caption, size, the status
// panel's place, the idle refresh timer, the refresh before a rebuild, the stand detail window)
// and, in its constructor, adds its tlbCmd buttons in order with addKeyButton (the frame handles
// "key_Exit", "key_ReBulid" and "key_LokkFor" in tlbCmd_ButtonClick; a screen overrides that
// handler for its own keys and hands the rest on) and its own controls to the status panel.
// Its Form_Load (run at the first show after each close; Form_Unload runs at the close) calls, inside its own trap,
// createMapService(), then loadMap(); resetFrameControls() runs before the trap. A screen
// with a service of its own sets mapHost.screenService to it after createMapService().
// Stand and location clicks: clickedStand/clickedLocation read the clicked picture's address
// from its tag once (a short tag is a failure), showStandClicked/showLocationClicked write the
// status labels and openStandDetail asks for the stand's counts and opens the window.
class MapScreenFrame : public QWidget, public MapControls, public LookForSurHost {
    Q_OBJECT
public:
    explicit MapScreenFrame(const MapScreenOptions& options, QWidget* parent = nullptr);
    ~MapScreenFrame() override;

    // The main window's Top and Left (twips), set before the screen is shown; kept as 32-bit
    // values, so a main window on a second monitor keeps its position.
    void setTopStand(qint32 value) { TopStand = value; }
    void setLeftStand(qint32 value) { LeftStand = value; }
    qint32 topStand() const { return TopStand; }
    qint32 leftStand() const { return LeftStand; }

    // The search highlight (the material search panel calls it).
    void ChangeIconOnLocation(const QString& strItemCode, qint16 intGroupSur) override;
    // The code the material search dialog hands back.
    void setItemCode(const QString& value) override { itemCodeValue = value; }

    // The design size: a child window restored from maximised takes it.
    QSize sizeHint() const override { return designSize; }

    virtual void Form_Load() = 0;
    virtual void Form_Unload() {}
    void Form_KeyDown(int KeyCode, int Shift);
    virtual void tlbCmd_ButtonClick(QAction* Button);
    virtual void imgBookStand_Click(int Index) = 0;
    virtual void imglocation_Click(int Index) = 0;
    // Clear, redraw and icons.
    void RebulidMag() override;
    // The idle refresh tick: counts and rebuilds when the count passes the limit.
    void Timer1_Timer();

    // Unloads the screen: its map is cleared and its frame closes.
    void Unload();

    WarehouseMap& warehouseMap() { return map; }
    clsMagWatch* magWatch() const { return mapService.get(); }

    // Controls beside the map and the cool bar (MapControls).
    QGroupBox* frmWatchData = nullptr;
    QLabel* lblObjectClick = nullptr;
    QLabel* lblObjectParam = nullptr;
    QLineEdit* txtRank = nullptr;
    QLineEdit* txtStand = nullptr;
    QLineEdit* txtShelf = nullptr;
    QLineEdit* txtLocation = nullptr;
    frmLookForSur* frmLookForSurPanel = nullptr;
    QTimer* Timer1 = nullptr;  // only on the screens with the idle refresh

    qint32 Timer1Ticks = 0;
    qint32 Timer1Limit = 0;

protected:
    void resizeEvent(QResizeEvent* event) override;

    void addSeparator(const QString& key);

    // The load steps every map screen shares.
    void resetFrameControls();
    void createMapService();
    void loadMap();

    // The row and stand of the stand picture clicked.
    MapNames::StandAddress clickedStand(int Index) const;
    // The address of the location picture clicked.
    LocationAddress clickedLocation(int Index) const;
    void setAddressBoxes(const LocationAddress& address);
    // "Rząd: A Regał: 3"; lblObjectParam emptied.
    void showStandClicked(const MapNames::StandAddress& stand);
    // "Rząd: A Regał: 3 Półka: 2 Lokazliacja: 1".
    void showLocationClicked(const LocationAddress& address);
    // The stand's counts from the screen's service, the window's place, then standDetail.
    void openStandDetail(int Index, const MapNames::StandAddress& stand);
    // The address boxes as numbers when all four hold numbers of 1 or more.
    std::optional<LocationAddress> addressFromBoxes() const;

    // The search panel's view of the screen.
    QString windowName() const override { return options.formName; }
    QString ApplicationCode() const override { return applicationCode; }
    QString ItemCode() const override { return itemCodeValue; }
    bool TestExistsSurOnMag(const QString& itemCode) override;
    bool TestExistsSurOnMagGroup(const QString& itemCode) override;
    void ChangeIconLocation() override;
    void ChangeIconStand() override;
    void showWatchData(bool visible) override;
    bool rebuildBeforeShowingWatchData() const override { return false; }

    const MapScreenOptions options;
    const QSize designSize;
    qint32 TopStand = 0;
    qint32 LeftStand = 0;
    QString applicationCode;
    QString itemCodeValue;
    std::unique_ptr<clsMagWatch> mapService;
    MapHost mapHost;
    WarehouseMap map{mapHost};

private:
    void createToolbar();
    void createStatusPanel();
    void createTimer1();
    // Where the map's origin lies on screen, from the main window's corner (twips).
    QPoint mapOffsetTwips() const;
};
