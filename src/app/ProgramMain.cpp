#include "app/ProgramMain.h"

#include "app/CommandLine.h"
#include "app/mdiZelvarina.h"
#include "data/UserAction.h"
#include "platform/MemoryTuning.h"
#include "widgets/GuardedApplication.h"
#include "widgets/ProgramLook.h"
#include "widgets/QtTranslation.h"
#include "widgets/clsError.h"

int runProgram(int argc, char* argv[], const std::function<void(mdiZelvarina&)>& shown)
{
    // Read before Qt takes the options it knows out of argv.
    setCommandLine(joinArguments(argc, argv));
    keepFreedMemoryForReuse();
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orlavik"));
    ProgramLook::apply();  // the windows' widths hold their captions in this font and style
    LoadQtPolishTranslation();  // without the file Qt's own texts stay English
    startErrorReporter();  // exists from the start, so a screen without a connection shows boxes

    mdiZelvarina window;
    {
        const UserAction startUp;
        window.MDIForm_Load();
    }
    window.show();
    if (shown) shown(window);
    return app.exec();
}
