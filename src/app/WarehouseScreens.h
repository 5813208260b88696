#pragma once

#include <QtGlobal>
#include <functional>

class QWidget;

// The four screens of the warehouse menu. Their libraries sit above this one, so each
// registers itself here (from main) and the main window opens whatever is registered; an
// entry with nothing registered opens nothing.
enum class WarehouseScreen { MagWatch, MagCreate, MagWatchShiftLoc, MagSurBarCodeLoc };

struct WarehouseScreenHook {
    // The screen's one instance, created at its first use; the main window shows it as a
    // child window and keeps it for the whole run.
    std::function<QWidget*()> instance;
    // Receives the main window's Top and Left in twips before the screen is shown (TopStand,
    // LeftStand); left empty for the designer, which takes no position.
    std::function<void(qint32 top, qint32 left)> setPosition;
};

void registerWarehouseScreen(WarehouseScreen screen, WarehouseScreenHook hook);
// The registered hook, or nullptr.
const WarehouseScreenHook* warehouseScreen(WarehouseScreen screen);
