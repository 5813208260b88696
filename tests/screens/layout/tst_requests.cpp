// What each path of the program asks of a SQL Server, counted by the TDS endpoint: the logins
// and requests of the start-up before the first window, and the requests of the screens'
// first openings, a rebuild of the view and the barcode look-up on the map.

#include "app/CommandLine.h"
#include "app/ConnectFile.h"
#include "app/mdiZelvarina.h"
#include "screens/barcodes/BarCodeLookForPanel.h"
#include "screens/barcodes/frmMagWatchBarCodeLoc.h"
#include "screens/view/frmMagWatch.h"
#include "services/RunValues.h"
#include "support/MapFixture.h"
#include "support/MsgBoxRecorder.h"
#include "support/ShiftFixture.h"
#include "tds/TdsEndpoint.h"
#include "widgets/KeyedToolBar.h"

#include <QLineEdit>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// The logins and the requests after them, as the endpoint counted them so far.
struct Counts {
    qsizetype logins = 0;
    quint64 requests = 0;
};
Counts counted(const Tds::Endpoint& endpoint)
{
    return {endpoint.connections().size(), endpoint.totals().requests};
}

// The program on a database served over the wire: logged in through its connection file, its
// main window made and shown.
struct Program {
    TestDatabase db{suiteObjects(), QStringLiteral("Test"), TestDatabase::Backend::Wire};
    MsgBoxRecorder boxes;
    std::unique_ptr<mdiZelvarina> window;
    Counts beforeLoad, loaded;

    // stands: full stands (four shelves of three locations) added in rows 3 on, nine to a row;
    // seed: more rows before the start-up.
    Program(const QString& home, const QString& icons, int stands = 0,
            const std::function<void(EmbeddedDatabase&)>& seed = {})
    {
        shiftfixture::seed(db.database());
        if (seed) seed(db.database());
        db.database().run("INSERT INTO Zelv_setup (PathFile, PathBitmapMagSur, PathBitmapPlanZelv) VALUES ('/srv', ?, '/plan')",
                          {icons});
        db.database().run(QStringLiteral("BEGIN"));
        for (int i = 0; i < stands; ++i) {
            const int rank = i / 9 + 3, stand = i % 9 + 1;
            db.database().run("INSERT INTO zelv_mag_Stand (Rank, Stand, StandIcon, ShelfCount, StandLeft, StandTop) "
                              "VALUES (?, ?, 'Reg.ico', 4, ?, ?)",
                              {rank, stand, 900 + stand * 1400, 1000 + rank * 1300});
            for (int shelf = 1; shelf <= 4; ++shelf)
                for (int location = 1; location <= 3; ++location)
                    db.database().run("INSERT INTO zelv_mag_Location (Rank, Stand, Shelf, Location, LocationCapacity, "
                                      "LocationIcon) VALUES (?, ?, ?, ?, 100, 'x.ico')",
                                      {rank, stand, shelf, location});
        }
        db.database().run(QStringLiteral("COMMIT"));
        const ConnectionValues wire = db.wireFileValues();
        const QString file = home + QStringLiteral("/connect.txt");
        SaveConnectFile(file, {wire.login, wire.password, wire.server, wire.database, "", ""});
        setCommandLine("-" + file + " -12");
        runValues() = RunValues{};
        beforeLoad = counted(*db.endpoint());
        window = std::make_unique<mdiZelvarina>();
        window->MDIForm_Load();
        loaded = counted(*db.endpoint());
        window->show();
        QCoreApplication::processEvents();
    }
    ~Program() { window->MDIForm_Unload(); }

    // The requests the step sends.
    quint64 requests(const std::function<void()>& step)
    {
        const quint64 before = counted(*db.endpoint()).requests;
        step();
        QCoreApplication::processEvents();
        return counted(*db.endpoint()).requests - before;
    }
    void open(const char* menuItem) { window->findChild<QAction*>(menuItem)->trigger(); }
};

}

class tst_Requests : public QObject {
    Q_OBJECT

    QTemporaryDir home, cache, config, icons;

private slots:
    void initTestCase()
    {
        qputenv("ORLAVIK_HOME", home.path().toUtf8());
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        writeIcons(icons.path(), shiftfixture::iconNames() + mapIconNames({3, 4, 5, 6, 7, 8, 9}));
    }

