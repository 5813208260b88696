#include "suitedb/SuiteCatalog.h"

void registerMapObjects(SuiteCatalog&)
{
}
