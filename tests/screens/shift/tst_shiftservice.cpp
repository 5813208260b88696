#include "support/MapFixture.h"

#include "services/clsMagWatchShiftLoc.h"
#include "suitedb/engine/ProcedureCall.h"

#include <QtTest>

namespace {

// What one procedure call received: its name and every declared parameter's value.
struct Received {
    QString procedure;
    QList<Value> values;
};

QString shown(const Value& v)
{
    if (v.isNull()) return QStringLiteral("<null>");
    return (v.isText() ? QStringLiteral("t:") : QStringLiteral("n:")) + v.toText();
}

QStringList shownAll(const QList<Value>& values)
{
    QStringList out;
    for (const Value& v : values) out << shown(v);
    return out;
}

}

// The work-set members: which procedure each runs, its inputs set by name whatever the order
// the server declares them in, numbers as numbers and texts as texts, and the message handed
// back as it is.
class tst_ShiftService : public QObject {
    Q_OBJECT

    QList<Received> calls;
    int returnValue = 0;
    Value messageOut;

    // Every work-set procedure replaced by a recorder that keeps the declared parameter list.
    SuiteCatalog recordingCatalog()
    {
        SuiteCatalog catalog = suiteObjects();
        for (const char* name : {"Zelv_mag_Watch_Prop_Location_Confirm", "zelv_mag_BarCode_Shift_Tmp",
                                 "Zelv_mag_BarCode_Clear_Temp", "zelv_mag_Shift_Location_BarCode",
                                 "zelv_mag_Shift_Location_BarCode_Status"}) {
            SuiteProcedure procedure = *catalog.procedure(QString::fromLatin1(name));
            procedure.body = [this, procedure](ProcedureCall& call) {
                calls.append({procedure.name, call.values()});
                if (procedure.params.last().direction == ParameterDirection::InputOutput)
                    call.setOutput(procedure.params.last().name, messageOut);
                return returnValue;
            };
            catalog.addProcedure(procedure);
        }
        return catalog;
    }

private slots:
    void init()
    {
        calls.clear();
        returnValue = 0;
        messageOut = Value(QString());
    }

