#include "support/FailureOf.h"
#include "support/TestDatabase.h"

#include <QtTest>

// The shared package table keeps a package's place consistent: a numeric barcode, an address
// exactly when it lies on a location, and nothing held by a used-up package.
class tst_Packages : public QObject {
    Q_OBJECT

private slots:
    void placeRules_data()
    {
        QTest::addColumn<QString>("values");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("on a location") << "'2600000001', 'M-1', 25, 'L', 1, 3, 2, 1, 'Y'" << true;
        QTest::newRow("in the buffer") << "'2600000002', 'M-1', 25, 'B', NULL, NULL, NULL, NULL, 'Y'" << true;
        QTest::newRow("issued") << "'2600000003', 'M-1', 25, 'W', NULL, NULL, NULL, NULL, 'Y'" << true;
        QTest::newRow("used up on a location") << "'2600000004', 'M-1', 0, 'L', 1, 3, 2, 1, 'N'" << true;
        QTest::newRow("barcode with a letter") << "'26A0000001', 'M-1', 25, 'L', 1, 3, 2, 1, 'Y'" << false;
        QTest::newRow("empty barcode") << "'', 'M-1', 25, 'B', NULL, NULL, NULL, NULL, 'Y'" << false;
        QTest::newRow("on a location without its shelf") << "'2600000005', 'M-1', 25, 'L', 1, 3, NULL, 1, 'Y'" << false;
        QTest::newRow("buffer with an address") << "'2600000006', 'M-1', 25, 'B', 1, 3, 2, 1, 'Y'" << false;
        QTest::newRow("unknown place") << "'2600000007', 'M-1', 25, 'X', NULL, NULL, NULL, NULL, 'Y'" << false;
        QTest::newRow("used up but holding") << "'2600000008', 'M-1', 5, 'L', 1, 3, 2, 1, 'N'" << false;
        QTest::newRow("negative quantity") << "'2600000009', 'M-1', -1, 'B', NULL, NULL, NULL, NULL, 'Y'" << false;
    }
    void placeRules()
    {
        QFETCH(QString, values);
        QFETCH(bool, accepted);
        TestDatabase db;
        const Failure failure = failureOf([&] {
            db.database().run("INSERT INTO Zelv_Mag_BarCode_Sur_Zelvarina (BarCode, ItemCode, Quantity, PlaceStatus, "
                              "Rank, Stand, Shelf, Location, Active) VALUES (" + values + ")");
        });
        QCOMPARE(failure.number == 0, accepted);
    }

    void barcodesAreUnique()
    {
        TestDatabase db;
        const QString insert = "INSERT INTO Zelv_Mag_BarCode_Sur_Zelvarina (BarCode, ItemCode, Quantity, PlaceStatus) "
                               "VALUES ('2600000001', 'M-1', 10, 'B')";
        db.database().run(insert);
        QVERIFY(failureOf([&] { db.database().run(insert); }).number != 0);
    }
};

QTEST_GUILESS_MAIN(tst_Packages)
#include "tst_packages.moc"
