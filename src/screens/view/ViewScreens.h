#pragma once

class frmMagWatch;

// The warehouse view's one instance, created at its first use.
frmMagWatch* magWatchScreen();

// Tells the main window's warehouse menu how to open the view.
void registerViewScreens();
