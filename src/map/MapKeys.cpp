#include "map/WarehouseMap.h"

#include "widgets/BusyPointer.h"
#include "widgets/ErrorBoxes.h"

bool WarehouseMap::isUnloadKey(int KeyCode, int Shift)
{
    constexpr int KeyW = 87;
    constexpr int AltAlone = 4;
    return KeyCode == KeyW && Shift == AltAlone;
}

void WarehouseMap::Form_KeyDown(int KeyCode, int Shift)
{
    trappedKey(h.formName, QStringLiteral("Form_KeyDown"), [&] {
        if (isUnloadKey(KeyCode, Shift) && h.unloadScreen) h.unloadScreen();
    });
    SetMousePointer(false);
}
