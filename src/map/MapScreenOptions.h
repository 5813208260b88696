#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

// What a stand click hands the stand detail window, which lives above the map.
struct StandDetailRequest {
    qint16 rank = 0;
    qint16 stand = 0;
    bool countsFound = false;  // false: the window keeps the counts of its previous use
    qint16 shelfCount = 0;
    qint16 locationCount = 0;
    qint32 topStand = 0;       // the screen's TopStand and LeftStand
    qint32 leftStand = 0;
    int pictureTop = 0;        // the clicked stand picture (twips)
    int pictureLeft = 0;
    QPoint mapOffset;          // where the map's origin lies from the main window's corner (twips)
};

// What every map window states about itself when it is made (MapWindow).
struct MapWindowOptions {
    QString formName;  // "frmMagWatch"
    QString caption;
    QSize designTwips;
    // The main toolbar's width in the cool bar (twips).
    int toolbarTwips = 12750;
    // The view and the designer ask for fresh fill percentages before each rebuild.
    bool refreshBeforeRebuild = false;
};

// How a map screen of the frame (MapScreenFrame) differs from the others.
struct MapScreenOptions {
    MapWindowOptions window;
    // Where the status panel and the search panel sit (twips); they take the same place.
    QRect statusPanelTwips;
    // Timer1: the idle refresh of the shifting and barcode screens.
    bool idleRefresh = false;
    // Opens the stand detail window on a stand click.
    std::function<void(const StandDetailRequest&)> standDetail;
};
