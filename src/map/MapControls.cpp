#include "map/MapControls.h"

#include "map/WarehouseMap.h"
#include "widgets/KeyedToolBar.h"
#include "widgets/LineArray.h"
#include "widgets/PictureArray.h"
#include "widgets/Twips.h"

#include <QFrame>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QToolBar>

// The map covers the whole window in the window's own coordinates, under the toolbar and
// panels, as the pictures' stored positions expect.
void MapControls::buildMap(QWidget* screen)
{
    mapScene = new QGraphicsScene(screen);
    mapScene->setObjectName(QStringLiteral("mapScene"));
    // Every build and highlight moves or repaints most of the scene's thousand-odd items; keeping
    // a spatial index up to date costs more than looking items up one by one on a click.
    mapScene->setItemIndexMethod(QGraphicsScene::NoIndex);
    mapView = new QGraphicsView(mapScene, screen);
    mapView->setObjectName(QStringLiteral("mapView"));
    mapView->setFrameShape(QFrame::NoFrame);
    mapView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mapView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mapView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mapView->setRenderHint(QPainter::SmoothPixmapTransform, false);
    mapView->setFocusPolicy(Qt::StrongFocus);
    // A rebuild or a highlight changes hundreds of items; one bounding rectangle of the changes
    // is far cheaper to keep than a region of every changed item.
    mapView->setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);

    imgBookStand = new PictureArray(*mapScene, QStringLiteral("imgBookStand"), QSize(615, 270), screen);
    imglocation = new PictureArray(*mapScene, QStringLiteral("imglocation"), QSize(195, 165), screen);
    lnnFrameBookStand = new LineArray(*mapScene, QStringLiteral("lnnFrameBookStand"), QLine(), Qt::black, 1, screen);
    imgBookStandWath = new PictureArray(*mapScene, QStringLiteral("imgBookStandWath"), QSize(615, 270), screen);
    imglocationWath = new PictureArray(*mapScene, QStringLiteral("imglocationWath"), QSize(195, 165), screen);
    lnnFrameBookStandWath =
        new LineArray(*mapScene, QStringLiteral("lnnFrameBookStandWath"), QLine(), Qt::black, 1, screen);
}

void MapControls::buildCoolBar(QWidget* screen, int toolbarWidth)
{
    clbData = new QFrame(screen);
    clbData->setObjectName(QStringLiteral("clbData"));
    clbData->setFrameShape(QFrame::StyledPanel);
    clbData->setAutoFillBackground(true);
    clbData->setGeometry(twipsToPixels(QRect(0, 0, 12870, 390)));
    tlbCmd = textToolBar(clbData, QStringLiteral("tlbCmd"));
    tlbCmd->setGeometry(twipsToPixels(QRect(30, 30, toolbarWidth, 330)));
}

void MapControls::fitMap(const QWidget* screen)
{
    mapView->setGeometry(screen->rect());
    mapScene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(screen->size())));
    mapView->lower();
}

void MapControls::unloadMap(WarehouseMap& map)
{
    map.KillBookStand(*imgBookStand, *imglocation, *lnnFrameBookStand);
    map.KillBookStand(*imgBookStandWath, *imglocationWath, *lnnFrameBookStandWath);
}
