// The map's cost on synthetic warehouses against the floor: the same SQL run directly through
// the SQLite C API on the same file plus one decode of each distinct icon. For each size: a
// first open (new connection, cold icon cache), a warm open, a rebuild, a highlight, their
// round trips as a SQL Server would count them, and resident memory over many rebuilds; one size
// also over the wire, through FreeTDS to the TDS endpoint.
// Run by hand: ./bench/map_bench [rebuilds] [sizes...]   (see bench/README.md)

#include "BenchWarehouse.h"

#include "data/Session.h"
#include "map/MapControls.h"
#include "map/MapHost.h"
#include "map/WarehouseMap.h"
#include "map/clsMagWatch.h"
#include "platform/LineArray.h"
#include "platform/MemoryTuning.h"
#include "platform/MsgBox.h"
#include "platform/PictureArray.h"
#include "platform/PictureCache.h"
#include "support/TestDatabase.h"
#include "tds/TdsEndpoint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QImageReader>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace {

long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

double timed(const std::function<void()>& body)
{
    QElapsedTimer timer;
    timer.start();
    body();
    // The screen returns to its event loop after each; the scene settles its changes there.
    QCoreApplication::processEvents();
    return timer.nsecsElapsed() / 1e6;
}

// The floor: what the map's database work costs when written straight against SQLite (each
// statement prepared once, values bound, every column read), and one decode per icon file.
class Floor {
public:
    explicit Floor(const QString& path)
    {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(db, 15000);
        // The names the map sends, which it makes without the database.
        each("select Rank, Stand, Shelf, Location, LocationName from zelv_mag_Location", [&](sqlite3_stmt* s) {
            names.insert(address(s), QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 4))));
        });
    }
    ~Floor() { sqlite3_close_v2(db); }

    // Stands, shelves per stand, the names written back (when the map writes them), icon list.
    double open(bool writeBack, const QSet<QString>& icons) const
    {
        QElapsedTimer timer;
        timer.start();
        QList<std::pair<int, int>> stands;
        each("select ID,Rank,Stand,StandName,StandIcon,ShelfCount,StandLeft,StandTop,StandVisable,StandEnable,"
             "StandFrameArround from zelv_mag_Stand order by Rank,Stand",
             [&](sqlite3_stmt* s) { stands.append({sqlite3_column_int(s, 1), sqlite3_column_int(s, 2)}); });
        sqlite3_stmt* shelf = prepare("select Shelf,count(*) as LocationCount from zelv_mag_Location where Rank = ? "
                                      "AND Stand = ? group by Shelf order by Shelf");
        for (const auto& [rank, stand] : stands) {
            sqlite3_bind_int(shelf, 1, rank);
            sqlite3_bind_int(shelf, 2, stand);
            drain(shelf);
        }
        sqlite3_finalize(shelf);
        if (writeBack) {
            // The write-back reads the stored names and writes those that differ (none here).
            exec("BEGIN IMMEDIATE");
            int differing = 0;
            each("SELECT Rank, Stand, Shelf, Location, LocationName FROM zelv_mag_Location WHERE Shelf IS NOT NULL",
                 [&](sqlite3_stmt* s) {
                     const auto found = names.constFind(address(s));
                     const QUtf8StringView stored(reinterpret_cast<const char*>(sqlite3_column_text(s, 4)),
                                                  sqlite3_column_bytes(s, 4));
                     if (found != names.constEnd() && !QAnyStringView::equal(*found, stored)) ++differing;
                 });
            if (differing) std::fprintf(stderr, "floor: %d names differ\n", differing);
            exec("COMMIT");
        }
        each("select LocationName,LocationIcon,IFNULL(B.StatLocation_cmb,0) as StatusLocation from zelv_mag_Location A "
             "left join zelv_mag_Location_Item B ON A.Rank = B.Rank AND A.Stand = B.Stand AND A.Shelf = B.Shelf AND "
             "A.Location = B.Location order by A.Rank,A.Stand,A.Shelf,A.Location");
        return timer.nsecsElapsed() / 1e6 + decode(icons);
    }

    // The fill refresh a rebuild starts.
    double refresh() const
    {
        QElapsedTimer timer;
        timer.start();
        exec("BEGIN IMMEDIATE");
        exec("UPDATE zelv_mag_Location SET LocationPercent = CASE WHEN LocationCapacity > 0 THEN "
             "round(100.0 * coalesce(LocationQuantity, 0) / LocationCapacity) ELSE 0 END WHERE LocationPercent IS NOT "
             "CASE WHEN LocationCapacity > 0 THEN round(100.0 * coalesce(LocationQuantity, 0) / LocationCapacity) "
             "ELSE 0 END");
        exec("COMMIT");
        return timer.nsecsElapsed() / 1e6;
    }

    // The fill list and the highlight's icons.
    double highlight(const QSet<QString>& icons) const
    {
        QElapsedTimer timer;
        timer.start();
        each("select A.LocationName,A.LocationPercent,B.ItemCode,B.GroupSur from zelv_mag_Location A left join "
             "zelv_mag_Location_item B ON A.Rank = B.Rank AND A.Stand = B.Stand AND A.Shelf = B.Shelf AND "
             "A.Location = B.LOcation order by A.Rank,A.Stand,A.Shelf,A.Location");
        return timer.nsecsElapsed() / 1e6 + decode(icons);
    }

    static double decode(const QSet<QString>& icons)
    {
        QElapsedTimer timer;
        timer.start();
        for (const QString& file : icons) {
            QImageReader reader(file);
            reader.setDecideFormatFromContent(true);
            const QPixmap picture = QPixmap::fromImage(reader.read());
            if (picture.isNull()) std::fprintf(stderr, "cannot decode %s\n", qPrintable(file));
        }
        return timer.nsecsElapsed() / 1e6;
    }

