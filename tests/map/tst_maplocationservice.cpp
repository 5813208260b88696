#include "support/MapFixture.h"

#include "suitedb/engine/ProcedureCall.h"

#include <QTest>

namespace {

const QStringList One{QString()};

// The catalog with zelv_mag_SaveLocationIDTab answering as the test needs.
SuiteCatalog withSaveAnswer(int returnValue, const Value& message)
{
    SuiteCatalog catalog = suiteObjects();
    catalog.addProcedure({QStringLiteral("zelv_mag_SaveLocationIDTab"),
                          {{QStringLiteral("@LocationName_1")}, {QStringLiteral("@LocationName_2")},
                           {QStringLiteral("@LocationName_3")},
                           {QStringLiteral("@ErrDesc"), ParameterDirection::InputOutput}},
                          [returnValue, message](ProcedureCall& call) {
                              call.setOutput(QStringLiteral("@ErrDesc"), message);
                              return returnValue;
                          }});
    return catalog;
}

}

class TestMapLocationService : public QObject {
    Q_OBJECT

private slots:
    void emptyTablesLeaveTheSingleEmptyElement()
    {
        TestDatabase db;
        RecordingReporter reporter;
        clsMagWatch service;
        QStringList a = One, b = One, c = One, d = One;
        QVERIFY(service.GetIconStandName(a, b, c));
        QCOMPARE(a, One);
        QCOMPARE(c, One);
        QVERIFY(service.GetIconLoactionName(a, b, c));
        QCOMPARE(b, One);
        for (qint16 mode : {0, 1}) {
            QVERIFY(service.GetIconLoactionNameItem(a, b, c, d, mode));
            QCOMPARE(d, One);
        }
        QVERIFY(reporter.reports.isEmpty());
    }

    void listsStayInStepWithEmptyValues()
    {
        TestDatabase db;
        clsMagWatch service;
        seed::stand(db, 1, 2, 4, 0, 0, QStringLiteral("S.ico"));
        seed::stand(db, 1, 1, 4, 0, 0, Value::null());
        QStringList ranks = One, stands = One, icons = One;
        QVERIFY(service.GetIconStandName(ranks, stands, icons));
        QCOMPARE(ranks, (QStringList{"1", "1"}));
        QCOMPARE(stands, (QStringList{"1", "2"}));
        QCOMPARE(icons, (QStringList{"", "S.ico"}));
    }

    void aLocationWithoutItemRow()
    {
        TestDatabase db;
        RecordingReporter reporter;
        clsMagWatch service;
        seed::location(db, 1, 3, 2, 1, QStringLiteral("A.ico"), 40);
        db.database().run(QStringLiteral("UPDATE zelv_mag_Location SET LocationName = '1_3_2_1_LC_2'"));

        QStringList names = One, icons = One, statuses = One, percents = One, items = One, groups = One;
        QVERIFY(service.GetIconLoactionName(names, icons, statuses));
        QCOMPARE(statuses, QStringList{"0"});
        QVERIFY(service.GetIconLoactionNameItem(names, percents, items, groups, 0));
        QCOMPARE(items, QStringList{""});
        QCOMPARE(groups, QStringList{"-1"});
        QCOMPARE(percents, QStringList{"40"});
        items = groups = One;
        QVERIFY(service.GetIconLoactionNameItem(names, percents, items, groups, 1));
        QCOMPARE(items, QStringList{"EMPTY"});
        QCOMPARE(groups, QStringList{"0"});

        QString code = "before", name = "before", groupName = "before";
        qint16 group = 7, status = 7;
        QVERIFY(!service.GetParamLocalization(1, 3, 2, 1, code, name, group, groupName, status));
        QCOMPARE(code, QStringLiteral("before"));
        QCOMPARE(group, qint16(7));

        qint16 percent = 0, itemGroup = 9;
        QVERIFY(service.GetLocationPercent(1, 3, 2, 1, percent, code, itemGroup));
        QCOMPARE(percent, qint16(40));
        QCOMPARE(code, QString());
        QCOMPARE(itemGroup, qint16(0));

        QVERIFY(!service.GetLocationPercent(1, 3, 2, 9, percent, code, itemGroup));
        QCOMPARE(percent, qint16(-1));
        QCOMPARE(code, QStringLiteral("0"));
        QCOMPARE(itemGroup, qint16(-1));
        QVERIFY(reporter.reports.isEmpty());
    }

