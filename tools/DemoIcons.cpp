#include "DemoBuilder.h"

void buildIconSet(DemoContext&)
{
}
