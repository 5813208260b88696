#pragma once

class frmMagCreate;

// The designer's one instance, made at its first use.
frmMagCreate* magCreateScreen();

// Registers the designer in the main window's warehouse menu.
void registerDesignerScreens();
