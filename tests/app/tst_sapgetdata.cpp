#include "data/Session.h"
#include "platform/Failure.h"
#include "services/clsSAPGetData.h"
#include "support/TestDatabase.h"

#include <QtTest>

// The start-up look-ups and what they report.
class TestSAPGetData : public QObject {
    Q_OBJECT

    struct Report {
        QString object, procedure;
        qint32 number;
    };
    struct Recorder : ErrorReporterInterface {
        QList<Report> reports;
        void ShowError(int, const QString& object, const QString& procedure, const Failure& failure, const QString&) override
        {
            reports.append({object, procedure, failure.number});
        }
    };
    Recorder recorder;
    ErrorReporterInterface* previous = nullptr;

private slots:
    void init()
    {
        recorder.reports.clear();
        previous = Session::errorReporter();
        Session::setErrorReporter(&recorder);
    }
    void cleanup() { Session::setErrorReporter(previous); }

    void userName_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("reported");  // -1: nothing
        QTest::newRow("found") << 1 << "manager" << -1;
        QTest::newRow("no such user") << 9 << "" << -1;
        QTest::newRow("null code") << 2 << QStringLiteral("Błąd") << int(FailureNumber::InvalidUseOfNull);
    }
    void userName()
    {
        QFETCH(int, user);
        QFETCH(QString, expected);
        QFETCH(int, reported);
        TestDatabase db;
        db.database().run("INSERT INTO OUSR (UserID, User_Code) VALUES (1, 'manager'), (2, NULL)");
        clsSAPGetData lookUps;
        QCOMPARE(lookUps.GetUserName(qint16(user)), expected);
        QCOMPARE(recorder.reports.size(), reported < 0 ? 0 : 1);
        if (reported >= 0) {
            QCOMPARE(recorder.reports[0].object, QString("clsSAPGetData"));
            QCOMPARE(recorder.reports[0].procedure, QString("GetUserName"));
            QCOMPARE(recorder.reports[0].number, reported);
        }
    }

    void settings()
    {
        TestDatabase db;
        db.database().run("INSERT INTO Zelv_setup (PathFile, PathBitmapMagSur, PathBitmapPlanZelv) VALUES ('/f', '', NULL)");
        db.database().run("INSERT INTO Zelv_setup (PathFile, PathBitmapMagSur, PathBitmapPlanZelv) VALUES ('/second', '/i', '/p')");
        clsSAPGetData lookUps;
        QCOMPARE(lookUps.GetZelvarinaPatch(), QString("/f"));  // the first row only
        QCOMPARE(lookUps.GetPathBitmapMagSur(), QString());
        QCOMPARE(lookUps.GetPathBitmapPlanZelv(), QString());
        QCOMPARE(recorder.reports.size(), 2);
        QCOMPARE(recorder.reports[0].procedure, QString("GetPathBitmapMagSur"));
        QCOMPARE(recorder.reports[0].number, 0);  // merely empty: no failure pending
        QCOMPARE(recorder.reports[1].procedure, QString("GetPathBitmapPlanZelv"));
        QCOMPARE(recorder.reports[1].number, FailureNumber::InvalidUseOfNull);
    }

    void noSettingsRow()
    {
        TestDatabase db;
        clsSAPGetData lookUps;
        QCOMPARE(lookUps.GetZelvarinaPatch(), QString());
        QCOMPARE(recorder.reports.size(), 1);
        QCOMPARE(recorder.reports[0].procedure, QString("GetZelvarinaPatch"));
    }

    void failingQueryIsReported()
    {
        TestDatabase db;
        db.database().run("DROP TABLE OUSR");
        clsSAPGetData lookUps;
        QCOMPARE(lookUps.GetUserName(1), QStringLiteral("Błąd"));
        QCOMPARE(recorder.reports.size(), 1);
        QVERIFY(recorder.reports[0].number != 0);
    }
};

QTEST_GUILESS_MAIN(TestSAPGetData)
#include "tst_sapgetdata.moc"
