#include "data/Session.h"
#include "support/TestDatabase.h"

#include <QtTest>

// The barcode screen's procedures: the list's fixed columns, the counts, and the refusals.
class tst_BarcodeObjects : public QObject {
    Q_OBJECT

    std::unique_ptr<TestDatabase> db;

    RecordSet open(const QString& text) { return db->connection().open(text); }

private slots:
    void init()
    {
        db = std::make_unique<TestDatabase>();
        auto& d = db->database();
        d.run("INSERT INTO zelv_mag_Location (Rank, Stand, Shelf, Location, LocationQuantity, LocationCapacity, "
              "LocationPercent) VALUES (2, 1, 1, 1, 30, 60, 50)");
        d.run("INSERT INTO OITM (ItemCode, ItemName, OnHand, InvntryUom) VALUES ('M-1', 'Mąka', 30, 'kg')");
        d.run("INSERT INTO zelv_mag_Location_Item (Rank, Stand, Shelf, Location, ItemCode) VALUES (2, 1, 1, 1, 'M-1')");
        const char* insert = "INSERT INTO Zelv_Mag_BarCode_Sur_Zelvarina (BarCode, ItemCode, Quantity, PlaceStatus, "
                             "Rank, Stand, Shelf, Location, Active, YearCode, LineNum, NumberCode) "
                             "VALUES (?, 'M-1', ?, ?, ?, ?, ?, ?, ?, 2026, 3, ?)";
        d.run(insert, {"101", 20, "L", 2, 1, 1, 1, "Y", 1});
        d.run(insert, {"102", 10, "L", 2, 1, 1, 1, "Y", 2});
        d.run(insert, {"103", 0, "L", 2, 1, 1, 1, "N", 3});
        d.run(insert, {"104", 5, "B", Value::null(), Value::null(), Value::null(), Value::null(), "Y", 4});
    }
    void cleanup() { db.reset(); }

    void contents()
    {
        const RecordSet rows = open("exec Zelv_mag_Param_Location_BarCode 2,1,1,1");
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.value(0, "ItemCode").toText(), QString("M-1"));
        QCOMPARE(rows.value(0, "Quantity").toDouble(), 30.0);
        QCOMPARE(rows.value(0, "CodeActive").toInt32(), 2);
        QCOMPARE(rows.value(0, "CodeGlobal").toInt32(), 3);
        QCOMPARE(rows.value(0, "QuantityPerCalculate").toDouble(), 50.0);
        QCOMPARE(rows.value(0, "Error").toInt16(), qint16(0));
        QVERIFY(open("exec Zelv_mag_Param_Location_BarCode 2,1,1,2").value(0, "Error").toInt16() != 0);
    }

    void listColumns_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QStringList>("codes");
        // Each code shows its item: 105 lies there though the location keeps M-1.
        QTest::newRow("active") << "Y" << QStringList{"105 X-9", "102 M-1", "101 M-1"};
        QTest::newRow("all") << "N" << QStringList{"105 X-9", "103 M-1", "102 M-1", "101 M-1"};
    }
    void listColumns()
    {
        QFETCH(QString, flag);
        QFETCH(QStringList, codes);
        db->database().run("INSERT INTO Zelv_Mag_BarCode_Sur_Zelvarina (BarCode, ItemCode, Quantity, PlaceStatus, Rank, "
                           "Stand, Shelf, Location) VALUES ('105', 'X-9', 4, 'L', 2, 1, 1, 1)");
        const RecordSet rows = open("exec Zelv_mag_Watch_BarCode_Location 2,1,1,1,N'" + flag + "',1");
        QCOMPARE(rows.columnCount(), 6);
        QStringList listed;
        for (int r = 0; r < rows.recordCount(); ++r) {
            listed << rows.value(r, 0).toText() + " " + rows.value(r, 1).toText();
            for (int c = 2; c <= 4; ++c) rows.value(r, c).toInt16();  // whole numbers the label print reads
        }
        QCOMPARE(listed, codes);
        QCOMPARE(open("exec Zelv_mag_Watch_BarCode_Location 2,1,1,1,N'Y',0").recordCount(), 0);
    }

    void barCodePlace_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("found");
        QTest::newRow("on a location") << "101" << true;
        QTest::newRow("used up, still lying there") << "103" << true;
        QTest::newRow("in the buffer") << "104" << false;
        QTest::newRow("unknown") << "999" << false;
        QTest::newRow("quote") << "1'0" << false;
    }
    void barCodePlace()
    {
        QFETCH(QString, code);
        QFETCH(bool, found);
        QString literal = code;
        literal.replace("'", "''");
        const RecordSet rows = open("exec Zelv_mag_Param_BarCode N'" + literal + "'");
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.value(0, "Error").toInt16() == 0, found);
        if (found) QCOMPARE(rows.value(0, "Rank").toInt16(), qint16(2));
        else QVERIFY(!rows.value(0, "ErrorMessage").toText().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_BarcodeObjects)
#include "tst_barcodeobjects.moc"
