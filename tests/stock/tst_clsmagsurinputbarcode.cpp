/*
 * Tests clsMagSurInputBarCode against a TestDatabase seeded by seedOrders: document number and
 * year lookups, barcode saving with its uniqueness and validity checks, item packing parameters
 * with range checks on their 16-bit fields, label template and printer lookups, and a table of
 * members run with no connection. RecordingReporter collects the boxes the service raises, and
 * each test counts them to tell a quiet miss from a reported failure. lastNumberRange builds its
 * database from a changed catalog, so a procedure answers a chosen number.
 */
#include "support/StockFixture.h"

#include "data/Session.h"
#include "labels/LabelTemplates.h"
#include "services/stock/clsMagSurInputBarCode.h"
#include "suitedb/objects/SuiteObjects.h"
#include "support/RecordingReporter.h"


#include <QtTest>

class tst_clsMagSurInputBarCode : public QObject {
    Q_OBJECT

private slots:

    // The documents of a line, its last running number, the barcodes stored once each (a
    // second station cannot save a number already taken), the line's count and status.
    void numbersALine()
    {
        TestDatabase db;
        seedOrders(db.database());
        RecordingReporter reporter;
        clsMagSurInputBarCode service;
        // Order 812 carries number 4700 and a 2009 date; the unknown 999 gives 0 for both number
        // and year.
        QCOMPARE(service.GetDocNum(812), 4700);
        QCOMPARE(service.GetDocYear(812), 2009);
        QCOMPARE(service.GetDocNum(999), 0);
        QCOMPARE(service.GetDocYear(999), 0);
        QCOMPARE(service.GetDocYear(813), 0);  // no document date
        // No barcodes saved yet: last number 0, status 0, count 0.
        QCOMPARE(service.GetLastNumberCode(2009, 4700, 812, 3), 0);
        QString message;
        QCOMPARE(service.GetIconLineStatus(812, 3, 1, message), qint16(0));
        QCOMPARE(service.GetQuantityBarCode(812, 3), 0);

        QVERIFY(service.SaveBarCode(2009, 4700, 812, 3, 1, "0947000301", 1, "M-1"));
        QVERIFY(service.SaveBarCode(2009, 4700, 812, 3, 2, "0947000302", 1, "M-1"));
        QCOMPARE(service.GetLastNumberCode(2009, 4700, 812, 3), 2);
        // Status 1 with the message "2 z 3": two labels saved for a line of 25 kg packed by 10.
        QCOMPARE(service.GetIconLineStatus(812, 3, 1, message), qint16(1));
        QCOMPARE(message, QStringLiteral("Etykiety: 2 z 3."));

        QVERIFY(!service.SaveBarCode(2009, 4700, 812, 3, 3, "0947000302", 1, "M-1"));  // barcode taken
        // A second connection stands in for another station; it still sees number 2 saved by the
        // first.
        auto other = db.connectAgain();
        Session::setConnection(other.get());
        QVERIFY(!service.SaveBarCode(2009, 4700, 812, 3, 2, "0947000399", 2, "M-1"));  // number taken
        // The original connection is restored so the remaining calls use it.
        Session::setConnection(&db.connection());
        QVERIFY(!service.SaveBarCode(2009, 4700, 812, 3, 3, "09470A0303", 1, "M-1"));  // not a number
        QVERIFY(!service.SaveBarCode(2009, 4701, 812, 3, 3, "0947000303", 1, "M-1"));  // another order's number
        QVERIFY(!service.SaveBarCode(2009, 4700, 812, 4, 1, "0947000401", 1, "M-1"));  // no such line
        // Number 3 with a fresh barcode completes the line: count 3, status 2.
        QVERIFY(service.SaveBarCode(2009, 4700, 812, 3, 3, "0947000303", 1, "M-1"));
        QCOMPARE(service.GetQuantityBarCode(812, 3), 3);
        QCOMPARE(service.GetIconLineStatus(812, 3, 1, message), qint16(2));
        QCOMPARE(service.GetQuantityBarCode(812, 9), 0);  // the function answers NULL
        // A line that does not exist gives -1 and a message, not a report.
        QCOMPARE(service.GetIconLineStatus(812, 9, 1, message), qint16(-1));
        QCOMPARE(message, QStringLiteral("Brak linii zamówienia."));
        QCOMPARE(reporter.reports.size(), 0);
        // Only three rows are stored: every refused save wrote nothing.
        QCOMPARE(db.database().query("SELECT count(*) FROM Zelv_mag_BarCode_Number_Sur").value(0, 0), Value(qint64(3)));
    }