    void callsByName_data()
    {
        QTest::addColumn<int>("member");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("values");
        // The declared order of zelv_mag_BarCode_Shift_Tmp puts @DeleteLine before @Aplication.
        QTest::newRow("confirm") << 0 << "Zelv_mag_Watch_Prop_Location_Confirm"
                                 << QStringList{"n:12", "t:Z", "t:S"};
        QTest::newRow("add packages") << 1 << "zelv_mag_BarCode_Shift_Tmp"
                                      << QStringList{"t:M-1", "n:1", "n:3", "n:2", "n:1", "n:12", "t:N", "t:Z", "t:S"};
        QTest::newRow("clear") << 2 << "Zelv_mag_BarCode_Clear_Temp" << QStringList{"n:12", "n:0", "t:Z", "t:S"};
        QTest::newRow("move") << 3 << "zelv_mag_Shift_Location_BarCode"
                              << QStringList{"t:2600000001", "n:2", "n:4", "n:1", "n:3", "n:12", "t:Z", "t:S"};
        QTest::newRow("mark") << 4 << "zelv_mag_Shift_Location_BarCode_Status"
                              << QStringList{"t:2600000001", "n:12", "t:Z", "t:Y", "t:S"};
    }
    void callsByName()
    {
        QFETCH(int, member);
        QFETCH(QString, procedure);
        QFETCH(QStringList, values);
        RecordingReporter reporter;
        TestDatabase db(recordingCatalog());
        clsMagWatchShiftLoc service;
        QString message = QStringLiteral("przed");
        bool ok = false;
        switch (member) {
        case 0: ok = service.ConfirmPropozytionLocation(12, "Z", "S", message); break;
        case 1: ok = service.AddBarCodeShiftOnTemp("M-1", 1, 3, 2, 1, 12, "N", "Z", "S", message); break;
        case 2: ok = service.ClearBarCodeOnTemp(12, 0, "Z", "S"); break;
        case 3: ok = service.ShiftLocationBarCode("2600000001", 2, 4, 1, 3, 12, "Z", "S", message); break;
        case 4: ok = service.DeleteBarCodeShift("2600000001", 12, "Z", "Y", "S"); break;
        }
        QVERIFY(ok);
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].procedure, procedure);
        QCOMPARE(shownAll(calls[0].values).mid(0, values.size()), values);
        QCOMPARE(reporter.reports.size(), 0);
    }

    void refusalHandsBackTheMessage_data()
    {
        QTest::addColumn<int>("returned");
        QTest::newRow("positive") << 1;
        QTest::newRow("negative") << -1;
    }
    void refusalHandsBackTheMessage()
    {
        QFETCH(int, returned);
        RecordingReporter reporter;
        TestDatabase db(recordingCatalog());
        clsMagWatchShiftLoc service;
        returnValue = returned;
        messageOut = Value(QStringLiteral("Paczka 26,01 'zablokowana', spróbuj ponownie"));
        QString message;
        QVERIFY(!service.ShiftLocationBarCode("2600000001", 2, 4, 1, 3, 12, "Z", "S", message));
        QCOMPARE(message, QStringLiteral("Paczka 26,01 'zablokowana', spróbuj ponownie"));
        QVERIFY(!service.ConfirmPropozytionLocation(12, "Z", "S", message));
        QVERIFY(!service.ClearBarCodeOnTemp(12, 0, "Z", "S"));
        QCOMPARE(reporter.reports.size(), 0);  // a refusal is no failure
    }

    void nullMessageReadsEmpty()
    {
        RecordingReporter reporter;
        TestDatabase db(recordingCatalog());
        clsMagWatchShiftLoc service;
        messageOut = Value::null();
        QString message = QStringLiteral("przed");
        QVERIFY(service.ConfirmPropozytionLocation(12, "Z", "S", message));
        QCOMPARE(message, QString());
        QCOMPARE(reporter.reports.size(), 0);
    }

    void countOfChosenPackages()
    {
        RecordingReporter reporter;
        TestDatabase db;
        db.database().run("INSERT INTO OUSR (UserID, User_Code) VALUES (12, 'mag')");
        clsMagWatchShiftLoc service;
        QCOMPARE(service.GetCountChoseBarCodeOnShift(12, "S"), qint16(0));
        const int spid = db.sessionSpid();
        const QString host = db.database().hostName();
        const int year = QDate::currentDate().year();
        for (const auto& [code, grd, op, user] : {std::tuple{"1", -1, "S", 12}, std::tuple{"2", -1, "S", 12},
                                                   std::tuple{"3", 0, "S", 12}, std::tuple{"4", -1, "B", 12},
                                                   std::tuple{"5", -1, "S", 7}})
            db.database().run("INSERT INTO Zelv_Mag_BarCode_Input_Sur_tym (HostName, SPID, UserSign, Operation, "
                              "YearCode, LineGrd, BarCode) VALUES (?, ?, ?, ?, ?, ?, ?)",
                              {host, -spid, user, QString::fromLatin1(op), year, grd, QString::fromLatin1(code)});
        QCOMPARE(service.GetCountChoseBarCodeOnShift(12, "S"), qint16(2));
        // Rows of another connection do not count.
        auto other = db.connectAgain();
        db.database().run("UPDATE Zelv_Mag_BarCode_Input_Sur_tym SET SPID = ? WHERE BarCode = '2'",
                          {-TestDatabase::spidOf(*other)});
        QCOMPARE(service.GetCountChoseBarCodeOnShift(12, "S"), qint16(1));
        QCOMPARE(reporter.reports.size(), 0);
    }

    void countFailsWithMinusOne()
    {
        RecordingReporter reporter;
        TestDatabase db;
        db.database().run("DROP TABLE Zelv_Mag_BarCode_Input_Sur_tym");
        clsMagWatchShiftLoc service;
        QCOMPARE(service.GetCountChoseBarCodeOnShift(12, "S"), qint16(-1));
        QCOMPARE(reporter.reports.size(), 1);
        QCOMPARE(reporter.reports[0].function, QStringLiteral("GetCountChoseBarCodeOnShift"));
    }
};

QTEST_MAIN(tst_ShiftService)
#include "tst_shiftservice.moc"
