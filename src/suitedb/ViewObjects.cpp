#include "suitedb/SuiteCatalog.h"

void registerViewObjects(SuiteCatalog&)
{
}
