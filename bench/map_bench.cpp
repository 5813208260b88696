// The map's cost on synthetic warehouses against its floor: the same SQL run directly through
// the SQLite C API on the same file, plus one decode of each distinct icon where the icon cache
// is empty. For each size: a first open (new connection, cold icon cache), a warm open, a
// rebuild, a highlight, their round trips as a SQL Server would count them, resident memory over
// many rebuilds; then the warm open and the rebuild over the wire, through FreeTDS to the TDS
// endpoint, with 0, 1 and 5 ms added per round trip, with their client CPU and the floor of the
// wire (the same requests sent raw).
// Run by hand: ./bench/map_bench [rebuilds] [sizes...]   (see bench/README.md)

#include "BenchFloor.h"
#include "BenchWarehouse.h"
#include "BenchWire.h"

#include "data/Session.h"
#include "map/MapControls.h"
#include "map/MapHost.h"
#include "map/WarehouseMap.h"
#include "platform/MemoryTuning.h"
#include "services/clsMagWatch.h"
#include "support/TestDatabase.h"
#include "widgets/LineArray.h"
#include "widgets/MsgBox.h"
#include "widgets/PictureArray.h"
#include "widgets/PictureCache.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <map>

namespace {

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

QSet<QString> shownFiles(const PictureArray& stands, const PictureArray& locations)
{
    QSet<QString> files;
    for (const PictureArray* array : {&stands, &locations})
        for (int i = 1; i < array->Count(); ++i) files.insert((*array)[i].pictureFile());
    return files;
}

// The map as a screen carries it: its scene, view and arrays built by MapControls.
struct Map {
    QWidget screen;
    MapControls controls;
    clsMagWatch service;
    MapHost host;
    std::unique_ptr<WarehouseMap> map;

