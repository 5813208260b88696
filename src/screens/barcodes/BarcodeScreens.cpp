#include "screens/barcodes/BarcodeScreens.h"

#include "app/WarehouseScreens.h"
#include "screens/barcodes/frmMagWatchBarCodeLoc.h"

#include <QPointer>

frmMagWatchBarCodeLoc* magWatchBarCodeLocScreen()
{
    static QPointer<frmMagWatchBarCodeLoc> screen;
    if (!screen) screen = new frmMagWatchBarCodeLoc;
    return screen;
}

void registerBarcodeScreens()
{
    registerWarehouseScreen(WarehouseScreen::MagSurBarCodeLoc,
                            {[] { return static_cast<QWidget*>(magWatchBarCodeLocScreen()); },
                             [](qint32 top, qint32 left) {
                                 magWatchBarCodeLocScreen()->setTopStand(top);
                                 magWatchBarCodeLocScreen()->setLeftStand(left);
                             }});
}
