#include "support/WarehouseInvariants.h"

#include "suitedb/engine/EmbeddedDatabase.h"

namespace {

// Each query lists the offending rows; its first column says which.
struct Check {
    const char* what;
    const char* sql;
};

const Check Checks[] = {
    {"package without exactly one place",
     "SELECT BarCode FROM Zelv_Mag_BarCode_Sur_Zelvarina WHERE NOT ("
     " (PlaceStatus = 'L' AND Rank IS NOT NULL AND Stand IS NOT NULL AND Shelf IS NOT NULL AND Location IS NOT NULL)"
     " OR (PlaceStatus IN ('B', 'W') AND Rank IS NULL AND Stand IS NULL AND Shelf IS NULL AND Location IS NULL))"},
    {"package on a location that does not exist",
     "SELECT P.BarCode FROM Zelv_Mag_BarCode_Sur_Zelvarina P WHERE P.PlaceStatus = 'L' AND NOT EXISTS ("
     " SELECT 1 FROM zelv_mag_Location L WHERE L.Rank = P.Rank AND L.Stand = P.Stand AND L.Shelf = P.Shelf"
     " AND L.Location = P.Location)"},
    {"package quantity negative or not a finite number",
     "SELECT BarCode FROM Zelv_Mag_BarCode_Sur_Zelvarina WHERE Quantity IS NULL OR NOT (Quantity >= 0 AND Quantity <= 1e308)"},
    {"location quantity differs from its packages",
     "SELECT L.Rank || '/' || L.Stand || '/' || L.Shelf || '/' || L.Location || ': ' || coalesce(L.LocationQuantity, 'NULL')"
     " || ' <> ' || (SELECT coalesce(sum(P.Quantity), 0) FROM Zelv_Mag_BarCode_Sur_Zelvarina P WHERE P.PlaceStatus = 'L'"
     " AND P.Rank = L.Rank AND P.Stand = L.Stand AND P.Shelf = L.Shelf AND P.Location = L.Location)"
     " FROM zelv_mag_Location L WHERE NOT abs(coalesce(L.LocationQuantity, 0) - (SELECT coalesce(sum(P.Quantity), 0)"
     " FROM Zelv_Mag_BarCode_Sur_Zelvarina P WHERE P.PlaceStatus = 'L' AND P.Rank = L.Rank AND P.Stand = L.Stand"
     " AND P.Shelf = L.Shelf AND P.Location = L.Location)) <= 1e-6"},
    {"location quantity negative or not a finite number",
     "SELECT Rank || '/' || Stand || '/' || Shelf || '/' || Location FROM zelv_mag_Location"
     " WHERE LocationQuantity IS NOT NULL AND NOT (LocationQuantity >= 0 AND LocationQuantity <= 1e308)"},
    {"item stock differs from its packages",
     "SELECT O.ItemCode || ': ' || coalesce(O.OnHand, 'NULL') || ' <> ' || (SELECT coalesce(sum(P.Quantity), 0)"
     " FROM Zelv_Mag_BarCode_Sur_Zelvarina P WHERE P.ItemCode = O.ItemCode AND P.PlaceStatus IN ('L', 'B'))"
     " FROM OITM O WHERE NOT abs(coalesce(O.OnHand, 0) - (SELECT coalesce(sum(P.Quantity), 0)"
     " FROM Zelv_Mag_BarCode_Sur_Zelvarina P WHERE P.ItemCode = O.ItemCode AND P.PlaceStatus IN ('L', 'B'))) <= 1e-6"},
    {"item stock negative or not a finite number",
     "SELECT ItemCode FROM OITM WHERE OnHand IS NOT NULL AND NOT (OnHand >= 0 AND OnHand <= 1e308)"},
    {"open quantity negative or not a finite number",
     "SELECT 'POR1 ' || DocEntry || '/' || LineNum FROM POR1 WHERE OpenQty IS NOT NULL AND NOT (OpenQty >= 0 AND OpenQty <= 1e308)"
     " UNION ALL SELECT 'RDR1 ' || DocEntry || '/' || LineNum FROM RDR1"
     " WHERE OpenQty IS NOT NULL AND NOT (OpenQty >= 0 AND OpenQty <= 1e308)"},
    {"work row quantity negative or not a finite number",
     "SELECT BarCode FROM Zelv_Mag_BarCode_Input_Sur_tym WHERE Quantity IS NOT NULL AND NOT (Quantity >= 0 AND Quantity <= 1e308)"
     " UNION ALL SELECT BarCode FROM Zelv_Mag_BarCode_Output_Sur_tym"
     " WHERE QuantityOut IS NULL OR NOT (QuantityOut > 0 AND QuantityOut <= 1e308)"},
    {"barcode numbered for one line and carried by a package of another",
     "SELECT N.BarCode FROM Zelv_mag_BarCode_Number_Sur N JOIN Zelv_Mag_BarCode_Sur_Zelvarina P ON P.BarCode = N.BarCode"
     " WHERE P.DocEntry IS NOT N.DocEntry OR P.LineNum IS NOT N.LineNum"},
    {"barcode numbered twice", "SELECT BarCode FROM Zelv_mag_BarCode_Number_Sur GROUP BY BarCode HAVING count(*) > 1"},
    {"barcode recorded twice for an issue",
     "SELECT BarCode FROM Zelv_Mag_BarCode_Output_Sur_tym GROUP BY BarCode HAVING count(*) > 1"},
    {"barcode staged twice",
     "SELECT BarCode FROM Zelv_Mag_BarCode_Input_Sur_tym WHERE coalesce(Operation, '') <> 'S' AND BarCode IS NOT NULL"
     " GROUP BY BarCode HAVING count(*) > 1"},
};

}

QStringList warehouseFaults(EmbeddedDatabase& db)
{
    QStringList faults;
    for (const Check& check : Checks) {
        const RecordSet rows = db.query(QString::fromUtf8(check.sql));
        for (int r = 0; r < rows.recordCount(); ++r)
            faults << QStringLiteral("%1: %2").arg(QString::fromUtf8(check.what), rows.value(r, 0).toDisplayText());
    }
    return faults;
}
