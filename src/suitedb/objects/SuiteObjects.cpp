#include "suitedb/objects/SuiteObjects.h"

const SuiteCatalog& suiteObjects()
{
    static const SuiteCatalog catalog = [] {
        SuiteCatalog c;
        registerShellObjects(c);
        registerErpObjects(c);
        registerMapObjects(c);
        registerViewObjects(c);
        registerPackageObjects(c);
        registerBarcodeObjects(c);
        registerNumberingObjects(c);
        registerLabelObjects(c);
        registerStockObjects(c);
        registerShiftObjects(c);
        registerDesignerObjects(c);
        return c;
    }();
    return catalog;
}
