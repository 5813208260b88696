#include "suitedb/SuiteCatalog.h"

void registerShellObjects(SuiteCatalog&)
{
}