private:
    // Row, stand, shelf and location of the first four columns as one key.
    static quint64 address(sqlite3_stmt* s)
    {
        quint64 key = 0;
        for (int c = 0; c < 4; ++c) key = key << 16 | quint16(sqlite3_column_int(s, c));
        return key;
    }
    sqlite3_stmt* prepare(const char* sql) const
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db));
        return s;
    }
    void exec(const char* sql) const { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    static void drain(sqlite3_stmt* s, const std::function<void(sqlite3_stmt*)>& row = {})
    {
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                if (sqlite3_column_type(s, c) == SQLITE_TEXT) sqlite3_column_text(s, c);
                else sqlite3_column_int64(s, c);
            if (row) row(s);
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    void each(const char* sql, const std::function<void(sqlite3_stmt*)>& row = {}) const
    {
        sqlite3_stmt* s = prepare(sql);
        drain(s, row);
        sqlite3_finalize(s);
    }

    sqlite3* db = nullptr;
    QHash<quint64, QString> names;
};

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
        controls.describeMap(host, QStringLiteral("frmMagWatch"));
        host.IconFolder = icons;
        host.mapService = &service;
        host.screenService = &service;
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

void line(const char* what, const Figure& figure, double floorMs)
{
    std::printf("   %-26s %8.2f ms  %5.2fx floor  round trips %4d\n", what, figure.ms, figure.ms / floorMs, figure.trips);
}

// Returns the median rebuild.
double run(int locations, int rebuilds)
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
    const QSet<QString> highlightIcons = shownFiles(map.stands(), map.locations());
    Floor floor(db.database().path());

    // Round by round, each figure and its floor one after the other, so a machine busy with
    // something else slows both alike.
    Figure first, warm, rebuild, highlightPlain, highlight;
    QList<double> firstTimes, warmTimes, rebuildTimes, plainTimes, againTimes;
    QList<double> openFloors, refreshFloors, highlightFloors;
    const auto measure = [&](Figure& figure, QList<double>& times, const std::function<void()>& body) {
        counter.trips = 0;
        times.append(timed(body));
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
            firstTimes.append(timed([&] { map.open(); }));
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
        openFloors.append(floor.open(writeBack, openIcons));
        refreshFloors.append(floor.refresh());
        highlightFloors.append(floor.highlight(highlightIcons));
    }
    first.ms = bench::median(firstTimes);
    warm.ms = bench::median(warmTimes);
    rebuild.ms = bench::median(rebuildTimes);
    highlightPlain.ms = bench::median(plainTimes);
    highlight.ms = bench::median(againTimes);
    const double openFloor = bench::median(openFloors);
    const double rebuildFloor = openFloor + bench::median(refreshFloors);
    const double highlightFloor = bench::median(highlightFloors);
    const double decodeFloor = Floor::decode(openIcons);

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
    std::printf("   floor: open %.2f ms (icons %.2f ms, %lld files), rebuild %.2f ms, highlight %.2f ms\n", openFloor,
                decodeFloor, qint64(openIcons.size()), rebuildFloor, highlightFloor);
    line("first open (cold icons)", first, openFloor);
    line("warm open", warm, openFloor);
    line("rebuild (RebulidMag)", rebuild, rebuildFloor);
    line("highlight (plain map)", highlightPlain, highlightFloor);
    line("highlight (again)", highlight, highlightFloor);
    std::printf("   stands + 4 = %d\n", stands + 4);
    std::printf("   resident memory over %d rebuilds: %+ld KiB (%ld -> %ld KiB)\n", rebuilds, after - before, before,
                after);
    std::fflush(stdout);
    return rebuild.ms;
}