    void itemPacking()
    {
        TestDatabase db;
        seedOrders(db.database());
        RecordingReporter reporter;
        clsMagSurInputBarCode service;
        double length = -1, width = -1, height = -1;
        qint16 perPackage = -1;
        QString unit = QStringLiteral("kept");
        // Unknown item: false, with every output kept as it was.
        QVERIFY(!service.GetParamItemCode("X-9", length, width, height, perPackage, unit));
        QCOMPARE(unit, QStringLiteral("kept"));
        QCOMPARE(length, -1.0);
        // M-2's NULL packing columns read back as 0 and an empty unit.
        QVERIFY(service.GetParamItemCode("M-2", length, width, height, perPackage, unit));
        QCOMPARE(length, 0.0);
        QCOMPARE(perPackage, qint16(0));
        QCOMPARE(unit, QString());
        QCOMPARE(service.GetStatusItemCode("M-2"), qint16(0));

        // Saved under the lowercase "m-2", yet read back under "M-2".
        QVERIFY(service.SaveItemCodeParam("m-2", 50.5, 40, 30, 25, "karton", 1));
        QVERIFY(service.GetParamItemCode("M-2", length, width, height, perPackage, unit));
        QCOMPARE(length, 50.5);
        QCOMPARE(height, 30.0);
        QCOMPARE(perPackage, qint16(25));
        QCOMPARE(unit, QStringLiteral("karton"));
        QCOMPARE(service.GetStatusItemCode("M-2"), qint16(1));

        QVERIFY(!service.SaveItemCodeParam("X-9", 1, 1, 1, 1, "szt", 1));
        // A negative length is refused.
        QVERIFY(!service.SaveItemCodeParam("M-2", -1, 1, 1, 1, "szt", 1));
        QCOMPARE(service.GetStatusItemCode(""), qint16(-1));          // NULL goes to the function
        QCOMPARE(service.GetStatusItemCode("O'Brien"), qint16(-1));   // quote doubled
        // Refusals and quote handling raise no report.
        QCOMPARE(reporter.reports.size(), 0);
    }

