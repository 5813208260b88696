// The barcode lookup on the map ("&Szukaj" of the barcode screen: the map rebuilt, then every
// other location given its fill icon from its own fill query) on synthetic warehouses, against
// its floor: the same statements prepared once and run straight through the SQLite C API on the
// same file. Then the same lookup over the wire, through FreeTDS to the TDS endpoint, with 0, 1
// and 5 ms added per round trip, with its client CPU and the floor of the wire (the same requests
// sent raw).
// Run by hand: ./bench/lookup_bench [sizes...]   (see bench/README.md)

#include "BenchFloor.h"
#include "BenchWarehouse.h"
#include "BenchWire.h"

#include "data/Session.h"
#include "platform/MemoryTuning.h"
#include "screens/barcodes/BarCodeLookForPanel.h"
#include "screens/barcodes/frmMagWatchBarCodeLoc.h"
#include "services/RunValues.h"
#include "suitedb/engine/TsqlFront.h"
#include "support/TestDatabase.h"
#include "widgets/KeyedToolBar.h"
#include "widgets/MsgBox.h"
#include "widgets/PictureArray.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolBar>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

const QString BarCode = QStringLiteral("26000001");

// The barcode screen with the package found: what "&Szukaj" then marks. The screen is loaded
// (shown) and then hidden, so that, as in map_bench, the map's work is timed without painting.
std::unique_ptr<frmMagWatchBarCodeLoc> openScreen()
{
    auto screen = std::make_unique<frmMagWatchBarCodeLoc>();
    screen->resize(1600, 1000);
    screen->show();
    QCoreApplication::processEvents();
    screen->hide();
    buttonOf(screen->tlbCmd, QStringLiteral("key_LokkForBarCode"))->trigger();
    screen->frmLookForSurBarCode->txtBarCodeLookFor->setText(BarCode);
    buttonOf(screen->frmLookForSurBarCode->tlbLookForBarCode, QStringLiteral("key_Akcept"))->trigger();
    QCoreApplication::processEvents();
    return screen;
}

// Every location of the warehouse but the found one: what the lookup asks the fill of.
QList<std::array<int, 4>> otherLocations(int stands)
{
    QList<std::array<int, 4>> addresses;
    for (int i = 0; i < stands; ++i)
        for (int shelf = 1; shelf <= 4; ++shelf)
            for (int location = 1; location <= 3; ++location)
                if (i || shelf > 1 || location > 1) addresses.append({i / 9 + 1, i % 9 + 1, shelf, location});
    return addresses;
}

struct Result {
    double ms = 0;
    double floorMs = 0;
    double oneByOneMs = 0;
};