// The same map through the ODBC back end and FreeTDS to the TDS endpoint on loopback: the time
// of a warm open and of a rebuild, and the round trips and bytes as the endpoint counted them.
void runWire(int locations, double embeddedRebuildMs)
{
    TestDatabase db(SuiteCatalog::instance(), QStringLiteral("Test"), TestDatabase::Backend::Wire);
    QTemporaryDir icons;
    const int stands = bench::seedWarehouse(db.database(), locations);
    bench::writeIcons(icons.path(), stands / 9 + 1);
    Map map(icons.path());
    const MsgBoxHandler previous = setMsgBoxHandler([](const QString&, int, const QString&) { return 1; });
    map.open();  // names stored, parameter lists read: what every later pass finds done
    QCoreApplication::processEvents();

    const int runs = locations >= 3000 ? 9 : 21;
    struct Counted {
        QList<double> times;
        quint64 requests = 0, bytesIn = 0, bytesOut = 0;
    };
    const auto measure = [&](Counted& counted, const std::function<void()>& body) {
        const auto before = db.endpoint()->totals();
        counted.times.append(timed(body));
        const auto after = db.endpoint()->totals();
        counted.requests += after.requests - before.requests;
        counted.bytesIn += after.bytesIn - before.bytesIn;
        counted.bytesOut += after.bytesOut - before.bytesOut;
    };
    Counted open, rebuild;
    for (int i = 0; i < runs; ++i) {
        measure(open, [&] { map.open(); });
        measure(rebuild, [&] { map.map->RebulidMag(); });
    }
    setMsgBoxHandler(previous);
    const auto print = [&](const char* what, const Counted& counted) {
        std::printf("   %-26s %8.2f ms  round trips %4.1f  bytes to the server %6llu, from it %7llu\n", what,
                    bench::median(counted.times), double(counted.requests) / runs,
                    static_cast<unsigned long long>(counted.bytesIn / runs),
                    static_cast<unsigned long long>(counted.bytesOut / runs));
    };
    std::printf("%5d locations over the wire (ODBC, FreeTDS, the TDS endpoint on loopback; counted by the endpoint)\n",
                map.locations().Count() - 1);
    print("warm open", open);
    print("rebuild (RebulidMag)", rebuild);
    std::printf("   stands + 4 = %d; the rebuild takes %.1fx its embedded time (%.2f ms)\n", stands + 4,
                bench::median(rebuild.times) / embeddedRebuildMs, embeddedRebuildMs);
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
    // One size goes over the wire as well: 756, or the first size asked for.
    const int wireSize = sizes.contains(756) ? 756 : sizes.first();
    for (int locations : sizes) {
        const double rebuild = run(locations, rebuilds);
        if (locations == wireSize) runWire(locations, rebuild);
    }
    return 0;
}
