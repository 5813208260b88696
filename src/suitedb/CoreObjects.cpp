#include "suitedb/SuiteCatalog.h"

void registerCoreObjects(SuiteCatalog&)
{
}
