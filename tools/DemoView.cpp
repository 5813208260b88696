#include "DemoBuilder.h"

void buildViewDemo(DemoContext&)
{
}
