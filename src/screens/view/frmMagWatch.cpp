#include "screens/view/frmMagWatch.h"

#include "app/RunValues.h"
#include "map/ScreenKeyPreview.h"
#include "map/clsMagWatch.h"
#include "platform/ErrorBoxes.h"
#include "platform/LineArray.h"
#include "platform/PictureArray.h"
#include "platform/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMdiSubWindow>
#include <QToolBar>

namespace {
const QString FormName = QStringLiteral("frmMagWatch");
}

frmMagWatch::frmMagWatch(QWidget* parent) : QWidget(parent)
{
    setObjectName(FormName);
    setWindowTitle(QStringLiteral("Podgląd magazynu"));
    resize(twipsToPixels(QSize(DesignWidth, DesignHeight)));
    createMap();
    createToolbar();

    mapHost.formName = FormName;
    mapHost.imgBookStand = imgBookStand;
    mapHost.imglocation = imglocation;
    mapHost.lnnFrameBookStand = lnnFrameBookStand;
    mapHost.imgBookStandWath = imgBookStandWath;
    mapHost.imglocationWath = imglocationWath;
    mapHost.lnnFrameBookStandWath = lnnFrameBookStandWath;
    mapHost.refreshBeforeRebuild = true;
    mapHost.statusPanelBeforeRebuild = false;
    mapHost.unloadScreen = [this] { Unload(); };

    new ScreenKeyPreview(this, [this](int keyCode, int shift) { Form_KeyDown(keyCode, shift); });
}

frmMagWatch::~frmMagWatch() = default;

// The map covers the whole window in the window's own coordinates, under the toolbar and
// panels, as the pictures' stored positions expect.
void frmMagWatch::createMap()
{
    mapScene = new QGraphicsScene(this);
    mapScene->setObjectName(QStringLiteral("mapScene"));
    mapView = new QGraphicsView(mapScene, this);
    mapView->setObjectName(QStringLiteral("mapView"));
    mapView->setFrameShape(QFrame::NoFrame);
    mapView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mapView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mapView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mapView->setRenderHint(QPainter::SmoothPixmapTransform, false);
    mapView->setFocusPolicy(Qt::StrongFocus);

    imgBookStand = new PictureArray(*mapScene, QStringLiteral("imgBookStand"), QSize(615, 270), this);
    imglocation = new PictureArray(*mapScene, QStringLiteral("imglocation"), QSize(195, 165), this);
    lnnFrameBookStand = new LineArray(*mapScene, QStringLiteral("lnnFrameBookStand"), QLine(), Qt::black, 1, this);
    imgBookStandWath = new PictureArray(*mapScene, QStringLiteral("imgBookStandWath"), QSize(615, 270), this);
    imglocationWath = new PictureArray(*mapScene, QStringLiteral("imglocationWath"), QSize(195, 165), this);
    lnnFrameBookStandWath = new LineArray(*mapScene, QStringLiteral("lnnFrameBookStandWath"), QLine(), Qt::black, 1, this);
}

QAction* frmMagWatch::addButton(const QString& key, const QString& caption)
{
    QAction* button = tlbCmd->addAction(caption);
    button->setObjectName(key);
    return button;
}

void frmMagWatch::createToolbar()
{
    clbData = new QFrame(this);
    clbData->setObjectName(QStringLiteral("clbData"));
    clbData->setFrameShape(QFrame::StyledPanel);
    clbData->setAutoFillBackground(true);
    clbData->setGeometry(twipsToPixels(QRect(0, 0, 12870, 390)));
    tlbCmd = new QToolBar(clbData);
    tlbCmd->setObjectName(QStringLiteral("tlbCmd"));
    tlbCmd->setGeometry(twipsToPixels(QRect(30, 30, 12750, 330)));
    tlbCmd->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addButton(QStringLiteral("key_Exit"), QStringLiteral("&Wyjście"));
    tlbCmd->addSeparator()->setObjectName(QStringLiteral("keySeparator"));
    addButton(QStringLiteral("key_ReBulid"), QStringLiteral("Odśwież magazyn"));
    addButton(QStringLiteral("key_AutoRebulid"), QStringLiteral("Auto odświeżanie "));
    addButton(QStringLiteral("key_LokkFor"), QStringLiteral("&Znajdź surowiec"));
    connect(tlbCmd, &QToolBar::actionTriggered, this, &frmMagWatch::tlbCmd_ButtonClick);
}

void frmMagWatch::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mapView->setGeometry(rect());
    mapScene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(size())));
    mapView->lower();
}

void frmMagWatch::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (loaded) return;
    loaded = true;
    // The map needs the whole main-window area.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->showMaximized();
    Form_Load();
}

void frmMagWatch::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    // Closing unloads the window's controls: the map's pictures and lines go with it.
    map.KillBookStand(*imgBookStand, *imglocation, *lnnFrameBookStand);
    map.KillBookStand(*imgBookStandWath, *imglocationWath, *lnnFrameBookStandWath);
    loaded = false;
    event->accept();
}

void frmMagWatch::Form_Load()
{
    trapped(FormName, QStringLiteral("Form_Load"), [&] {
        mapService = std::make_unique<clsMagWatch>();
        mapHost.mapService = mapService.get();
        mapHost.screenService = mapService.get();
        ApplicationCode = QStringLiteral("Z");
        mapHost.layout = MapLayout{615, 270, 165, 195, 50, 5, 20};
        mapHost.IconFolder = IconFolder();

        map.KillBookStand(*imgBookStand, *imglocation, *lnnFrameBookStand);
        bool built = false;
        map.WathStore(true, built);
        if (built) map.ChangeIconLocation(*imglocation);
    });
    mapView->setFocus();
}

void frmMagWatch::Form_Unload()
{
}

void frmMagWatch::Form_KeyDown(int KeyCode, int Shift)
{
    map.Form_KeyDown(KeyCode, Shift);
}

void frmMagWatch::Unload()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void frmMagWatch::ChangeIconOnLocation(const QString& strItemCode, qint16 intGroupSur)
{
    map.ChangeIconOnLocation(strItemCode, intGroupSur);
}

void frmMagWatch::tlbCmd_ButtonClick(QAction* Button)
{
    const QString key = Button ? Button->objectName() : QString();
    if (key == QLatin1String("key_Exit"))
        Unload();
    else if (key == QLatin1String("key_ReBulid"))
        map.RebulidMag();
}
