#include "services/clsMagWatchDetal.h"

#include "data/StaticParameter.h"
#include "data/modSQL.h"

namespace {

QString number(qint16 value)
{
    return ToSqlNumber(Value(int(value)));
}

}

clsMagWatchDetal::clsMagWatchDetal() : DataServiceBase(QStringLiteral("clsMagWatchDetal")) {}

bool clsMagWatchDetal::GetParamLocalization(qint16 intRank, qint16 intStand, qint16 intShelf, qint16 intLocation,
                                            qint16& intLocationPercent, double& dblQuantityLoc,
                                            double& dblQuantityBuf, double& dblQuantityPer)
{
    return trap(QStringLiteral("GetParamLocalization"), false, [&] {
        const RecordSet& result = openQuery(QStringLiteral(" exec Zelv_mag_Param_Location ") + number(intRank)
                                            + QLatin1Char(',') + number(intStand) + QLatin1Char(',')
                                            + number(intShelf) + QLatin1Char(',') + number(intLocation));
        if (result.eof()) return false;
        intLocationPercent = NullToValue(result.field(QStringLiteral("LocationPercent")), Value(0)).toInt16();
        dblQuantityLoc = NullToValue(result.field(QStringLiteral("QuantityLocation")), Value(0)).toDouble();
        dblQuantityBuf = NullToValue(result.field(QStringLiteral("QuantityBufor")), Value(0)).toDouble();
        dblQuantityPer = NullToValue(result.field(QStringLiteral("QuantityPer")), Value(0)).toDouble();
        return true;
    });
}

bool clsMagWatchDetal::GetParamLocalizationStatic(qint16 intRank, qint16 intStand, qint16 intShelf,
                                                  qint16 intLocation, const QString& strParamLocation,
                                                  QString& strParamLocationValue)
{
    return trap(QStringLiteral("GetParamLocalizationStatic"), false, [&] {
        return StaticParameter::read([&](const QString& text) -> const RecordSet& { return openQuery(text); },
                                     intRank, intStand, intShelf, intLocation, strParamLocation,
                                     strParamLocationValue);
    });
}

bool clsMagWatchDetal::GetParamLocalizationItem(qint16 intRank, qint16 intStand, qint16 intShelf,
                                                qint16 intLocation, QString& strItemCode, QString& strItemName,
                                                qint16& intGroupCode, qint32& intHeight, qint32& intWidth,
                                                qint32& intDepth, qint32& intWeight, QString& strPicture,
                                                QString& strDescription, qint16& intStatusLocation)
{
    return trap(QStringLiteral("GetParamLocalizationItem"), false, [&] {
        const RecordSet& result = openQuery(
            QStringLiteral("select ItemCode,ItemName,GroupSur,Height_int,Width_int,Depth_int,Weight_int,Picture_pic,"
                           "Description_char,StatLocation_cmb from zelv_mag_Location_Item(nolock)  where Rank = ")
            + number(intRank) + QStringLiteral(" and Stand = ") + number(intStand)
            + QStringLiteral(" and  Shelf = ") + number(intShelf) + QStringLiteral(" and Location = ")
            + number(intLocation));
        if (result.eof()) return false;
        auto field = [&](const char* name, const Value& fallback) {
            return NullToValue(result.field(QString::fromLatin1(name)), fallback);
        };
        strItemCode = field("ItemCode", Value(QString())).toText();
        strItemName = field("ItemName", Value(QString())).toText();
        intGroupCode = field("GroupSur", Value(0)).toInt16();
        intHeight = field("Height_int", Value(0)).toInt32();
        intWidth = field("Width_int", Value(0)).toInt32();
        intDepth = field("Depth_int", Value(0)).toInt32();
        intWeight = field("Weight_int", Value(0)).toInt32();
        strPicture = field("Picture_pic", Value(QString())).toText();
        strDescription = field("Description_char", Value(0)).toText();
        intStatusLocation = field("StatLocation_cmb", Value(0)).toInt16();
        return true;
    });
}

bool clsMagWatchDetal::GetParamStand(qint16 intRank, qint16 intStand, QString& strStandDescription)
{
    return trap(QStringLiteral("GetParamStand"), false, [&] {
        const RecordSet& result = openQuery(QStringLiteral("select StandDescription from zelv_mag_Stand(nolock) Where Rank = ")
                                            + number(intRank) + QStringLiteral(" And Stand = ") + number(intStand));
        if (result.eof()) return false;
        strStandDescription = NullToValue(result.field(QStringLiteral("StandDescription"))).toText();
        return true;
    });
}

QString clsMagWatchDetal::GetGroupName(qint16 intGroupCode)
{
    return trap(QStringLiteral("GetGroupName"), QStringLiteral("Error"), [&] {
        const RecordSet& result = openQuery(
            QStringLiteral(" select GroupSurName from zelv_mag_Location_Group(nolock) where GroupSur = ")
            + number(intGroupCode));
        if (result.eof()) return QStringLiteral("Brak przypisania");
        return NullToValue(result.field(QStringLiteral("GroupSurName")), Value(QStringLiteral("Brak przypisania"))).toText();
    });
}
