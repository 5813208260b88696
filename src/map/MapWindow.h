#pragma once

#include "map/MapControls.h"
#include "map/MapHost.h"
#include "map/MapScreenOptions.h"
#include "map/WarehouseMap.h"

#include <QWidget>
#include <memory>

class clsMagWatch;
class MapLocationService;
class QAction;

// The base of every map window, the designer's and the frame's (MapScreenFrame): the map over
// the whole window, the cool bar with the main toolbar tlbCmd, the load at the first show after
// each close and the unload at the close (the map's pictures and lines go), every key pressed in
// the window passed to the map first (Alt+W unloads), and the map's host made from the options.
// At load the window calls createMapServices() inside its own trap, then draws the map.
class MapWindow : public QWidget, public MapControls {
    Q_OBJECT
public:
    explicit MapWindow(const MapWindowOptions& options, QWidget* parent = nullptr);
    ~MapWindow() override;

    // The design size: a child window restored from maximised takes it.
    QSize sizeHint() const override { return designSize; }

    virtual void Form_Load() = 0;
    virtual void Form_Unload() {}
    void Form_KeyDown(int KeyCode, int Shift);
    virtual void tlbCmd_ButtonClick(QAction* Button) = 0;

    // Unloads the window: its map is cleared and its frame closes.
    void Unload();

    WarehouseMap& warehouseMap() { return map; }
    clsMagWatch* magWatch() const { return mapService.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

    // The map data service, made anew at each load, for the location icons and the percentage
    // refresh; the lists, the presence tests and the name write-back go through the window's own
    // service when it has one (the shifting and barcode screens), else through the map data
    // service too. Sets the layout values and the icon folder.
    void createMapServices(MapLocationService* ownService = nullptr);
    // What the window stops at its close besides the map (its timers).
    virtual void stopTimers() {}

    const MapWindowOptions options;
    const QSize designSize;
    std::unique_ptr<clsMagWatch> mapService;
    MapHost mapHost;
    WarehouseMap map{mapHost};
};
