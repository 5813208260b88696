#include "screens/view/ViewScreens.h"

#include "app/WarehouseScreens.h"
#include "screens/view/frmMagWatch.h"

#include <QPointer>

frmMagWatch* magWatchScreen()
{
    static QPointer<frmMagWatch> screen;
    if (!screen) screen = new frmMagWatch;
    return screen;
}

void registerViewScreens()
{
    registerWarehouseScreen(WarehouseScreen::MagWatch,
                            {[] { return static_cast<QWidget*>(magWatchScreen()); },
                             [](qint32 top, qint32 left) {
                                 magWatchScreen()->setTopStand(top);
                                 magWatchScreen()->setLeftStand(left);
                             }});
}
