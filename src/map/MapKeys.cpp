#include "map/WarehouseMap.h"

#include "platform/BusyPointer.h"
#include "platform/ErrorBoxes.h"

void WarehouseMap::Form_KeyDown(int KeyCode, int Shift)
{
    constexpr int KeyW = 87;
    constexpr int AltAlone = 4;
    trappedKey(h.formName, QStringLiteral("Form_KeyDown"), [&] {
        if (KeyCode == KeyW && Shift == AltAlone && h.unloadScreen) h.unloadScreen();
    });
    SetMousePointer(false);
}