    void aGroupOfThreeItemsListsTheLocationThreeTimes()
    {
        TestDatabase db;
        clsMagWatch service;
        seed::location(db, 1, 1, 1, 1);
        seed::location(db, 1, 1, 1, 2);
        db.database().run(QStringLiteral("UPDATE zelv_mag_Location SET LocationName = 'L' || Location"));
        seed::group(db, 5, QStringLiteral("Śruby"), {"S1", "S2", "S3"});
        seed::item(db, 1, 1, 1, 1, QStringLiteral("X"), 5);
        QStringList names = One, percents = One, items = One, groups = One;
        QVERIFY(service.GetIconLoactionNameItem(names, percents, items, groups, 1));
        QCOMPARE(names, (QStringList{"L1", "L1", "L1", "L2"}));
        QStringList first = items.mid(0, 3);
        first.sort();
        QCOMPARE(first, (QStringList{"S1", "S2", "S3"}));
        QCOMPARE(items.last(), QStringLiteral("EMPTY"));
        QCOMPARE(groups, (QStringList{"5", "5", "5", "0"}));

        QString code, name, groupName;
        qint16 group = 0, status = 9;
        QVERIFY(service.GetParamLocalization(1, 1, 1, 1, code, name, group, groupName, status));
        QCOMPARE(group, qint16(5));
        QCOMPARE(groupName, QStringLiteral("Śruby"));
        QCOMPARE(status, qint16(0));
    }

    void standParameters()
    {
        TestDatabase db;
        clsMagWatch service;
        seed::locations(db, 2, 4, {3, 0, 2});
        qint16 shelf = 9, count = 9;
        QVERIFY(service.GetStandParam(2, 4, shelf, count));
        QCOMPARE(shelf, qint16(3));
        QCOMPARE(count, qint16(5));
        QVERIFY(service.GetStandParam(2, 99, shelf, count));
        QCOMPARE(shelf, qint16(0));
        QCOMPARE(count, qint16(0));
    }

