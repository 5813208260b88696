#include "services/clsMagWatchBarCodeLoc.h"

#include "data/ExecText.h"
#include "data/Session.h"
#include "data/modSQL.h"

namespace {

Value field(const RecordSet& rows, const char* name, const Value& whenNull)
{
    return NullToValue(rows.value(0, QString::fromLatin1(name)), whenNull);
}

}

bool clsMagWatchBarCodeLoc::GetParamLocalizationProcedure(qint16 intRank, qint16 intStand, qint16 intShelf,
                                                          qint16 intLocation, LocationContents& contents)
{
    return trap(QStringLiteral("GetParamLocalizationProcedure"), false, [&] {
        const RecordSet& rows = openQuery(ExecText(QStringLiteral("Zelv_mag_Param_Location_BarCode"))
                                              .number(intRank).number(intStand).number(intShelf).number(intLocation)
                                              .text());
        if (rows.recordCount() == 0) return false;
        LocationContents read;
        read.ItemCode = field(rows, "ItemCode", Value(QStringLiteral("BRAK"))).toText();
        read.ItemName = field(rows, "ItemName", Value(QString())).toText();
        read.Quantity = field(rows, "Quantity", Value(0)).toDouble();
        read.QuantityPer = field(rows, "QuantityPer", Value(0)).toDouble();
        read.CodeActive = field(rows, "CodeActive", Value(0)).toInt32();
        read.CodeGlobal = field(rows, "CodeGlobal", Value(0)).toInt32();
        read.GroupCode = field(rows, "GroupCode", Value(0)).toInt16();
        read.GroupName = field(rows, "GroupName", Value(QStringLiteral("0"))).toText();
        read.QuantityPerCalculate = field(rows, "QuantityPerCalculate", Value(0)).toDouble();
        contents = read;
        return field(rows, "Error", Value(0)).toInt16() == 0;
    });
}

bool clsMagWatchBarCodeLoc::GetParamBarCodeProcedure(const QString& strBarCode, BarCodePlace& place)
{
    return trap(QStringLiteral("GetParamBarCodeProcedure"), false, [&] {
        // A code longer than the procedure's parameter is refused here: the server would cut it
        // and could find another package.
        const RecordSet& rows = openQuery(
            ExecText(QStringLiteral("Zelv_mag_Param_BarCode")).string(strBarCode).checkedText(Session::requireConnection()));
        if (rows.recordCount() == 0) return false;
        BarCodePlace read;
        read.ItemCode = field(rows, "ItemCode", Value(QString())).toText();
        read.ItemName = field(rows, "ItemName", Value(QString())).toText();
        read.Rank = field(rows, "Rank", Value(0)).toInt16();
        read.Stand = field(rows, "Stand", Value(0)).toInt16();
        read.Shelf = field(rows, "Shelf", Value(0)).toInt16();
        read.Location = field(rows, "Location", Value(0)).toInt16();
        read.NumberCode = field(rows, "NumberCode", Value(0)).toInt32();
        place = read;
        return field(rows, "Error", Value(0)).toInt16() == 0;
    });
}
