#include "DemoBuilder.h"

void buildShellDemo(DemoContext&)
{
}