Result run(int locations)
{
    TestDatabase db;
    QTemporaryDir icons;
    const int stands = bench::seedWarehouse(db.database(), locations);
    bench::writeIcons(icons.path(), stands / 9 + 1);
    // The package lies on the first location, which holds its material.
    db.database().run(QStringLiteral(
        "INSERT INTO Zelv_Mag_BarCode_Sur_Zelvarina (BarCode, ItemCode, Quantity, PlaceStatus, Rank, Stand, Shelf, "
        "Location, Active, YearCode, LineNum, NumberCode) VALUES (?, 'M2', 5, 'L', 1, 1, 1, 1, 'Y', 2026, 1, 1)"),
                      {BarCode});
    runValues().PathBitmapMagSur = icons.path();
    int boxes = 0;
    const MsgBoxHandler previous = setMsgBoxHandler([&](const QString&, int, const QString&) { ++boxes; return 1; });

    bench::CountingConnection counter(db.connection());
    Session::setConnection(&counter);
    auto screen = openScreen();
    screen->frmLookForSurBarCode->LookForBarCodeLocation();  // names stored, icons decoded, parameter lists read
    QCoreApplication::processEvents();
    const bool writeBack = boxes == 0;
    bench::Floor floor(db.database().path());
    bench::Floor oneByOne(db.database().path(), bench::Floor::Reads::OneByOne);
    const QList<std::array<int, 4>> asked = otherLocations(stands);

    const int runs = locations >= 3000 ? 9 : 21;
    QList<double> times, floors, floorsOneByOne;
    int trips = 0;
    const quint64 translatedBefore = TsqlTranslations::shared().translatedCount();
    for (int i = 0; i < runs; ++i) {
        counter.trips = 0;
        times.append(bench::timed([&] { screen->frmLookForSurBarCode->LookForBarCodeLocation(); }));
        trips = counter.trips;
        floors.append(floor.open(writeBack, false) + floor.locationPercents(asked));
        floorsOneByOne.append(oneByOne.open(writeBack, false) + oneByOne.locationPercents(asked));
    }
    Result result{bench::median(times), bench::median(floors), bench::median(floorsOneByOne)};
    std::printf("%5d locations %4d stands%s\n", screen->imglocation->Count() - 1, stands,
                writeBack ? "" : "  (names too long to write back: write-back off)");
    std::printf("   lookup %8.2f ms  floor %8.2f ms  %5.2fx floor  (one by one %8.2f ms, %5.2fx)  round trips %4d  "
                "texts translated afresh %llu\n",
                result.ms, result.floorMs, result.ms / result.floorMs, result.oneByOneMs, result.ms / result.oneByOneMs,
                trips,
                static_cast<unsigned long long>(TsqlTranslations::shared().translatedCount() - translatedBefore));

    // Over the wire, each latency on an endpoint of its own, beside the floor: what the client
    // sent (kept once, without delay) sent again raw, the replies read and not used.
    enum Pass { Untimed, Lookup };
    bench::Recording recording;
    {
        bench::Wire wire(db.folder(), db.name(), 0, true);
        Session::setConnection(wire.connection.get());
        screen.reset();
        screen = openScreen();
        screen->frmLookForSurBarCode->LookForBarCodeLocation();
        QCoreApplication::processEvents();
        for (int i = 0; i < runs; ++i) {
            wire.pass(Lookup);
            screen->frmLookForSurBarCode->LookForBarCodeLocation();
            QCoreApplication::processEvents();
        }
        wire.pass(Untimed);
        screen.reset();
        Session::setConnection(&db.connection());
        recording = wire.finish();
    }
    double without = 0;
    for (int latency : {0, 1, 5}) {
        bench::Wire wire(db.folder(), db.name(), latency);
        Session::setConnection(wire.connection.get());
        screen = openScreen();
        screen->frmLookForSurBarCode->LookForBarCodeLocation();
        QCoreApplication::processEvents();
        bench::Counted counted;
        for (int i = 0; i < runs; ++i)
            wire.measure(counted, [&] { screen->frmLookForSurBarCode->LookForBarCodeLocation(); });
        screen.reset();
        Session::setConnection(&db.connection());
        std::map<int, bench::Counted> floor = wire.replay(recording);
        const double ms = bench::median(counted.times);
        if (latency == 0) without = ms;
        counted.print(latency, "lookup",
                      QString::asprintf(" (%5.2fx without, %5.2fx floor)", ms / without,
                                           ms / bench::median(floor[Lookup].times))
                          .toLatin1()
                          .constData());
        floor[Lookup].print(latency, "  its floor", "                                 ");
    }
    Session::setConnection(&db.connection());
    setMsgBoxHandler(previous);
    std::fflush(stdout);
    return result;
}

}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    keepFreedMemoryForReuse();  // as the program does
    QApplication app(argc, argv);
    QList<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.append(QByteArray(argv[i]).toInt());
    if (sizes.isEmpty()) sizes = {252, 756, 3000};
    QHash<int, Result> results;
    for (int locations : sizes) results.insert(locations, run(locations));
    if (results.contains(756) && results.contains(3000))
        std::printf("growth 756 -> 3000 locations: lookup %.2fx, floor %.2fx (locations %.2fx)\n",
                    results[3000].ms / results[756].ms, results[3000].floorMs / results[756].floorMs, 3000.0 / 756);
    return 0;
}
