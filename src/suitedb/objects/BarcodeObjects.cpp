#include "suitedb/engine/ProcedureCall.h"
#include "suitedb/objects/ProcedureKit.h"
#include "suitedb/objects/SuiteObjects.h"

// What the location barcode screen reads: a location's contents with its package counts, the
// packages lying on a location (all or only the active ones) and where one package lies. They
// only read; a refusal is a row whose Error is not 0, with its message.

namespace {

using namespace ProcedureKit;

// The location's material (NULL without one), its quantity and fill, the counts of the active
// and of all packages lying there, its group, and the fill the packages themselves make.
int paramLocationBarCode(ProcedureCall& call)
{
    const QList<Value> where = address(call);
    const RecordSet exists = call.query(QStringLiteral("SELECT 1 FROM zelv_mag_Location "
                                                       "WHERE Rank = ? AND Stand = ? AND Shelf = ? AND Location = ?"),
                                        where);
    if (exists.recordCount() == 0) {
        call.setResult(call.query(QStringLiteral(
            "SELECT NULL AS ItemCode, NULL AS ItemName, 0.0 AS Quantity, 0.0 AS QuantityPer, 0 AS CodeActive, "
            "0 AS CodeGlobal, 0 AS GroupCode, NULL AS GroupName, 0.0 AS QuantityPerCalculate, 1 AS Error, "
            "'Lokalizacja nie istnieje.' AS ErrorMessage")));
        return 0;
    }
    const QString packages = QStringLiteral("FROM Zelv_Mag_BarCode_Sur_Zelvarina P WHERE P.PlaceStatus = 'L' "
                                            "AND P.Rank = L.Rank AND P.Stand = L.Stand AND P.Shelf = L.Shelf "
                                            "AND P.Location = L.Location");
    call.setResult(call.query(
        QStringLiteral("SELECT CASE WHEN coalesce(I.ItemCode, '0') = '0' THEN NULL ELSE I.ItemCode END AS ItemCode, "
                       "CASE WHEN coalesce(I.ItemCode, '0') = '0' THEN NULL ELSE coalesce(O.ItemName, I.ItemName) END "
                       "AS ItemName, L.LocationQuantity AS Quantity, L.LocationPercent AS QuantityPer, "
                       "(SELECT count(*) ")
            + packages + QStringLiteral(" AND P.Active = 'Y') AS CodeActive, (SELECT count(*) ") + packages
            + QStringLiteral(") AS CodeGlobal, I.GroupSur AS GroupCode, G.GroupSurName AS GroupName, "
                             "CASE WHEN L.LocationCapacity > 0 THEN round(100.0 * coalesce((SELECT sum(P.Quantity) ")
            + packages
            + QStringLiteral("), 0) / L.LocationCapacity) ELSE 0 END AS QuantityPerCalculate, 0 AS Error, "
                             "'' AS ErrorMessage "
                             "FROM zelv_mag_Location L "
                             "LEFT JOIN zelv_mag_Location_Item I ON I.Rank = L.Rank AND I.Stand = L.Stand "
                             "AND I.Shelf = L.Shelf AND I.Location = L.Location "
                             "LEFT JOIN OITM O ON O.ItemCode = I.ItemCode "
                             "LEFT JOIN zelv_mag_Location_Group G ON G.GroupSur = I.GroupSur "
                             "WHERE L.Rank = ? AND L.Stand = ? AND L.Shelf = ? AND L.Location = ?"),
        where));
    return 0;
}

// The packages lying on a location with each one's item (a location may hold packages of
// another item); mode 0 prepares nothing. The list shows its rows in reverse, so they come
// from the last barcode down. The screen reads six columns: the barcode first and three whole
// numbers second to fourth from the end (package number, receipt line, receipt year).
int watchBarCodeLocation(ProcedureCall& call)
{
    const QString onlyActive = call.arg(QStringLiteral("@OnlyActive")).toDisplayText().toUpper();
    if (onlyActive != QLatin1String("Y") && onlyActive != QLatin1String("N"))
        call.raise(QStringLiteral("Nieprawidłowy znacznik aktywnych kodów: ") + onlyActive);
    const Value& flag = call.arg(QStringLiteral("@PrepareFlag"));
    if (flag.isNull() || flag.isEmpty()) call.raise(QStringLiteral("Nie podano trybu wywołania procedury."));
    if (flag.toInt16() == 0) return 0;
    call.setResult(call.query(
        QStringLiteral("SELECT BarCode AS \"Kod kreskowy:2200;0\", ItemCode AS \"Indeks:1600;0\", "
                       "coalesce(YearCode, 0) AS \"Rok:700;2\", coalesce(LineNum, 0) AS \"Linia:700;1\", "
                       "coalesce(NumberCode, 0) AS \"Nr opak.:900;1\", Quantity AS \"Ilość:1200;1\" "
                       "FROM Zelv_Mag_BarCode_Sur_Zelvarina WHERE PlaceStatus = 'L' "
                       "AND Rank = ? AND Stand = ? AND Shelf = ? AND Location = ?")
            + (onlyActive == QLatin1String("Y") ? QStringLiteral(" AND Active = 'Y'") : QString())
            + QStringLiteral(" ORDER BY BarCode DESC"),
        address(call)));
    return 0;
}

// Where a package lies: its item, its location and its number. A package in the buffer, one
// already issued or an unknown barcode is refused with a message.
int paramBarCode(ProcedureCall& call)
{
    const RecordSet package = call.query(
        QStringLiteral("SELECT PlaceStatus FROM Zelv_Mag_BarCode_Sur_Zelvarina WHERE BarCode = ?"),
        {call.arg(QStringLiteral("@BarCode"))});
    QString refusal;
    if (package.recordCount() == 0)
        refusal = QStringLiteral("Kod nie istnieje.");
    else if (package.value(0, 0).toText() == QLatin1String("B"))
        refusal = QStringLiteral("Kod leży w buforze, nie na lokalizacji.");
    else if (package.value(0, 0).toText() != QLatin1String("L"))
        refusal = QStringLiteral("Kod został już wydany z magazynu.");
    if (!refusal.isEmpty()) {
        call.setResult(call.query(QStringLiteral(
                                      "SELECT NULL AS ItemCode, NULL AS ItemName, 0 AS Rank, 0 AS Stand, 0 AS Shelf, "
                                      "0 AS Location, 0 AS NumberCode, 1 AS Error, ? AS ErrorMessage"),
                                  {Value(refusal)}));
        return 0;
    }
    call.setResult(call.query(
        QStringLiteral("SELECT P.ItemCode, O.ItemName, P.Rank, P.Stand, P.Shelf, P.Location, P.NumberCode, "
                       "0 AS Error, '' AS ErrorMessage FROM Zelv_Mag_BarCode_Sur_Zelvarina P "
                       "LEFT JOIN OITM O ON O.ItemCode = P.ItemCode WHERE P.BarCode = ?"),
        {call.arg(QStringLiteral("@BarCode"))}));
    return 0;
}

}

void registerBarcodeObjects(SuiteCatalog& catalog)
{
    catalog.addProcedure({QStringLiteral("Zelv_mag_Param_Location_BarCode"), addressParams(), paramLocationBarCode,
                          ProcedureAccess::ReadsOnly});
    QList<SuiteProcedureParam> listParams = addressParams();
    listParams << input(QStringLiteral("@OnlyActive"), FieldType::VarWChar)
               << input(QStringLiteral("@PrepareFlag"), FieldType::SmallInt);
    catalog.addProcedure({QStringLiteral("Zelv_mag_Watch_BarCode_Location"), listParams, watchBarCodeLocation,
                          ProcedureAccess::ReadsOnly});
    catalog.addProcedure({QStringLiteral("Zelv_mag_Param_BarCode"),
                          {input(QStringLiteral("@BarCode"), FieldType::VarWChar)},
                          paramBarCode, ProcedureAccess::ReadsOnly});
}
