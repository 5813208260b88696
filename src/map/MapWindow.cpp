#include "map/MapWindow.h"

#include "map/ScreenKeyPreview.h"
#include "services/RunValues.h"
#include "services/clsMagWatch.h"
#include "widgets/Twips.h"
#include "widgets/WindowLifecycle.h"

#include <QToolBar>

MapWindow::MapWindow(const MapWindowOptions& options, QWidget* parent)
    : QWidget(parent), options(options), designSize(twipsToPixels(options.designTwips))
{
    setObjectName(options.formName);
    setWindowTitle(options.caption);
    resize(designSize);
    buildMap(this);
    buildCoolBar(this, options.toolbarTwips);
    connect(tlbCmd, &QToolBar::actionTriggered, this, [this](QAction* button) { tlbCmd_ButtonClick(button); });

    mapHost.formName = options.formName;
    mapHost.controls = this;
    mapHost.refreshBeforeRebuild = options.refreshBeforeRebuild;
    mapHost.unloadScreen = [this] { Unload(); };

    new WindowLifecycle(this, WindowLifecycle::UnloadOn::Close, [this] { Form_Load(); }, [this] {
        Form_Unload();
        stopTimers();
        unloadMap(map);
    });
    new ScreenKeyPreview(this, [this](int keyCode, int shift) { Form_KeyDown(keyCode, shift); },
                         &WarehouseMap::isUnloadKey);
}

MapWindow::~MapWindow() = default;

void MapWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitMap(this);
}

void MapWindow::Form_KeyDown(int KeyCode, int Shift)
{
    map.Form_KeyDown(KeyCode, Shift);
}

void MapWindow::Unload()
{
    WindowLifecycle::close(this);
}

void MapWindow::createMapServices(MapLocationService* ownService)
{
    mapService = std::make_unique<clsMagWatch>();
    mapHost.mapService = mapService.get();
    mapHost.listService = ownService ? ownService : mapService.get();
    mapHost.layout = MapLayout{615, 270, 165, 195, 50, 5, 20};
    mapHost.IconFolder = IconFolder();
}
