// The warehouse screens' first openings against their reopenings: each run a new process makes
// the main window on a small warehouse and opens the view, the designer, the shifting and the
// barcode screens in turn, then closes and reopens each; beside them, the time to decode once
// the icons each screen's map shows. Run by hand: ./bench/opening_bench [runs]   (see
// bench/README.md)

#include "BenchFloor.h"
#include "BenchWarehouse.h"

#include "app/mdiZelvarina.h"
#include "map/MapWindow.h"
#include "services/RunValues.h"
#include "support/MapFixture.h"
#include "support/ShiftFixture.h"
#include "widgets/MsgBox.h"
#include "widgets/PictureArray.h"
#include "widgets/ProgramLook.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <array>
#include <cstdio>

namespace {

const std::array<const char*, 4> Screens{"mnuMagWatch", "mnuMagCreate", "mnuMagWatchShiftLoc", "mnuMagSurBarCodeLoc"};

double opened(mdiZelvarina& window, const char* item)
{
    return bench::timed([&] { window.findChild<QAction*>(item)->trigger(); });
}

// One run: for each screen its first opening, the median of its reopenings and the decode of
// its icons, in ms, on one line.
int child()
{
    ProgramLook::apply();
    QTemporaryDir icons;
    writeIcons(icons.path(), shiftfixture::iconNames());
    runValues().PathBitmapMagSur = icons.path();
    runValues().UserSign = 12;
    TestDatabase db;
    shiftfixture::seed(db.database());
    setMsgBoxHandler([](const QString&, int, const QString&) { return 1; });
    mdiZelvarina window;
    window.show();
    QCoreApplication::processEvents();
    std::array<double, 4> first{}, again{}, decode{};
    for (size_t s = 0; s < Screens.size(); ++s) {
        first[s] = opened(window, Screens[s]);
        QSet<QString> files;
        for (MapWindow* screen : window.findChildren<MapWindow*>())
            if (screen->isVisible() && window.mdiArea()->activeSubWindow() && window.mdiArea()->activeSubWindow()->widget() == screen)
                for (const PictureArray* array : {screen->imgBookStand, screen->imglocation})
                    for (int i = 1; i < array->Count(); ++i) files.insert((*array)[i].pictureFile());
        decode[s] = bench::Floor::decode(files);
    }
    for (size_t s = 0; s < Screens.size(); ++s) {
        QList<double> times;
        for (int i = 0; i < 5; ++i) {
            for (QMdiSubWindow* frame : window.mdiArea()->subWindowList()) frame->close();
            QCoreApplication::processEvents();
            times.append(opened(window, Screens[s]));
        }
        again[s] = bench::median(times);
    }
    for (size_t s = 0; s < Screens.size(); ++s) std::printf("%.3f %.3f %.3f ", first[s], again[s], decode[s]);
    std::printf("\n");
    return 0;
}

}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && QByteArray(argv[1]) == "--run") {
        QApplication app(argc, argv);
        return child();
    }
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 11;
    std::array<QList<double>, 4> first, again, decode;
    for (int r = 0; r < runs; ++r) {
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--run")});
        if (!run.waitForFinished(60000) || run.exitCode() != 0) {
            std::fprintf(stderr, "opening_bench: a run failed\n");
            return 1;
        }
        const QList<QByteArray> figures = run.readAllStandardOutput().simplified().split(' ');
        for (size_t s = 0; s < Screens.size() && qsizetype(3 * s + 2) < figures.size(); ++s) {
            first[s].append(figures[qsizetype(3 * s)].toDouble());
            again[s].append(figures[qsizetype(3 * s + 1)].toDouble());
            decode[s].append(figures[qsizetype(3 * s + 2)].toDouble());
        }
    }
    std::printf("screen openings (%s, median of %d runs; reopening: median of 5 in each run)\n",
                qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM")), runs);
    for (size_t s = 0; s < Screens.size(); ++s) {
        const double f = bench::median(first[s]), a = bench::median(again[s]), d = bench::median(decode[s]);
        std::printf("   %-22s first %7.2f ms  reopening %7.2f ms  its icons decoded %6.2f ms  first - reopening - icons "
                    "%+7.2f ms\n",
                    Screens[s], f, a, d, f - a - d);
    }
    return 0;
}
