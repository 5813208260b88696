#pragma once

class LineArray;
class PictureArray;
class QFrame;
class QGraphicsScene;
class QGraphicsView;
class QToolBar;
class QWidget;
class WarehouseMap;

// The controls every map screen carries: the map (one scene over the whole window, shown by a
// view without frame or scroll bars, with the stand, location and frame arrays and their
// preview twins) and the cool bar holding the main toolbar. Every map screen carries them
// through MapWindow, which builds them. The screen owns them all.
struct MapControls {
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

    void buildMap(QWidget* screen);
    // The cool bar at the window's top with the main toolbar, as wide as given (twips).
    void buildCoolBar(QWidget* screen, int toolbarWidth);
    // The map over the whole screen, under every other control (the resize handler's part).
    void fitMap(const QWidget* screen);
    // Closing unloads the window's controls: the map's and the preview's pictures and lines.
    void unloadMap(WarehouseMap& map);
};
