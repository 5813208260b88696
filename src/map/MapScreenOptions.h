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

// How a map screen differs from the others, given to the frame when the screen is made.
struct MapScreenOptions {
    QString formName;  // "frmMagWatch"
    QString caption;
    QSize designTwips;
    // Where the status panel and the search panel sit (twips); they take the same place.
    QRect statusPanelTwips;
    // Timer1: the idle refresh of the shifting and barcode screens.
    bool idleRefresh = false;
    // The view asks for fresh fill percentages before each rebuild.
    bool refreshBeforeRebuild = false;
    // Opens the stand detail window on a stand click.
    std::function<void(const StandDetailRequest&)> standDetail;
};
