#include "app/clsError.h"
#include "platform/GuardedApplication.h"

#include <QMainWindow>

int main(int argc, char* argv[])
{
    GuardedApplication app(argc, argv);
    startErrorReporter();  // exists from the start, so a screen without a connection shows boxes
    QMainWindow window;
    window.show();
    return app.exec();
}
