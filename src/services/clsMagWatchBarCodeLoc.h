#pragma once

#include "services/MapLocationService.h"

#include <QString>

// What a location holds, as the barcode screen shows it.
struct LocationContents {
    QString ItemCode;   // "BRAK" for a location without material
    QString ItemName;
    double Quantity = 0;
    double QuantityPer = 0;
    qint32 CodeActive = 0;
    qint32 CodeGlobal = 0;
    qint16 GroupCode = 0;
    QString GroupName;
    double QuantityPerCalculate = 0;
};

// Where a package lies, as the barcode lookup shows it.
struct BarCodePlace {
    qint16 Rank = 0;
    qint16 Stand = 0;
    qint16 Shelf = 0;
    qint16 Location = 0;
    QString ItemCode;
    QString ItemName;
    qint32 NumberCode = 0;
};

// The barcode screen's data service: the map's queries under its own name, a location's
// contents and a barcode's place.
class clsMagWatchBarCodeLoc : public MapLocationService {
public:
    clsMagWatchBarCodeLoc() : MapLocationService(QStringLiteral("clsMagWatchBarCodeLoc")) {}

    // The location's contents; False (contents untouched) without a row or when the server
    // refuses it.
    bool GetParamLocalizationProcedure(qint16 intRank, qint16 intStand, qint16 intShelf, qint16 intLocation,
                                       LocationContents& contents);
    // Where the package of the barcode lies; False (place untouched) without a row, when the
    // server refuses it, or (reported) for a code longer than the procedure's parameter.
    bool GetParamBarCodeProcedure(const QString& strBarCode, BarCodePlace& place);
};