    // The last running number is a 16-bit number: what the procedure answers outside that
    // range is a failure, never a number handed on.
    void lastNumberRange_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("highest") << 32767 << 32767;
        QTest::newRow("lowest") << -32768 << -32768;
        QTest::newRow("one over") << 32768 << -1;
        QTest::newRow("one under") << -32769 << -1;
        QTest::newRow("far over") << 70000 << -1;
    }
    void lastNumberRange()
    {
        QFETCH(int, answer);
        QFETCH(int, result);
        // The catalog is copied and one procedure's body replaced to answer the row's number; the
        // database is then built from that copy.
        SuiteCatalog catalog = suiteObjects();
        SuiteProcedure last = *catalog.procedure("Zelv_mag_GetLastBarCode_Sur");
        last.body = [answer](ProcedureCall&) { return answer; };
        catalog.addProcedure(last);
        TestDatabase db(catalog);
        RecordingReporter reporter;
        clsMagSurInputBarCode service;
        QCOMPARE(service.GetLastNumberCode(2009, 4700, 812, 3), result);
        // A report appears only when the answer falls outside -32768 to 32767.
        QCOMPARE(reporter.reports.size(), result == answer ? 0 : 1);
        if (reporter.reports.size())
            QCOMPARE(reporter.reports.last().box.title, QStringLiteral("Error - clsMagSurInputBarCode [GetLastNumberCode]"));
    }

    // The quantity per package is a whole 16-bit number: anything else fails the call and
    // leaves the caller's count, the dimensions and the unit read all the same.
    void packingQuantity_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<bool>("read");
        QTest::newRow("whole") << 12.0 << true;
        QTest::newRow("highest") << 32767.0 << true;
        QTest::newRow("lowest") << -32768.0 << true;
        QTest::newRow("a half") << 12.5 << false;
        QTest::newRow("a little over whole") << 3.0001 << false;
        QTest::newRow("over the range") << 70000.0 << false;
        QTest::newRow("under the range") << -32769.0 << false;
    }
    void packingQuantity()
    {
        QFETCH(double, stored);
        QFETCH(bool, read);
        TestDatabase db;
        seedOrders(db.database());
        // The stored per-package quantity is the row's value.
        db.database().run("UPDATE OITM SET PurPackUn = ? WHERE ItemCode = 'M-1'", {stored});
        RecordingReporter reporter;
        clsMagSurInputBarCode service;
        double length = -1, width = -1, height = -1;
        qint16 perPackage = -1;
        QString unit = QStringLiteral("kept");
        QCOMPARE(service.GetParamItemCode("M-1", length, width, height, perPackage, unit), read);
        // Dimensions and unit are read whether or not the quantity passes.
        QCOMPARE(length, 40.0);
        QCOMPARE(width, 30.0);
        QCOMPARE(height, 20.0);
        QCOMPARE(unit, QStringLiteral("worek"));
        if (read) {
            QCOMPARE(reporter.reports.size(), 0);
            QCOMPARE(perPackage, qint16(stored));
        } else {
            QCOMPARE(reporter.reports.size(), 1);
            QCOMPARE(reporter.reports.last().box.title, QStringLiteral("Error - clsMagSurInputBarCode [GetParamItemCode]"));
            // On failure the caller's -1 stays.
            QCOMPARE(perPackage, qint16(-1));
        }
    }

    // The barcode screen's template selection: the user's active package template (group 4)
    // into the form's three template fields.
    void templateSelection()
    {
        TestDatabase db;
        // Two templates belong to group 4: codes 2 and 3.
        db.database().run("INSERT INTO Zelv_ListPrint (RaportCode, RaportName, RaportFile, GroupForm) VALUES "
                          "(1, 'Lokalizacja', 'Lok.html', 3), (2, 'Paczka', 'Paczka.html', 4), (3, 'Paczka duża', 'Duza.html', 4)");
        // User 7 chose template 3 for group 4.
        db.database().run("INSERT INTO Zelv_PrintActiveUser (UserSign, GroupForm, RaportCode) VALUES (7, 3, 1), (7, 4, 3)");
        RecordingReporter reporter;
        clsMagSurInputBarCode service;
        auto fields = service.SetPrintRaportParam(LabelTemplates::templateQuery(7, LabelTemplates::PackageLabelGroup));
        QVERIFY(fields);
        QCOMPARE(fields->name, QStringLiteral("Paczka duża"));
        QCOMPARE(fields->file, QStringLiteral("Duza.html"));
        QCOMPARE(fields->code, QStringLiteral("3"));
        // User 8 has no choice: the fields come back empty, not failed.
        fields = service.SetPrintRaportParam(LabelTemplates::templateQuery(8, LabelTemplates::PackageLabelGroup));
        QVERIFY(fields);
        QCOMPARE(fields->name, QString());
        QCOMPARE(fields->code, QString());
        QCOMPARE(reporter.reports.size(), 0);
        // A query that fails: the service's box and no template.
        QVERIFY(!service.SetPrintRaportParam(QStringLiteral("select RaportCode from Zelv_NoSuchTable")));
        QCOMPARE(reporter.reports.size(), 1);
        QCOMPARE(reporter.reports.last().box.title, QStringLiteral("Error - clsMagSurInputBarCode [SetPrintRaportParam]"));
    }

    // The label printer of code 100: its name, or a refusal with the empty name.
    void labelPrinter()
    {
        TestDatabase db;
        const auto lookUp = [&] {
            // Calls the printer procedure with code 100.
            return db.connection().execute("dbo.Zelv_Get_PrintersName", ProcedureInputs().set("@EtykietCodePrint", 100));
        };
        ProcedureResult none = lookUp();
        // Without a row: return value 1 and an empty name at output 2.
        QCOMPARE(none.returnValue(), Value(qint64(1)));
        QCOMPARE(none.values.at(2), Value(QString()));
        db.database().run("INSERT INTO Zelv_Printers VALUES (100, 'Zebra GK420')");
        const ProcedureResult found = lookUp();
        // Once the printer row exists: return value 0 and its name.
        QCOMPARE(found.returnValue(), Value(qint64(0)));
        QCOMPARE(found.values.at(2), Value("Zebra GK420"));
    }

    // Without a connection every member gives its failure value and a box titled with the
    // class and the member.
    void failures_data()
    {
        QTest::addColumn<FailingCall>("call");
        // One service shared by every row's check; shared_ptr keeps it alive after failures_data
        // returns.
        auto service = std::make_shared<clsMagSurInputBarCode>();
        auto row = [&](const char* member, std::function<bool()> check) {
            QTest::newRow(member) << FailingCall{QString::fromLatin1(member), std::move(check)};
        };
        row("GetIconLineStatus", [=] {
            QString m = "kept";
            // The message must also stay untouched.
            return service->GetIconLineStatus(1, 1, 1, m) == -1 && m == "kept";
        });
        row("GetDocNum", [=] { return service->GetDocNum(1) == -1; });
        row("GetDocYear", [=] { return service->GetDocYear(1) == -1; });
        row("GetLastNumberCode", [=] { return service->GetLastNumberCode(1, 1, 1, 1) == -1; });
        row("SaveBarCode", [=] { return !service->SaveBarCode(1, 1, 1, 1, 1, "1", 1, "M"); });
        row("GetParamItemCode", [=] {
            double a = 0, b = 0, c = 0;
            qint16 d = 0;
            QString e;
            return !service->GetParamItemCode("M", a, b, c, d, e);
        });
        row("SaveItemCodeParam", [=] { return !service->SaveItemCodeParam("M", 1, 1, 1, 1, "x", 1); });
        row("GetStatusItemCode", [=] { return service->GetStatusItemCode("M") == -1; });
        // GetQuantityBarCode's failure value is 0, not -1.
        row("GetQuantityBarCode", [=] { return service->GetQuantityBarCode(1, 1) == 0; });
    }
    void failures()
    {
        QFETCH(FailingCall, call);
        RecordingReporter reporter;
        Connection* saved = Session::connection();
        // The connection is removed only for the call and restored before QVERIFY, because a
        // failed check returns at once and would leave later tests with no connection.
        Session::setConnection(nullptr);
        const bool failureValue = call.givesFailureValue();
        Session::setConnection(saved);
        QVERIFY(failureValue);
        QCOMPARE(reporter.reports.size(), 1);
        QCOMPARE(reporter.reports.last().box.title, QStringLiteral("Error - clsMagSurInputBarCode [%1]").arg(call.member));
    }
};

// QTEST_GUILESS_MAIN suffices: no widget is created.
QTEST_GUILESS_MAIN(tst_clsMagSurInputBarCode)
#include "tst_clsmagsurinputbarcode.moc"
