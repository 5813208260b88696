#pragma once

#include <QString>
#include <functional>

class MapLocationService;
struct MapControls;

// The layout values every map screen sets at load (twips).
struct MapLayout {
    qint32 StandWidth = 615;
    qint32 StandHeight = 270;
    qint32 LocationHeight = 165;
    qint32 LocationWidth = 195;
    qint16 FirstShelfGap = 50;
    qint16 LocationSpacing = 5;
    qint16 ShelfGap = 20;

    bool operator==(const MapLayout&) const = default;
};

// What the map reads of its window: the window's name for the failure boxes, its map controls,
// its layout values and icon folder, its data services and its refresh rule. MapWindow makes it
// from its options and fills the services, the layout and the icon folder at each load.
struct MapHost {
    QString formName;  // "frmMagWatch"

    // The screen's map arrays and their preview twins.
    MapControls* controls = nullptr;

    MapLayout layout;
    QString IconFolder;

    // The map data service clsMagWatch: the location icon list and the percentage refresh.
    MapLocationService* mapService = nullptr;
    // The stand list, the fill list, the presence tests and the name write-back go through the
    // window's own data service when it has one (shifting, barcodes), else the map data service.
    MapLocationService* listService = nullptr;

    // View and designer ask for fresh fill percentages before a rebuild.
    bool refreshBeforeRebuild = false;

    // Unloads the screen (Alt+W).
    std::function<void()> unloadScreen;
};
