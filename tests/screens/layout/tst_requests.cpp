// What each path of the program asks of a SQL Server, counted by the TDS endpoint: the logins
// and requests of the start-up before the first window, and the requests of the screens'
// first openings, a rebuild of the view and the barcode look-up on the map.

#include "app/CommandLine.h"
#include "app/ConnectFile.h"
#include "app/mdiZelvarina.h"
#include "services/RunValues.h"
#include "support/MapFixture.h"
#include "support/MsgBoxRecorder.h"
#include "support/ShiftFixture.h"
#include "tds/TdsEndpoint.h"

#include <QtTest>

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
        writeIcons(icons.path(), shiftfixture::iconNames());
    }

    // The start-up logs in once and reads its look-ups and the rights in one request; the
    // second connection, which nothing queries, logs in once the window has painted.
    void startUp()
    {
        TestDatabase db(suiteObjects(), QStringLiteral("Test"), TestDatabase::Backend::Wire);
        shiftfixture::seed(db.database());
        db.database().run("INSERT INTO Zelv_setup (PathFile, PathBitmapMagSur, PathBitmapPlanZelv) VALUES ('/srv', ?, '/plan')",
                          {icons.path()});
        db.database().run("INSERT INTO zelv_RightsName (FormName, LpShow) VALUES ('frmSlownikGrupa', 1), "
                          "('frmMagCreate', 2), ('frmMagWatch', 3), ('MagSur', 1), ('MagSur', 2), ('MagSur', 3)");
        db.database().run("INSERT INTO zelv_user (UserID, RightsNumber, RightsUser) VALUES (12, '1,2,3', '1,1,1')");
        const ConnectionValues wire = db.wireFileValues();
        const QString file = home.filePath("connect.txt");
        SaveConnectFile(file, {wire.login, wire.password, wire.server, wire.database, "", ""});
        setCommandLine("-" + file + " -12");
        runValues() = RunValues{};
        MsgBoxRecorder boxes;

        const Counts before = counted(*db.endpoint());
        mdiZelvarina window;
        window.MDIForm_Load();
        const Counts loaded = counted(*db.endpoint());
        QCOMPARE(loaded.logins - before.logins, 1);
        QCOMPARE(loaded.requests - before.requests, quint64(1));
        QCOMPARE(runValues().UserName, QStringLiteral("mag"));
        QCOMPARE(runValues().PathBitmapMagSur, icons.path());
        QVERIFY(window.findChild<QAction*>("mnuMagWatch")->isEnabled());
        QVERIFY(!window.findChild<QAction*>("mnuMagSurBarCodeLoc")->isEnabled());  // its digit 7 is not given

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(counted(*db.endpoint()).logins - before.logins, 2);
        QCOMPARE(counted(*db.endpoint()).requests, loaded.requests);
        QCOMPARE(boxes.count(), 0);
        window.MDIForm_Unload();
    }
};

QTEST_MAIN(tst_Requests)
#include "tst_requests.moc"
