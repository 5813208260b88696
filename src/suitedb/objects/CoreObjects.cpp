#include "suitedb/objects/SuiteObjects.h"

void registerCoreObjects(SuiteCatalog&)
{
}
