#include "support/MapFixture.h"

#include "support/MsgBoxRecorder.h"
#include "support/RecordingConnection.h"

#include <QtTest>

namespace {

QStringList shownBoxes(const MsgBoxRecorder& boxes)
{
    QStringList out;
    for (const auto& box : boxes.boxes()) out << box.title + QLatin1Char('|') + box.text;
    return out;
}

QStringList shownReports(const RecordingReporter& reporter)
{
    QStringList out;
    for (const auto& report : reporter.reports)
        out << QStringLiteral("%1|%2|%3|%4").arg(report.object, report.function).arg(report.number).arg(report.description);
    return out;
}

// Stands of row 1 to 3 with one to four shelves of one to three locations, enough stands for
// more than one request of shelf queries.
void seedStands(TestDatabase& db, int stands)
{
    db.database().run(QStringLiteral("BEGIN"));
    for (int i = 0; i < stands; ++i) {
        const int rank = i % 3 + 1, stand = i / 3 + 1;
        seed::stand(db, rank, stand, 4, 1000 + stand * 700, 1000 + rank * 1300);
        QList<int> counts;
        for (int shelf = 0; shelf < i % 4 + 1; ++shelf) counts << (i + shelf) % 3 + 1;
        seed::locations(db, rank, stand, counts);
    }
    db.database().run(QStringLiteral("UPDATE zelv_mag_Location SET LocationPercent = (Stand * 7 + Shelf * 3) % 101, "
                                     "LocationIcon = 'x.ico'"));
    db.database().run(QStringLiteral("COMMIT"));
}

}

// The map's reads sent together give what the same texts give one by one: a build, and the
// fill of many locations at once, failures included.
class TestBatchedReads : public QObject {
    Q_OBJECT

private slots:
    void buildAsOneByOne_data()
    {
        QTest::addColumn<int>("stands");
        QTest::addColumn<QString>("fault");
        QTest::newRow("a few stands") << 7 << "";
        QTest::newRow("more stands than one request holds") << int(Connection::BatchLimit) + 20 << "";
        QTest::newRow("a stand row that does not convert") << 12 << "ShelfCount";
        QTest::newRow("a shelf count that does not convert") << 12 << "Shelf";
        QTest::newRow("a stand without locations") << 12 << "locations";
    }
    void buildAsOneByOne()
    {
        QFETCH(int, stands);
        QFETCH(QString, fault);
        TestDatabase db;
        seedStands(db, stands);
        if (fault == QLatin1String("ShelfCount"))
            db.database().run(QStringLiteral("UPDATE zelv_mag_Stand SET ShelfCount = NULL WHERE Rank = 2 AND Stand = 3"));
        if (fault == QLatin1String("Shelf"))
            db.database().run(QStringLiteral("UPDATE zelv_mag_Location SET Shelf = 70000 WHERE Rank = 3 AND Stand = 2 "
                                             "AND Shelf = 1"));
        if (fault == QLatin1String("locations"))
            db.database().run(QStringLiteral("DELETE FROM zelv_mag_Location WHERE Rank = 1 AND Stand = 2"));

        RecordingConnection oneByOne(db.connection());
        QStringList results[2], shown[2];
        for (int batched = 0; batched < 2; ++batched) {
            Session::setConnection(batched ? &db.connection() : &oneByOne);
            MsgBoxRecorder boxes;
            MapFixture f;
            f.build();
            results[batched] = f.drawn();
            shown[batched] = shownBoxes(boxes);
        }
        Session::setConnection(&db.connection());
        QVERIFY(!results[0].isEmpty());
        QCOMPARE(results[1], results[0]);
        QCOMPARE(shown[1], shown[0]);
        // (So many stands have more names than the write-back takes: its message shows.)
        QCOMPARE(shown[0].isEmpty(), (fault.isEmpty() || fault == QLatin1String("locations")) && stands < 100);
        // One by one: the stand query, a shelf query per stand read, the icon list.
        if (fault.isEmpty()) QCOMPARE(oneByOne.opened, stands + 2);
    }

    // GetLocationPercent of many addresses at once answers each as the single call does: its
    // fill, item and group; -1, "0", -1 for a missing location; a value that does not convert
    // reported under "GetLocationPercent" and answered as missing.
    void locationPercentsAsOneByOne()
    {
        TestDatabase db;
        seedStands(db, 30);
        seed::item(db, 1, 1, 1, 1, Value("M-1"), Value(4));
        seed::item(db, 2, 3, 2, 1, Value("M-2"));
        seed::item(db, 3, 4, 1, 2, Value::null(), Value::null());
        db.database().run(QStringLiteral("UPDATE zelv_mag_Location SET LocationPercent = 40000 WHERE Rank = 2 AND "
                                         "Stand = 5 AND Shelf = 1 AND Location = 1"));
        db.database().run(QStringLiteral("UPDATE zelv_mag_Location SET LocationPercent = NULL WHERE Rank = 1 AND "
                                         "Stand = 2 AND Shelf = 1 AND Location = 1"));
        QList<LocationAddress> addresses;
        for (qint16 rank = 1; rank <= 3; ++rank)
            for (qint16 stand = 1; stand <= 10; ++stand)
                for (qint16 shelf = 1; shelf <= 4; ++shelf)
                    for (qint16 location = 1; location <= 3; ++location)
                        addresses.append({rank, stand, shelf, location});
        QVERIFY(addresses.size() > Connection::BatchLimit);

        QStringList one, many;
        QStringList reported[2];
        {
            RecordingReporter reporter;
            clsMagWatch service;
            for (const LocationAddress& a : addresses) {
                qint16 percent = 5, group = 5;
                QString item = QStringLiteral("?");
                const bool found = service.GetLocationPercent(a.Rank, a.Stand, a.Shelf, a.Location, percent, item, group);
                one << QStringLiteral("%1 %2 %3 %4").arg(found).arg(percent).arg(item).arg(group);
            }
            reported[0] = shownReports(reporter);
        }
        {
            RecordingReporter reporter;
            clsMagWatch service;
            for (const auto& answer : service.GetLocationPercents(addresses))
                many << QStringLiteral("%1 %2 %3 %4").arg(answer.found).arg(answer.percent).arg(answer.itemCode).arg(answer.group);
            reported[1] = shownReports(reporter);
        }
        QCOMPARE(many, one);
        QCOMPARE(reported[1], reported[0]);
        QCOMPARE(reported[0].size(), 1);
        QVERIFY(reported[0][0].startsWith(QStringLiteral("clsMagWatch|GetLocationPercent|6|")));
        QVERIFY(one.contains(QStringLiteral("1 0  0")));  // NULL percent, no item row
        QVERIFY(one.contains(QStringLiteral("0 -1 0 -1")));
        QVERIFY(one.contains(QStringLiteral("1 %1 M-1 4").arg((1 * 7 + 1 * 3) % 101)));
        QCOMPARE(clsMagWatch().GetLocationPercents({}).size(), 0);
    }
};

QTEST_MAIN(TestBatchedReads)
#include "tst_batchedreads.moc"
