#include "DemoBuilder.h"

#include "suitedb/engine/EmbeddedDatabase.h"

#include <QDate>
#include <QString>

// The demo's packages: every location's quantity split into packages of its material, with a
// used-up (inactive) package left on some locations, and the goods that lie on no location
// waiting in the buffer. The packages of a location add up to its stored quantity.

namespace {

constexpr int Year = 2026;

struct Receipt {
    int docEntry = 811;
    int docNum = 4700;
    int lineNum = 0;
    int numberCode = 0;
    int serial = 0;

    // The next package's barcode and receipt: a purchase-order line holds up to six packages.
    QString next()
    {
        if (numberCode % 6 == 0) {
            ++lineNum;
            if (lineNum > 5) {
                lineNum = 1;
                ++docEntry;
                ++docNum;
            }
            numberCode = 0;
        }
        ++numberCode;
        ++serial;
        return QStringLiteral("%1%2").arg(Year % 100).arg(serial, 8, 10, QLatin1Char('0'));
    }
};

// Package sizes by the material's unit, so packages look like what arrives.
double packageSize(const QString& uom, int serial)
{
    if (uom == QLatin1String("kg")) return serial % 2 ? 25 : 20;
    if (uom == QLatin1String("rol")) return 6;
    if (uom == QLatin1String("mb") || uom == QLatin1String("ark")) return 12;
    return serial % 3 ? 50 : 40;
}

void addPackage(EmbeddedDatabase& db, Receipt& receipt, const QString& itemCode, double quantity, const QList<Value>& place,
                bool active)
{
    const QString barCode = receipt.next();
    const QDate received = QDate(Year, 1, 5).addDays((receipt.docEntry - 811) * 3);
    db.run(QStringLiteral("INSERT INTO Zelv_Mag_BarCode_Sur_Zelvarina (BarCode, ItemCode, Quantity, PlaceStatus, Rank, "
                          "Stand, Shelf, Location, Active, DocEntry, DocNum, LineNum, NumberCode, YearCode, ReceiptDate, "
                          "ReceiptUserSign) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
           QList<Value>{barCode, itemCode, quantity, place.isEmpty() ? QStringLiteral("B") : QStringLiteral("L")}
               + (place.isEmpty() ? QList<Value>{Value::null(), Value::null(), Value::null(), Value::null()} : place)
               + QList<Value>{active ? QStringLiteral("Y") : QStringLiteral("N"), receipt.docEntry, receipt.docNum,
                              receipt.lineNum, receipt.numberCode, Year,
                              received.toString(Qt::ISODate) + QStringLiteral(" 07:30:00")});
}

// Whole packages first, the rest in one smaller package.
void split(EmbeddedDatabase& db, Receipt& receipt, const QString& itemCode, double quantity, double size,
           const QList<Value>& place)
{
    while (quantity > 0) {
        const double part = quantity >= size ? size : quantity;
        addPackage(db, receipt, itemCode, part, place, true);
        quantity -= part;
    }
}

}

void buildPackageDemo(DemoContext& context)
{
    EmbeddedDatabase& db = context.database;
    Receipt receipt;
    const RecordSet locations = db.query(QStringLiteral(
        "SELECT L.Rank, L.Stand, L.Shelf, L.Location, I.ItemCode, coalesce(L.LocationQuantity, 0), "
        "coalesce(O.InvntryUom, '') FROM zelv_mag_Location L "
        "JOIN zelv_mag_Location_Item I ON I.Rank = L.Rank AND I.Stand = L.Stand AND I.Shelf = L.Shelf "
        "AND I.Location = L.Location LEFT JOIN OITM O ON O.ItemCode = I.ItemCode "
        "WHERE coalesce(I.ItemCode, '') NOT IN ('', '0') ORDER BY L.Rank, L.Stand, L.Shelf, L.Location"));
    for (int r = 0; r < locations.recordCount(); ++r) {
        const QList<Value> place{locations.value(r, 0), locations.value(r, 1), locations.value(r, 2),
                                 locations.value(r, 3)};
        const QString itemCode = locations.value(r, 4).toText();
        split(db, receipt, itemCode, locations.value(r, 5).toDouble(), packageSize(locations.value(r, 6).toText(), r),
              place);
        if (r % 6 == 2) addPackage(db, receipt, itemCode, 0, place, false);
    }
    // What the item master holds beyond the locations waits in the buffer.
    const RecordSet buffer = db.query(QStringLiteral(
        "SELECT O.ItemCode, O.OnHand - coalesce((SELECT sum(Quantity) FROM Zelv_Mag_BarCode_Sur_Zelvarina P "
        "WHERE P.ItemCode = O.ItemCode AND P.PlaceStatus = 'L'), 0), O.InvntryUom FROM OITM O ORDER BY O.ItemCode"));
    for (int r = 0; r < buffer.recordCount(); ++r)
        if (buffer.value(r, 1).toDouble() > 0)
            split(db, receipt, buffer.value(r, 0).toText(), buffer.value(r, 1).toDouble(),
                  packageSize(buffer.value(r, 2).toText(), r), {});
}
