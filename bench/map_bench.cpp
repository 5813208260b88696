// The map's cost on synthetic warehouses: a build with its icons (the load path), a rebuild,
// and a material highlight; their median time, their database round trips, and the resident
// memory over many rebuilds. Run by hand: ./bench/map_bench [rebuilds]

#include "data/Session.h"
#include "map/WarehouseMap.h"
#include "map/clsMagWatch.h"
#include "platform/LineArray.h"
#include "platform/MsgBox.h"
#include "platform/PictureArray.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Counts what goes to the database: one open, parameter fetch or procedure call is one trip.
class CountingConnection : public Connection {
public:
    explicit CountingConnection(Connection& inner) : inner(inner) {}
    RecordSet open(const QString& text) override { ++trips; return inner.open(text); }
    QList<ParameterInfo> parameters(const QString& procedure) override { ++trips; return inner.parameters(procedure); }
    ProcedureResult execute(const QString& procedure, const ProcedureInputs& inputs) override
    {
        ++trips;
        return inner.execute(procedure, inputs);
    }
    int trips = 0;

private:
    Connection& inner;
};

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

void writeIcons(const QString& folder, int rows)
{
    QImage image(13, 11, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QStringList names{"x.ico", "xx.ico", "xxx.ico", "Reg.ico"};
    for (const char* code : {"LA", "LB", "LC"}) {
        const QString c = QString::fromLatin1(code);
        names << c + "_R_Err.ico" << c + "_M_00.ico" << c + "_G_100.ico";
        for (int p = 0; p < 100; ++p) names << c + QStringLiteral("_G_%1.ico").arg(p, 2, 10, QLatin1Char('0'));
    }
    for (int r = 1; r <= rows; ++r)
        for (int s = 0; s < 100; ++s) names << QStringLiteral("RR%1_S_%2.ico").arg(r).arg(s, 2, 10, QLatin1Char('0'));
    for (const QString& name : names) image.save(folder + "/" + name, "ICO");
}

// Full stands (four shelves of three) in rows of nine, each location named as a build names it,
// holding one of ten items at a fill that walks 0..100.
int seedWarehouse(EmbeddedDatabase& db, int locations)
{
    const int stands = (locations + 11) / 12;
    int sequence = 2;
    db.run(QStringLiteral("BEGIN"));
    for (int i = 0; i < stands; ++i) {
        const int rank = i / 9 + 1, stand = i % 9 + 1;
        db.run(QStringLiteral("INSERT INTO zelv_mag_Stand (Rank, Stand, StandName, StandIcon, ShelfCount, StandLeft, "
                              "StandTop, StandVisable, StandEnable, StandFrameArround) VALUES (?, ?, 'R', '', 4, ?, ?, 'Y', 'Y', 'Y')"),
               {rank, stand, 900 + stand * 1400, 1000 + rank * 1300});
        for (int shelf = 1; shelf <= 4; ++shelf)
            for (int location = 1; location <= 3; ++location, ++sequence) {
                const QString name = QStringLiteral("%1_%2_%3_%4_LA_%5").arg(rank).arg(stand).arg(shelf).arg(location).arg(sequence);
                db.run(QStringLiteral("INSERT INTO zelv_mag_Location (Rank, Stand, Shelf, Location, LocationName, LocationIcon, "
                                      "LocationPercent, LocationQuantity, LocationCapacity) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 100)"),
                       {rank, stand, shelf, location, name, sequence % 7 ? Value(QStringLiteral("x.ico")) : Value(QString()),
                        sequence % 101, sequence % 101});
                db.run(QStringLiteral("INSERT INTO zelv_mag_Location_Item (Rank, Stand, Shelf, Location, ItemCode, ItemName, "
                                      "GroupSur, StatLocation_cmb) VALUES (?, ?, ?, ?, ?, 'item', 0, 0)"),
                       {rank, stand, shelf, location, QStringLiteral("M%1").arg(sequence % 10)});
            }
    }
    db.run(QStringLiteral("COMMIT"));
    return stands;
}

struct Figures {
    double medianMs;
    int trips;
};

template <class F>
Figures measure(CountingConnection& counter, int runs, F&& body)
{
    QList<double> times;
    int trips = 0;
    for (int i = 0; i < runs; ++i) {
        counter.trips = 0;
        QElapsedTimer timer;
        timer.start();
        body();
        times.append(timer.nsecsElapsed() / 1e6);
        trips = counter.trips;
        // The screen returns to its event loop after each; the scene settles its changes there.
        QCoreApplication::processEvents();
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], trips};
}

void run(int locations, int rebuilds)
{
    TestDatabase db;
    QTemporaryDir icons;
    const int stands = seedWarehouse(db.database(), locations);
    writeIcons(icons.path(), stands / 9 + 1);
    CountingConnection counter(db.connection());
    Session::setConnection(&counter);

    QGraphicsScene scene;
    PictureArray imgBookStand(scene, QStringLiteral("imgBookStand"), QSize(615, 270));
    PictureArray imglocation(scene, QStringLiteral("imglocation"), QSize(195, 165));
    LineArray lnnFrameBookStand(scene, QStringLiteral("lnnFrameBookStand"));
    clsMagWatch service;
    MapHost host;
    host.formName = QStringLiteral("frmMagWatch");
    host.imgBookStand = &imgBookStand;
    host.imglocation = &imglocation;
    host.lnnFrameBookStand = &lnnFrameBookStand;
    host.IconFolder = icons.path();
    host.mapService = &service;
    host.screenService = &service;
    host.refreshBeforeRebuild = true;
    WarehouseMap map(host);

    int boxes = 0;
    const MsgBoxHandler previous = setMsgBoxHandler([&](const QString&, int, const QString&) { ++boxes; return 1; });
    const int runs = locations >= 3000 ? 9 : 21;

    const Figures load = measure(counter, runs, [&] {
        map.KillBookStand(imgBookStand, imglocation, lnnFrameBookStand);
        bool built = false;
        map.WathStore(true, built);
        if (built) map.ChangeIconLocation(imglocation);
    });
    const Figures rebuild = measure(counter, runs, [&] { map.RebulidMag(); });
    const Figures highlight = measure(counter, runs, [&] { map.ChangeIconOnLocation(QStringLiteral("M3"), 0); });

    map.RebulidMag();
    QCoreApplication::processEvents();
    const long before = residentKiB();
    long atTenth = before;
    for (int i = 1; i <= rebuilds; ++i) {
        map.RebulidMag();
        QCoreApplication::processEvents();
        if (i == rebuilds / 10) atTenth = residentKiB();
    }
    const long after = residentKiB();
    setMsgBoxHandler(previous);
    Session::setConnection(&db.connection());

    std::printf("%5d locations %4d stands%s\n", imglocation.Count() - 1, stands,
                boxes ? "  (names too long to write back: write-back off)" : "");
    std::printf("   WathStore + ChangeIconLocation  median %8.2f ms  round trips %4d\n", load.medianMs, load.trips);
    std::printf("   RebulidMag                      median %8.2f ms  round trips %4d\n", rebuild.medianMs, rebuild.trips);
    std::printf("   ChangeIconOnLocation            median %8.2f ms  round trips %4d\n", highlight.medianMs, highlight.trips);
    std::printf("   resident memory after %d rebuilds %ld KiB (after %d: %ld KiB, before: %ld KiB)\n", rebuilds, after,
                rebuilds / 10, atTenth, before);
    std::fflush(stdout);
}

}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rebuilds = argc > 1 ? QByteArray(argv[1]).toInt() : 1000;
    for (int locations : {60, 250, 750, 3000}) run(locations, rebuilds);
    return 0;
}
