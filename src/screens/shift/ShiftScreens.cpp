#include "screens/shift/ShiftScreens.h"

#include "app/WarehouseScreens.h"
#include "screens/shift/frmMagWatchShiftLoc.h"

#include <QPointer>

frmMagWatchShiftLoc* magWatchShiftLocScreen()
{
    static QPointer<frmMagWatchShiftLoc> screen;
    if (!screen) screen = new frmMagWatchShiftLoc;
    return screen;
}

void registerShiftScreens()
{
    registerWarehouseScreen(WarehouseScreen::MagWatchShiftLoc,
                            {[] { return static_cast<QWidget*>(magWatchShiftLocScreen()); },
                             [](qint32 top, qint32 left) {
                                 magWatchShiftLocScreen()->setTopStand(top);
                                 magWatchShiftLocScreen()->setLeftStand(left);
                             }});
}
