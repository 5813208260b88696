#include "DemoBuilder.h"

void buildWarehouseDemo(DemoContext&)
{
}
