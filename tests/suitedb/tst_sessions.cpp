#include "support/ShiftFixture.h"
#include "suitedb/engine/SessionLock.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Sessions that end, however they end, give up their work: the rows they kept in the work
// tables go when the next session connects, while those of live sessions stay.

namespace {

using shiftfixture::workSet;

// What other sessions hold of the source's own material: the block value of the "A" row.
int heldElsewhere(Connection& c)
{
    const RecordSet rows = c.open("exec zelv_mag_Watch_Item_On_Location 1,1,1,1,N'13',N'Z',1,N'S'");
    const int n = rows.columns().size();
    for (int r = 0; r < rows.recordCount(); ++r)
        if (rows.value(r, n - 2).toText() == "A") return rows.value(r, n - 4).toInt32();
    return -1;
}

// Records package 1002 for an issue; 0 when it may be recorded.
int recordForIssue(Connection& c, int user)
{
    return c.execute("Zelv_mag_BarCode_Add_Temp_Out",
                     ProcedureInputs().set("@DocNum", 5100).set("@ItemCode", QStringLiteral("M-1")).set("@QuantityProp", 30)
                         .set("@QuantityOut", 30).set("@UserSign", user).set("@LineGrd", 0)
                         .set("@PropOrOut", QStringLiteral("O")).set("@DeleteLine", QStringLiteral("N"))
                         .set("@Aplication", QStringLiteral("Z")).set("@Param", 0).set("@BarCode", QStringLiteral("1002")))
        .returnValue().toInt32();
}

void startShift(Connection& c, int user)
{
    QCOMPARE(c.execute("zelv_mag_BarCode_Shift_Tmp",
                       workSet(user).set("@ItemCode", QStringLiteral("M-1")).set("@Rank", 1).set("@Stand", 1)
                           .set("@Shelf", 1).set("@Location", 1).set("@DeleteLine", QStringLiteral("N")))
                 .returnValue().toInt32(),
             0);
}

int rowsOf(EmbeddedDatabase& db, int spid)
{
    return db.query("SELECT (SELECT count(*) FROM Zelv_Mag_BarCode_Input_Sur_tym WHERE SPID = ?1)"
                    " + (SELECT count(*) FROM Zelv_Mag_BarCode_Output_Sur_tym WHERE SPID = ?1)",
                    {-spid}).value(0, 0).toInt32();
}

}

class tst_Sessions : public QObject {
    Q_OBJECT

private slots:
    // Two sessions of one process see each other's locks; a closed one is gone at once.
    void lockTellsLiveFromGone()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Test.sqlite");
        SessionLock observer(path, 70);
        {
            SessionLock held(path, 71);
            QVERIFY(observer.isAlive(71));
            QVERIFY(held.isAlive(70));
        }
        QVERIFY(!observer.isAlive(71));
        QVERIFY(!observer.isAlive(72));
    }

    // Connecting clears the work of a closed session and keeps that of a live one.
    void endedSessionsWorkIsCleared()
    {
        TestDatabase db;
        shiftfixture::seed(db.database());
        startShift(db.connection(), 12);
        auto live = db.openAnother();
        startShift(*live, 12);
        int closedSpid = 0;
        {
            auto closed = db.openAnother();
            closedSpid = closed->database().spid();
            startShift(*closed, 13);
            QCOMPARE(recordForIssue(*closed, 13), 0);
            QCOMPARE(heldElsewhere(*db.openAnother()), 9);
        }
        QVERIFY(rowsOf(db.database(), closedSpid) > 0);
        auto next = db.openAnother();
        QCOMPARE(rowsOf(db.database(), closedSpid), 0);
        QCOMPARE(rowsOf(db.database(), live->database().spid()), 3);
        QCOMPARE(rowsOf(db.database(), db.database().spid()), 3);
        QCOMPARE(heldElsewhere(*next), 6);
        QCOMPARE(recordForIssue(*next, 12), 0);
    }

    // A client killed in the middle of a shift and an issue blocks the material's automatic
    // choice and the package while it lives; the next session to connect finds both free.
    void killedClientUnblocks()
    {
        TestDatabase db;
        shiftfixture::seed(db.database());
        QProcess client;
        client.start(QStringLiteral(SESSION_HOLDER), {db.folder(), db.name()});
        QVERIFY2(client.waitForStarted(), qPrintable(client.errorString()));
        QVERIFY2(client.waitForReadyRead(30000), qPrintable(client.readAllStandardError()));
        QCOMPARE(client.readLine().trimmed(), QByteArray("ready"));

        auto watching = db.openAnother();
        QCOMPARE(heldElsewhere(*watching), 3);
        QCOMPARE(recordForIssue(*watching, 13), 5);  // recorded already by the client

        client.kill();
        QVERIFY(client.waitForFinished(30000));
        QCOMPARE(client.exitStatus(), QProcess::CrashExit);
        auto restarted = db.openAnother();
        QCOMPARE(heldElsewhere(*restarted), 0);
        QCOMPARE(recordForIssue(*restarted, 13), 0);
        QCOMPARE(db.database().query("SELECT count(*) FROM Zelv_Mag_BarCode_Input_Sur_tym").value(0, 0).toInt32(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_Sessions)
#include "tst_sessions.moc"