    void presenceTests_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("onLocation");
        QTest::addColumn<bool>("inGroup");
        QTest::newRow("on a location") << "M-1" << true << false;
        QTest::newRow("only in a group") << "G-1" << false << true;
        QTest::newRow("with a quote") << "O'Brien" << true << false;
        QTest::newRow("blank matches nothing") << "   " << false << false;
        QTest::newRow("unknown") << "nothing" << false << false;
    }

    void presenceTests()
    {
        QFETCH(QString, code);
        QFETCH(bool, onLocation);
        QFETCH(bool, inGroup);
        TestDatabase db;
        RecordingReporter reporter;
        clsMagWatch service;
        seed::location(db, 1, 1, 1, 1);
        seed::location(db, 1, 1, 1, 2);
        seed::item(db, 1, 1, 1, 1, QStringLiteral("M-1"));
        seed::item(db, 1, 1, 1, 2, QStringLiteral("O'Brien"));
        seed::group(db, 1, QStringLiteral("G"), {"G-1"});
        QCOMPARE(service.TestExistsSurOnMag(code), onLocation);
        QCOMPARE(service.TestExistsSurOnMagGroup(code), inGroup);
        QVERIFY(reporter.reports.isEmpty());
    }

    void aMalformedNameRefusesTheWholeList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("as the map writes it") << "1_1_1_2_LB_3" << true;
        QTest::newRow("negative row, not stored") << "-1_1_1_2_LB_3" << true;
        QTest::newRow("no size code") << "1_1_1_2__3" << true;
        QTest::newRow("five parts") << "1_1_2_LB_3" << false;
        QTest::newRow("seven parts") << "1_1_1_2_LB_3_4" << false;
        QTest::newRow("digit in the size code") << "1_1_1_2_L1_3" << false;
        QTest::newRow("sequence not a number") << "1_1_1_2_LB_x" << false;
        QTest::newRow("negative sequence") << "1_1_1_2_LB_-3" << false;
        QTest::newRow("lone minus") << "1_-_1_2_LB_3" << false;
        QTest::newRow("digit of another script") << QStringLiteral(u"1_1_1_\u0662_LB_3") << false;
        QTest::newRow("number beyond 64 bits") << "1_1_1_99999999999999999999_LB_3" << false;
    }

    void aMalformedNameRefusesTheWholeList()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        TestDatabase db;
        clsMagWatch service;
        seed::locations(db, 1, 1, {2});
        QString message;
        QCOMPARE(service.SaveLocalizationIDTab("1_1_1_1_LA_7," + name, "", "", message), accepted);
        QCOMPARE(message, accepted ? QString() : QStringLiteral("Nieprawidłowa nazwa lokalizacji: ") + name);
        const RecordSet first =
            db.database().query(QStringLiteral("SELECT LocationName FROM zelv_mag_Location WHERE Location = 1"));
        QCOMPARE(first.value(0, 0).toDisplayText() == QStringLiteral("1_1_1_1_LA_7"), accepted);
    }

    void namesAreWrittenUnderTheirAddresses()
    {
        TestDatabase db;
        clsMagWatch service;
        seed::locations(db, 1, 1, {2});
        seed::locations(db, 1, 2, {1});
        QString message = "untouched";
        QVERIFY(service.SaveLocalizationIDTab("1_1_1_1_LA_2,1_1_1_2_LB_3", "", "1_2_1_1_LC_4", message));
        QCOMPARE(message, QString());
        const RecordSet names = db.database().query(
            QStringLiteral("SELECT LocationName FROM zelv_mag_Location ORDER BY Stand, Location"));
        QCOMPARE(names.value(0, 0).toText(), QStringLiteral("1_1_1_1_LA_2"));
        QCOMPARE(names.value(1, 0).toText(), QStringLiteral("1_1_1_2_LB_3"));
        QCOMPARE(names.value(2, 0).toText(), QStringLiteral("1_2_1_1_LC_4"));

        // Again: a name differing only in case is written, of two for one address the later
        // holds, a location not stored is passed over, the unchanged one stays.
        QVERIFY(service.SaveLocalizationIDTab("1_1_1_1_la_2,1_1_1_2_LB_5", "1_1_1_2_LB_6,1_9_1_1_LX_1", "1_2_1_1_LC_4",
                                              message));
        const RecordSet again = db.database().query(
            QStringLiteral("SELECT LocationName FROM zelv_mag_Location ORDER BY Stand, Location"));
        QCOMPARE(again.recordCount(), 3);
        QCOMPARE(again.value(0, 0).toText(), QStringLiteral("1_1_1_1_la_2"));
        QCOMPARE(again.value(1, 0).toText(), QStringLiteral("1_1_1_2_LB_6"));
        QCOMPARE(again.value(2, 0).toText(), QStringLiteral("1_2_1_1_LC_4"));

        QVERIFY(service.SaveLocalizationID(1, 2, 1, 1, QStringLiteral("1_2_1_1_LC_9"), message));
        QVERIFY(!service.SaveLocalizationID(1, 2, 1, 7, QStringLiteral("1_2_1_7_LC_9"), message));
        QVERIFY(!message.isEmpty());
    }

    void writeBackOutcomes_data()
    {
        QTest::addColumn<int>("returnValue");
        QTest::addColumn<Value>("message");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("handedBack");
        QTest::addColumn<bool>("reported");
        QTest::newRow("refused with 1") << 1 << Value("Odmowa zapisu") << false << "Odmowa zapisu" << false;
        QTest::newRow("refused with -1") << -1 << Value("Ujemny") << false << "Ujemny" << false;
        QTest::newRow("null message after 0") << 0 << Value::null() << true << "" << false;
        QTest::newRow("null message after 1") << 1 << Value::null() << false << "" << false;
        QTest::newRow("return value beyond 16 bits") << 70000 << Value("x") << false << "x" << false;
        QTest::newRow("accepted") << 0 << Value("OK") << true << "OK" << false;
    }

    void writeBackOutcomes()
    {
        QFETCH(int, returnValue);
        QFETCH(Value, message);
        QFETCH(bool, result);
        QFETCH(QString, handedBack);
        QFETCH(bool, reported);
        TestDatabase db(withSaveAnswer(returnValue, message));
        RecordingReporter reporter;
        clsMagWatch service;
        QString text = "untouched";
        QCOMPARE(service.SaveLocalizationIDTab("", "", "", text), result);
        QCOMPARE(text, handedBack);
        QCOMPARE(reporter.reports.size(), reported ? 1 : 0);
        if (reported) QCOMPARE(reporter.reports[0].function, QStringLiteral("SaveLocalizationIDTab"));
    }

    void failuresAreReportedUnderTheClassName_data()
    {
        QTest::addColumn<QString>("className");
        for (const char* name : {"clsMagWatch", "clsMagWatchShiftLoc", "clsMagWatchBarCodeLoc", "clsMagCreate"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }

    void failuresAreReportedUnderTheClassName()
    {
        QFETCH(QString, className);
        TestDatabase db;
        RecordingReporter reporter;
        MapLocationService service(className);
        db.database().run(QStringLiteral("DROP TABLE zelv_mag_Stand"));
        QStringList a = One, b = One, c = One, d = One;
        QVERIFY(!service.GetIconStandName(a, b, c));
        QVERIFY(!service.GetIconLoactionNameItem(a, b, c, d, 2));  // no such mode
        QCOMPARE(reporter.reports.size(), 2);
        QCOMPARE(reporter.reports[0].type, 4);
        QCOMPARE(reporter.reports[0].object, className);
        QCOMPARE(reporter.reports[0].function, QStringLiteral("GetIconStandName"));
        QCOMPARE(reporter.reports[1].function, QStringLiteral("GetIconLoactionNameItem"));
        QCOMPARE(a, One);
    }

    void theShortParameterFormReadsTheItemOnly()
    {
        TestDatabase db;
        MapLocationService service(QStringLiteral("clsMagWatchShiftLoc"));
        seed::location(db, 1, 1, 1, 1);
        seed::item(db, 1, 1, 1, 1, QStringLiteral("M-1"), Value::null());
        QString code, name;
        qint16 group = 9;
        QVERIFY(service.GetParamLocalization(1, 1, 1, 1, code, name, group));
        QCOMPARE(code, QStringLiteral("M-1"));
        QCOMPARE(group, qint16(0));
    }

    void refreshRecomputesFillPercentages()
    {
        TestDatabase db;
        clsMagWatch service;
        seed::locations(db, 1, 1, {3});
        db.database().run(QStringLiteral("UPDATE zelv_mag_Location SET LocationCapacity = 200, LocationQuantity = 50 WHERE Location = 1"));
        db.database().run(QStringLiteral("UPDATE zelv_mag_Location SET LocationCapacity = 300, LocationQuantity = 299 WHERE Location = 2"));
        db.database().run(QStringLiteral("UPDATE zelv_mag_Location SET LocationCapacity = 0, LocationQuantity = 5, LocationPercent = 70 WHERE Location = 3"));
        QVERIFY(service.RefreshQuantityOnLocationIcon(QStringLiteral("N")));
        const RecordSet rows = db.database().query(QStringLiteral("SELECT LocationPercent FROM zelv_mag_Location ORDER BY Location"));
        QCOMPARE(rows.value(0, 0).toInt16(), qint16(25));
        QCOMPARE(rows.value(1, 0).toInt16(), qint16(100));
        QCOMPARE(rows.value(2, 0).toInt16(), qint16(0));
    }
};

QTEST_MAIN(TestMapLocationService)
#include "tst_maplocationservice.moc"
