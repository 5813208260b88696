#include "suitedb/engine/SuiteCatalog.h"

void registerCoreObjects(SuiteCatalog&)
{
}
