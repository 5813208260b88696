#pragma once

class frmMagWatchShiftLoc;

// The shifting screen's one instance, created at its first use.
frmMagWatchShiftLoc* magWatchShiftLocScreen();
// Registers the shifting screen with the main window's warehouse menu.
void registerShiftScreens();
