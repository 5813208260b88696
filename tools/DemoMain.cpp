#include "DemoBuilder.h"

#include <QCoreApplication>
#include <cstdio>

// orlavik_demo_builder <folder>: builds the demo database, connection file, icons and
// language files in <folder>.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    std::fprintf(stderr, "orlavik_demo_builder: the embedded database is not built yet\n");
    return 1;
}
