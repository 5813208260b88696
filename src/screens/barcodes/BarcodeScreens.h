#pragma once

class frmMagWatchBarCodeLoc;

// The location barcode screen's one instance, created at its first use.
frmMagWatchBarCodeLoc* magWatchBarCodeLocScreen();

// Tells the main window's warehouse menu how to open the barcode screen.
void registerBarcodeScreens();
