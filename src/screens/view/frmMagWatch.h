#pragma once

#include "map/MapHost.h"
#include "map/WarehouseMap.h"

#include <QWidget>
#include <memory>

class clsMagWatch;
class LineArray;
class PictureArray;
class QAction;
class QFrame;
class QGraphicsScene;
class QGraphicsView;
class QToolBar;

// The read-only warehouse view: the stored warehouse drawn as a map over the whole window,
// with the main toolbar above it. One instance for the whole run; closing unloads the map and
// the next show loads it again.
class frmMagWatch : public QWidget {
    Q_OBJECT
public:
    explicit frmMagWatch(QWidget* parent = nullptr);
    ~frmMagWatch() override;

    // The main window's Top and Left (twips), set before the view is shown; kept as 32-bit
    // values, so a main window on a second monitor keeps its position.
    void setTopStand(qint32 value) { TopStand = value; }
    void setLeftStand(qint32 value) { LeftStand = value; }

    // The search highlight (the material search panel calls it).
    void ChangeIconOnLocation(const QString& strItemCode, qint16 intGroupSur);

    void Form_Load();
    void Form_Unload();
    void Form_KeyDown(int KeyCode, int Shift);
    void tlbCmd_ButtonClick(QAction* Button);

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
    QAction* addButton(const QString& key, const QString& caption);

    bool loaded = false;
    qint32 TopStand = 0;
    qint32 LeftStand = 0;
    QString ApplicationCode;
    std::unique_ptr<clsMagWatch> mapService;
    MapHost mapHost;
    WarehouseMap map{mapHost};
};
