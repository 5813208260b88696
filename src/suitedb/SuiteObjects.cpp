#include "suitedb/SuiteCatalog.h"

const SuiteCatalog& SuiteCatalog::instance()
{
    static const SuiteCatalog catalog = [] {
        SuiteCatalog c;
        registerCoreObjects(c);
        registerShellObjects(c);
        registerMapObjects(c);
        registerViewObjects(c);
        registerPackageObjects(c);
        registerBarcodeObjects(c);
        return c;
    }();
    return catalog;
}
