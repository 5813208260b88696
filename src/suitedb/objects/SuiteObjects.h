#pragma once

#include "suitedb/engine/SuiteCatalog.h"

// The suite's tables, views, procedures and functions, every subsystem's, built once.
const SuiteCatalog& suiteObjects();

// The subsystems' registrations (one file each).
void registerShellObjects(SuiteCatalog& catalog);
void registerMapObjects(SuiteCatalog& catalog);
void registerViewObjects(SuiteCatalog& catalog);
// The package table that shifting, barcodes and the stock services share.
void registerPackageObjects(SuiteCatalog& catalog);
void registerBarcodeObjects(SuiteCatalog& catalog);
void registerErpObjects(SuiteCatalog& catalog);
void registerNumberingObjects(SuiteCatalog& catalog);
void registerLabelObjects(SuiteCatalog& catalog);
void registerStockObjects(SuiteCatalog& catalog);
void registerShiftObjects(SuiteCatalog& catalog);
void registerDesignerObjects(SuiteCatalog& catalog);