    explicit Map(const QString& icons)
    {
        screen.resize(1600, 1000);
        controls.buildMap(&screen);
        controls.fitMap(&screen);
        host.formName = QStringLiteral("frmMagWatch");
        host.controls = &controls;
        host.IconFolder = icons;
        host.mapService = &service;
        host.listService = &service;
        host.refreshBeforeRebuild = true;
        map = std::make_unique<WarehouseMap>(host);
    }
    PictureArray& stands() { return *controls.imgBookStand; }
    PictureArray& locations() { return *controls.imglocation; }
    // What a screen's load does after creating its service.
    void open()
    {
        map->KillBookStand(stands(), locations(), *controls.lnnFrameBookStand);
        bool built = false;
        map->WathStore(true, built);
        if (built) map->ChangeIconLocation(locations());
    }
};

struct Figure {
    double ms = 0;
    int trips = 0;
};

// Floors of both kinds for one figure (bench::Floor::Reads).
struct Floors {
    double together = 0;
    double oneByOne = 0;
};

void line(const char* what, const Figure& figure, Floors floor)
{
    std::printf("   %-26s %8.2f ms  %5.2fx floor (%5.2fx one by one)  round trips %4d\n", what, figure.ms,
                figure.ms / floor.together, figure.ms / floor.oneByOne, figure.trips);
}

void run(int locations, int rebuilds)
{
    TestDatabase db;
    QTemporaryDir icons;
    const int stands = bench::seedWarehouse(db.database(), locations);
    bench::writeIcons(icons.path(), stands / 9 + 1);
    Map map(icons.path());

    int boxes = 0;
    const MsgBoxHandler previous = setMsgBoxHandler([&](const QString&, int, const QString&) { ++boxes; return 1; });
    const int runs = locations >= 3000 ? 9 : 21;

    // Once untimed: the names stored, the fill icons decoded, what each pass shows known.
    bench::CountingConnection counter(db.connection());
    Session::setConnection(&counter);
    map.open();
    QCoreApplication::processEvents();
    const bool writeBack = boxes == 0;
    const QSet<QString> openIcons = shownFiles(map.stands(), map.locations())
                                    + QSet<QString>{map.map->iconPath(QStringLiteral("x.ico"))};
    const auto highlightM3 = [&] { map.map->ChangeIconOnLocation(QStringLiteral("M3"), 0); };
    highlightM3();
    QCoreApplication::processEvents();
    bench::Floor floor(db.database().path());
    bench::Floor oneByOne(db.database().path(), bench::Floor::Reads::OneByOne);

    // Round by round, each figure and its floor one after the other, so a machine busy with
    // something else slows both alike.
    Figure first, warm, rebuild, highlightPlain, highlight;
    QList<double> firstTimes, warmTimes, rebuildTimes, plainTimes, againTimes;
    QList<double> firstFloors, openFloors, refreshFloors, highlightFloors;
    QList<double> firstFloorsOneByOne, openFloorsOneByOne, refreshFloorsOneByOne, highlightFloorsOneByOne;
    const auto measure = [&](Figure& figure, QList<double>& times, const std::function<void()>& body) {
        counter.trips = 0;
        times.append(bench::timed(body));
        figure.trips = counter.trips;
    };
    for (int i = 0; i < runs; ++i) {
        // First open: a screen opening on a connection that has not run the map's texts yet,
        // with no icon decoded.
        {
            std::unique_ptr<EmbeddedConnection> fresh = db.openAnother();
            bench::CountingConnection freshCounter(*fresh);
            Session::setConnection(&freshCounter);
            PictureCache::clear();
            firstTimes.append(bench::timed([&] { map.open(); }));
            first.trips = freshCounter.trips;
            Session::setConnection(&counter);
        }
        highlightM3();  // the fill icons decoded again, untimed
        QCoreApplication::processEvents();
        measure(warm, warmTimes, [&] { map.open(); });
        measure(rebuild, rebuildTimes, [&] { map.map->RebulidMag(); });
        // From the plain map every location and stand icon changes; a highlight after a
        // highlight (the next search) changes only what differs.
        map.map->ChangeIconLocation(map.locations());
        map.map->ChangeIconStand(map.stands());
        QCoreApplication::processEvents();
        measure(highlightPlain, plainTimes, highlightM3);
        measure(highlight, againTimes, highlightM3);
        firstFloors.append(floor.open(writeBack, true) + bench::Floor::decode(openIcons));
        openFloors.append(floor.open(writeBack, false));
        refreshFloors.append(floor.refresh());
        highlightFloors.append(floor.highlight());
        firstFloorsOneByOne.append(oneByOne.open(writeBack, true) + bench::Floor::decode(openIcons));
        openFloorsOneByOne.append(oneByOne.open(writeBack, false));
        refreshFloorsOneByOne.append(oneByOne.refresh());
        highlightFloorsOneByOne.append(oneByOne.highlight());
    }
    first.ms = bench::median(firstTimes);
    warm.ms = bench::median(warmTimes);
    rebuild.ms = bench::median(rebuildTimes);
    highlightPlain.ms = bench::median(plainTimes);
    highlight.ms = bench::median(againTimes);
    const Floors firstFloor{bench::median(firstFloors), bench::median(firstFloorsOneByOne)};
    const Floors openFloor{bench::median(openFloors), bench::median(openFloorsOneByOne)};
    const Floors rebuildFloor{openFloor.together + bench::median(refreshFloors),
                              openFloor.oneByOne + bench::median(refreshFloorsOneByOne)};
    const Floors highlightFloor{bench::median(highlightFloors), bench::median(highlightFloorsOneByOne)};
    const double decodeFloor = bench::Floor::decode(openIcons);

    map.map->RebulidMag();
    QCoreApplication::processEvents();
    const long before = residentKiB();
    for (int i = 1; i <= rebuilds; ++i) {
        map.map->RebulidMag();
        QCoreApplication::processEvents();
    }
    const long after = residentKiB();
    setMsgBoxHandler(previous);
    Session::setConnection(&db.connection());

    std::printf("%5d locations %4d stands%s\n", map.locations().Count() - 1, stands,
                writeBack ? "" : "  (names too long to write back: write-back off)");
    std::printf("   floor: first open %.2f ms (icons %.2f ms, %lld files), warm open %.2f ms, rebuild %.2f ms, "
                "highlight %.2f ms\n",
                firstFloor.together, decodeFloor, qint64(openIcons.size()), openFloor.together, rebuildFloor.together,
                highlightFloor.together);
    std::printf("   floor one by one: first open %.2f ms, warm open %.2f ms, rebuild %.2f ms, highlight %.2f ms\n",
                firstFloor.oneByOne, openFloor.oneByOne, rebuildFloor.oneByOne, highlightFloor.oneByOne);
    line("first open (cold icons)", first, firstFloor);
    line("warm open", warm, openFloor);
    line("rebuild (RebulidMag)", rebuild, rebuildFloor);
    line("highlight (plain map)", highlightPlain, highlightFloor);
    line("highlight (again)", highlight, highlightFloor);
    std::printf("   resident memory over %d rebuilds: %+ld KiB (%ld -> %ld KiB)\n", rebuilds, after - before, before,
                after);
    std::fflush(stdout);
}

// The same map through the ODBC back end and FreeTDS to the TDS endpoint on loopback, with 0, 1
// and 5 ms added per round trip: the time of a warm open and of a rebuild, the client's CPU time,
// and the round trips and bytes of each as the endpoint counted them; beside each its floor, the
// same requests sent raw and their replies read and not used.
void runWire(int locations)
{
    TestDatabase db;
    QTemporaryDir icons;
    const int stands = bench::seedWarehouse(db.database(), locations);
    bench::writeIcons(icons.path(), stands / 9 + 1);
    Map map(icons.path());
    const MsgBoxHandler previous = setMsgBoxHandler([](const QString&, int, const QString&) { return 1; });
    const int runs = locations >= 3000 ? 9 : 21;
    enum Pass { Untimed, Open, Rebuild };

    std::printf("%5d locations over the wire (ODBC, FreeTDS, the TDS endpoint on loopback; counted by the endpoint; "
                "floor: the same requests sent raw)\n",
                locations);
    // What the client sends, kept once: names stored and parameter lists read first, as every
    // later pass finds them.
    bench::Recording recording;
    {
        bench::Wire wire(db.folder(), db.name(), 0, true);
        Session::setConnection(wire.connection.get());
        map.open();
        map.map->RebulidMag();
        QCoreApplication::processEvents();
        for (int i = 0; i < runs; ++i) {
            wire.pass(Open);
            map.open();
            QCoreApplication::processEvents();
            wire.pass(Rebuild);
            map.map->RebulidMag();
            QCoreApplication::processEvents();
        }
        wire.pass(Untimed);
        Session::setConnection(&db.connection());
        recording = wire.finish();
    }
    double rebuildWithout = 0;
    for (int latency : {0, 1, 5}) {
        bench::Wire wire(db.folder(), db.name(), latency);
        Session::setConnection(wire.connection.get());
        map.open();
        map.map->RebulidMag();
        QCoreApplication::processEvents();
        bench::Counted open, rebuild;
        for (int i = 0; i < runs; ++i) {
            wire.measure(open, [&] { map.open(); });
            wire.measure(rebuild, [&] { map.map->RebulidMag(); });
        }
        Session::setConnection(&db.connection());
        std::map<int, bench::Counted> floor = wire.replay(recording);
        const auto ratio = [](const bench::Counted& counted, const bench::Counted& floor) {
            return QString::asprintf(" (%5.2fx floor)", bench::median(counted.times) / bench::median(floor.times)).toLatin1();
        };
        open.print(latency, "warm open", ratio(open, floor[Open]).constData());
        floor[Open].print(latency, "  its floor", "               ");
        rebuild.print(latency, "rebuild", ratio(rebuild, floor[Rebuild]).constData());
        floor[Rebuild].print(latency, "  its floor", "               ");
        if (latency == 0) rebuildWithout = bench::median(rebuild.times);
        else
            std::printf("   %d ms a trip: the rebuild takes %.2fx its time without\n", latency,
                        bench::median(rebuild.times) / rebuildWithout);
    }
    setMsgBoxHandler(previous);
    std::fflush(stdout);
}

}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    keepFreedMemoryForReuse();  // as the program does
    QApplication app(argc, argv);
    const int rebuilds = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    QList<int> sizes;
    for (int i = 2; i < argc; ++i) sizes.append(QByteArray(argv[i]).toInt());
    if (sizes.isEmpty()) sizes = {60, 252, 756, 3000};
    for (int locations : sizes) run(locations, rebuilds);
    for (int locations : sizes) runWire(locations);
    return 0;
}
