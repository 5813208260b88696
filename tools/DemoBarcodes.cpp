#include "DemoBuilder.h"

#include "suitedb/engine/EmbeddedDatabase.h"
#include "suitedb/objects/LocationFill.h"

// What the barcode screen's demo needs beyond the packages: one package put away by mistake on
// a location that stores another material (taken from the buffer, so the location's quantity
// still is the sum of its packages).
void buildBarcodeDemo(DemoContext& context)
{
    EmbeddedDatabase& db = context.database;
    const RecordSet misplaced = db.query(QStringLiteral(
        "SELECT P.BarCode, L.Rank, L.Stand, L.Shelf, L.Location, P.Quantity FROM Zelv_Mag_BarCode_Sur_Zelvarina P "
        "JOIN zelv_mag_Location_Item I ON I.ItemCode <> P.ItemCode AND coalesce(I.ItemCode, '0') <> '0' "
        "JOIN zelv_mag_Location L ON L.Rank = I.Rank AND L.Stand = I.Stand AND L.Shelf = I.Shelf "
        "AND L.Location = I.Location "
        "WHERE P.PlaceStatus = 'B' AND P.Active = 'Y' AND L.Rank = 2 "
        "AND coalesce(L.LocationQuantity, 0) + P.Quantity <= L.LocationCapacity "
        "ORDER BY P.BarCode, L.Stand, L.Shelf, L.Location LIMIT 1"));
    if (misplaced.recordCount() == 0) return;
    const QList<Value> place{misplaced.value(0, 1), misplaced.value(0, 2), misplaced.value(0, 3), misplaced.value(0, 4)};
    db.run(QStringLiteral("UPDATE Zelv_Mag_BarCode_Sur_Zelvarina SET PlaceStatus = 'L', Rank = ?, Stand = ?, "
                          "Shelf = ?, Location = ? WHERE BarCode = ?"),
           place + QList<Value>{misplaced.value(0, 0)});
    db.run(QStringLiteral("UPDATE zelv_mag_Location SET LocationQuantity = coalesce(LocationQuantity, 0) + ? "
                          "WHERE Rank = ? AND Stand = ? AND Shelf = ? AND Location = ?"),
           QList<Value>{misplaced.value(0, 5)} + place);
    db.run(QStringLiteral("UPDATE zelv_mag_Location SET LocationPercent = ") + LocationFill::percentExpression()
               + QStringLiteral(" WHERE Rank = ? AND Stand = ? AND Shelf = ? AND Location = ?"),
           place);
}