    // The start-up logs in once and reads its look-ups and the rights in one request; the
    // second connection, which nothing queries, logs in once the window has painted.
    void startUp()
    {
        Program program(home.path(), icons.path(), 0, [](EmbeddedDatabase& db) {
            db.run("INSERT INTO zelv_RightsName (FormName, LpShow) VALUES ('frmSlownikGrupa', 1), "
                   "('frmMagCreate', 2), ('frmMagWatch', 3), ('MagSur', 1), ('MagSur', 2), ('MagSur', 3)");
            db.run("INSERT INTO zelv_user (UserID, RightsNumber, RightsUser) VALUES (12, '1,2,3', '1,1,1')");
        });
        QCOMPARE(program.loaded.logins - program.beforeLoad.logins, 1);
        QCOMPARE(program.loaded.requests - program.beforeLoad.requests, quint64(1));
        QCOMPARE(runValues().UserName, QStringLiteral("mag"));
        QCOMPARE(runValues().PathBitmapMagSur, icons.path());
        QVERIFY(program.window->findChild<QAction*>("mnuMagWatch")->isEnabled());
        QVERIFY(!program.window->findChild<QAction*>("mnuMagSurBarCodeLoc")->isEnabled());  // its digit 7 is not given
        QTRY_COMPARE(counted(*program.db.endpoint()).logins - program.beforeLoad.logins, 2);
        QCOMPARE(counted(*program.db.endpoint()).requests, program.loaded.requests);
        QCOMPARE(program.boxes.count(), 0);
    }

    // Each path in as few requests as the answers it waits for allow, whatever the size of the
    // warehouse: a screen's first opening on the connection (the map's stand query with the
    // lists of the procedures it calls, the shelf query prepared and run, the write-back with
    // the icon list; the shifting screen also the emptying of the work set with its list and the
    // material list after the map), a rebuild (the fill refresh with the stand query, the shelf
    // query, the write-back with the icon list), the barcode look-up (a rebuild and the fills
    // of all locations, their query prepared once).
    void requestsPerPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("stands");
        QTest::addColumn<int>("requests");
        QTest::newRow("start-up") << "start-up" << 0 << 1;
        QTest::newRow("view, first opening") << "mnuMagWatch" << 0 << 4;
        QTest::newRow("designer, first opening") << "mnuMagCreate" << 0 << 4;
        QTest::newRow("shifting, first opening") << "mnuMagWatchShiftLoc" << 0 << 9;
        QTest::newRow("barcodes, first opening") << "mnuMagSurBarCodeLoc" << 0 << 4;
        QTest::newRow("view, rebuild") << "rebuild" << 0 << 3;
        QTest::newRow("view, rebuild, 50 stands more") << "rebuild" << 50 << 3;
        QTest::newRow("look-up") << "look-up" << 0 << 4;
        QTest::newRow("look-up, 50 stands more") << "look-up" << 50 << 4;
    }
    void requestsPerPath()
    {
        QFETCH(QString, path);
        QFETCH(int, stands);
        QFETCH(int, requests);
        Program program(home.path(), icons.path(), stands);
        quint64 sent = program.loaded.requests - program.beforeLoad.requests;
        if (path == "rebuild") {
            program.open("mnuMagWatch");
            auto* view = program.window->findChild<frmMagWatch*>();
            QVERIFY(view);
            sent = program.requests([&] { buttonOf(view->tlbCmd, QStringLiteral("key_ReBulid"))->trigger(); });
        } else if (path == "look-up") {
            program.open("mnuMagSurBarCodeLoc");
            auto* screen = program.window->findChild<frmMagWatchBarCodeLoc*>();
            QVERIFY(screen);
            buttonOf(screen->tlbCmd, QStringLiteral("key_LokkForBarCode"))->trigger();
            screen->frmLookForSurBarCode->txtBarCodeLookFor->setText(QStringLiteral("1001"));
            buttonOf(screen->frmLookForSurBarCode->tlbLookForBarCode, QStringLiteral("key_Akcept"))->trigger();
            // The first look-up on the connection prepares the fill query.
            program.requests([&] { screen->frmLookForSurBarCode->LookForBarCodeLocation(); });
            sent = program.requests([&] { screen->frmLookForSurBarCode->LookForBarCodeLocation(); });
        } else if (path != "start-up") {
            sent = program.requests([&] { program.open(path.toLatin1().constData()); });
        }
        QCOMPARE(program.boxes.count(), 0);
        QCOMPARE(sent, quint64(requests));
    }
};
QTEST_MAIN(tst_Requests)
#include "tst_requests.moc"
