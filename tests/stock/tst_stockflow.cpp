#include "StockFixture.h"

#include "app/clsError.h"
#include "labels/LabelTemplates.h"
#include "screens/shift/clsMagWatchShiftLoc.h"
#include "stock/clsMagSurImput.h"
#include "stock/clsMagSurImputZelv.h"
#include "stock/clsMagSurInputBarCode.h"
#include "stock/clsMagSurOutput.h"
#include "support/MsgBoxRecorder.h"

#include <QtTest>

namespace {

const QString App = QStringLiteral("Z");
const QString Receipt = QStringLiteral("P");
const QString ComeBack = QStringLiteral("Z");

double quantityOn(TestDatabase& db, int rank, int stand, int shelf, int location)
{
    return db.database().query("SELECT LocationQuantity FROM zelv_mag_Location WHERE Rank = ? AND Stand = ? AND Shelf = ? "
                               "AND Location = ?", {rank, stand, shelf, location}).value(0, 0).toDouble();
}

QString placeOf(TestDatabase& db, const QString& barCode)
{
    return db.database().query("SELECT PlaceStatus FROM Zelv_Mag_BarCode_Sur_Zelvarina WHERE BarCode = ?", {barCode})
        .value(0, 0).toDisplayText();
}

}

class tst_StockFlow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { startErrorReporter(); }

    // A purchase-order line numbered, received, put away at its proposed locations, one package
    // shifted, issued to an order and partly returned, through the service classes only.
    void receiveIssueAndReturn()
    {
        TestDatabase db;
        seedOrders(db.database());
        db.database().run("INSERT INTO zelv_mag_Location (Rank, Stand, Shelf, Location, LocationCapacity) VALUES "
                          "(2, 15, 3, 1, 100), (2, 15, 3, 2, 100)");
        db.database().run("INSERT INTO zelv_mag_Location_Item (Rank, Stand, Shelf, Location, ItemCode) VALUES "
                          "(2, 15, 3, 1, 'M-1'), (2, 15, 3, 2, 'M-1')");
        db.database().run("INSERT INTO OUSR (UserID, User_Code) VALUES (7, 'mag')");
        MsgBoxRecorder boxes;
        const qint16 user = 7;

        // Numbering: the next numbers of the line, each barcode stored once.
        clsMagSurInputBarCode numbering;
        const qint16 year = qint16(numbering.GetDocYear(812));
        const qint32 docNum = numbering.GetDocNum(812);
        qint32 next = numbering.GetLastNumberCode(year, docNum, 812, 3);
        QStringList barCodes;
        for (int i = 0; i < 3; ++i) {
            const QString barCode = QStringLiteral("%1%2%3").arg(docNum).arg(3, 2, 10, QLatin1Char('0')).arg(++next, 3, 10, QLatin1Char('0'));
            QVERIFY(numbering.SaveBarCode(year, docNum, 812, 3, qint16(next), barCode, user, "M-1"));
            barCodes << barCode;
        }
        QVERIFY(!numbering.SaveBarCode(year, docNum, 812, 3, qint16(next + 1), barCodes.first(), user, "M-1"));

        // Receipt: staged once each, into the buffer, then onto a location by its label.
        clsMagSurImput receipt;
        const QList<double> quantities{10, 10, 5};
        for (int i = 0; i < 3; ++i)
            QVERIFY(receipt.AddBarCodeOnTemp(812, docNum, 3, barCodes[i], quantities[i], user, qint16(i + 1), 0, "N",
                                             "M-1", App, Receipt));
        QVERIFY(!receipt.AddBarCodeOnTemp(812, docNum, 3, barCodes[0], 10, user, 1, 0, "N", "M-1", App, Receipt));
        QVERIFY(!receipt.AddBarCodeOnTemp(812, docNum, 3, "4700999", 10, user, 9, 0, "N", "M-1", App, Receipt));
        QVERIFY(receipt.CheckExistRecordOnAdd(user));
        qint16 code = -1;
        QString message;
        QVERIFY(receipt.AddSurOnMag(user, App, Receipt, code, message));
        QCOMPARE(code, qint16(0));
        QVERIFY(!receipt.CheckExistRecordOnAdd(user));
        QCOMPARE(placeOf(db, barCodes[0]), QStringLiteral("B"));
        QVERIFY(!receipt.AddSurOnMag(user, App, Receipt, code, message));  // nothing staged any more
        QCOMPARE(code, qint16(1));

        // The proposed locations: the first proposal of each package is chosen; only the
        // session and user that own a proposal change it; each package goes to its chosen place.
        const auto proposals = [&](const QString& barCode) {
            return db.database().query("SELECT A.ID, A.IDCodeBar, A.Location, A.Chosen FROM \"##Temp_Prop_Location\" A "
                                       "JOIN \"##Temp_Prop_Location_BarCode\" B ON B.IDCodeBar = A.IDCodeBar "
                                       "WHERE B.BarCode = ? ORDER BY A.ID", {barCode});
        };
        const RecordSet third = proposals(barCodes[2]);
        QCOMPARE(third.recordCount(), 2);
        QString item, name, proposed;
        double quantity = 0, quantityAdd = 0;
        QVERIFY(receipt.LoadParamFormLocationChange(qint16(third.value(1, 0).toInt32()), qint16(third.value(1, 1).toInt32()),
                                                    item, name, proposed, quantity, quantityAdd));
        QCOMPARE(item, QStringLiteral("M-1"));
        QCOMPARE(name, QStringLiteral("Mąka"));
        QCOMPARE(proposed, barCodes[2]);
        QCOMPARE(quantityAdd, 5.0);
        QVERIFY(!receipt.ChangeLocationOnAddSur(8, qint16(third.value(1, 0).toInt32()), qint16(third.value(1, 1).toInt32())));
        QVERIFY(receipt.ChangeLocationOnAddSur(user, qint16(third.value(1, 0).toInt32()), qint16(third.value(1, 1).toInt32())));
        QString location1, location2;
        for (const QString& barCode : barCodes) {
            const RecordSet offered = proposals(barCode);
            for (int i = 0; i < offered.recordCount(); ++i) {
                if (offered.value(i, 3).toText() != "Y") continue;
                const QString place = LabelTemplates::locationBarCode(QDate::currentDate(), "2", "15", "3",
                                                                      offered.value(i, 2).toText());
                (offered.value(i, 2).toInt32() == 1 ? location1 : location2) = place;
                QVERIFY(receipt.AddSurOnLocation(812, 3, barCode, place, user, Receipt, message));
            }
        }
        QVERIFY(!location2.isEmpty());
        QVERIFY(!receipt.AddSurOnLocation(812, 3, barCodes[2], location1, user, Receipt, message));  // not in the buffer
        QCOMPARE(message, QStringLiteral("Paczka nie czeka w buforze."));
        QCOMPARE(quantityOn(db, 2, 15, 3, 1), 20.0);
        QCOMPARE(quantityOn(db, 2, 15, 3, 2), 5.0);

        // Shifting moves the second package over to the other location.
        clsMagWatchShiftLoc shifting;
        QVERIFY2(shifting.AddBarCodeShiftOnTemp("M-1", 2, 15, 3, 1, user, "N", App, "S", message), qPrintable(message));
        QVERIFY(shifting.DeleteBarCodeShift(barCodes[1], user, App, "N", "S"));
        QVERIFY2(shifting.ShiftLocationBarCode(barCodes[1], 2, 15, 3, 2, user, App, "S", message), qPrintable(message));
        QVERIFY(shifting.ClearBarCodeOnTemp(user, 0, App, "S"));
        QCOMPARE(quantityOn(db, 2, 15, 3, 1), 10.0);
        QCOMPARE(quantityOn(db, 2, 15, 3, 2), 15.0);

        // Issue: more than lies there is refused; a whole package and part of another go out.
        clsMagSurOutput issue;
        QVERIFY(issue.TestItemSurOnMag("M-1", App, message));
        QVERIFY(!issue.AddBarCodeOnTemp(5100, "M-1", 11, 11, user, 0, "O", "N", App, 0, barCodes[0], message));
        QCOMPARE(message, QStringLiteral("Nie można wydać więcej niż leży na lokalizacji."));
        QVERIFY(issue.AddBarCodeOnTemp(5100, "M-1", 10, 10, user, 0, "O", "N", App, 0, barCodes[0], message));
        QVERIFY(issue.AddBarCodeOnTemp(5100, "M-1", 4, 4, user, 0, "O", "N", App, 0, barCodes[2], message));
        QVERIFY(issue.TestExistsDataOnTmpOutput(user));
        qint32 giveOut = 0;
        QVERIFY(!issue.GiveOutSurOnMag(5100, 900, 5, user, user, App, message, giveOut));  // no such order line
        QCOMPARE(giveOut, -1);
        QVERIFY(issue.GiveOutSurOnMag(5100, 900, 0, user, user, App, message, giveOut));
        QVERIFY(giveOut > 0);
        QVERIFY(!issue.TestExistsDataOnTmpOutput(user));
        QCOMPARE(quantityOn(db, 2, 15, 3, 1), 0.0);
        QCOMPARE(quantityOn(db, 2, 15, 3, 2), 11.0);
        QStringList lines{""};
        QStringList issued{""};
        QVERIFY(issue.GetDataGivOutListPrint(giveOut, lines, issued));
        QCOMPARE(lines, (QStringList{"1", "2"}));
        QCOMPARE(issued, (QStringList{barCodes[0], barCodes[2]}));

        // Return from the floor: part of the whole package comes back; more than issued is refused.
        clsMagSurImputZelv comeBack;
        double issuedQuantity = 0;
        QVERIFY(!comeBack.ConfirmQuantityBarCodeComBackZelvarina(giveOut, 1, barCodes[0], "M-1", 12, App, ComeBack,
                                                                 message, issuedQuantity));
        QCOMPARE(issuedQuantity, 10.0);
        QVERIFY(comeBack.ConfirmQuantityBarCodeComBackZelvarina(giveOut, 1, barCodes[0], "M-1", 6, App, ComeBack,
                                                                message, issuedQuantity));
        QVERIFY(!comeBack.AddBarCodeOnTempInputZelv(0, 0, 0, barCodes[0], 12, user, 0, 0, "N", "M-1", App, ComeBack));
        QVERIFY(comeBack.AddBarCodeOnTempInputZelv(0, 0, 0, barCodes[0], 6, user, 0, 0, "N", "M-1", App, ComeBack));
        QVERIFY(comeBack.AddSurOnMag(user, App, ComeBack, code, message));
        QCOMPARE(placeOf(db, barCodes[0]), QStringLiteral("B"));
        QVERIFY(comeBack.AddSurOnLocation(0, 0, barCodes[0], location2, user, ComeBack, message));
        QCOMPARE(quantityOn(db, 2, 15, 3, 2), 17.0);
        QCOMPARE(boxes.count(), 0);
    }

    // The issue's selections of purchase orders and items, read back into the caller's arrays.
    void issueSelections()
    {
        TestDatabase db;
        seedOrders(db.database());
        MsgBoxRecorder boxes;
        clsMagSurOutput issue;
        QString message;
        QVERIFY(!issue.TestExistsDataTemPurhcaseAndItemCodeGiveOut(3));
        QVERIFY(issue.AddItemCodeTmpGiveOut(3, 4, "M-2", "A", "Z", message));
        QVERIFY(issue.TestExistsDataTemPurhcaseAndItemCodeGiveOut(3));
        QVERIFY(issue.AddPurchaseOrderTmpGiveOut(3, 4, 812, "A", "Z", message));
        QVERIFY(issue.AddPurchaseOrderTmpGiveOut(3, 4, 813, "A", "Z", message));
        QVERIFY(!issue.AddPurchaseOrderTmpGiveOut(3, 4, 812, "A", "Z", message));
        QVERIFY(!issue.AddPurchaseOrderTmpGiveOut(3, 4, 999, "A", "Z", message));
        QStringList entries{""};
        QVERIFY(issue.GetDocEntryCheckedPurchaseOrders(3, entries));
        QCOMPARE(entries, (QStringList{"812", "813"}));
        QStringList kept{"700"};
        QVERIFY(issue.GetDocEntryCheckedPurchaseOrders(3, kept));
        QCOMPARE(kept, (QStringList{"700", "812", "813"}));
        QVERIFY(issue.AddPurchaseOrderTmpGiveOut(3, 4, 812, "D", "Z", message));
        QStringList items{""};
        QVERIFY(issue.GetDocItemCodeChecked(3, items));
        QCOMPARE(items, QStringList{"M-2"});
        QVERIFY(issue.ClearPurchersOrderGiveOut(3, "Z", 0));
        QVERIFY(issue.ClearItemCodeGiveOut(3, "Z", 0));
        QVERIFY(!issue.TestExistsDataTemPurhcaseAndItemCodeGiveOut(3));
        QCOMPARE(issue.GetDocNumZlecZelv(900), 5100);
        QCOMPARE(issue.GetDocNumZlecZelv(901), 0);
        QCOMPARE(issue.GetDocNumZlecZelv(902), 0);
        QCOMPARE(boxes.count(), 0);
    }
};

QTEST_MAIN(tst_StockFlow)
#include "tst_stockflow.moc"
