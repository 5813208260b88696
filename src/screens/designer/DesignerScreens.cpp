#include "screens/designer/DesignerScreens.h"

#include "app/WarehouseScreens.h"
#include "screens/designer/frmMagCreate.h"

#include <QPointer>

frmMagCreate* magCreateScreen()
{
    static QPointer<frmMagCreate> screen;
    if (!screen) screen = new frmMagCreate;
    return screen;
}

void registerDesignerScreens()
{
    registerWarehouseScreen(WarehouseScreen::MagCreate, {[] { return static_cast<QWidget*>(magCreateScreen()); }, {}});
}
