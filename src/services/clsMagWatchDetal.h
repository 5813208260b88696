#pragma once

#include "data/DataServiceBase.h"

#include <QString>

// The stand detail window's data service: a location's fill and quantities, its material and
// static parameters, a stand's description and a group's name. It changes no data.
class clsMagWatchDetal : public DataServiceBase {
public:
    clsMagWatchDetal();

    // Zelv_mag_Param_Location: True with the four values when the procedure returns a row.
    bool GetParamLocalization(qint16 intRank, qint16 intStand, qint16 intShelf, qint16 intLocation,
                              qint16& intLocationPercent, double& dblQuantityLoc, double& dblQuantityBuf,
                              double& dblQuantityPer);

    // One static parameter's value; the name must be one that Zelv_vv_mag_Param_Location lists.
    bool GetParamLocalizationStatic(qint16 intRank, qint16 intStand, qint16 intShelf, qint16 intLocation,
                                    const QString& strParamLocation, QString& strParamLocationValue);

    // The location's material and static parameters. The dimensions are read as 32-bit values:
    // the designer stores up to six digits.
    bool GetParamLocalizationItem(qint16 intRank, qint16 intStand, qint16 intShelf, qint16 intLocation,
                                  QString& strItemCode, QString& strItemName, qint16& intGroupCode,
                                  qint32& intHeight, qint32& intWidth, qint32& intDepth, qint32& intWeight,
                                  QString& strPicture, QString& strDescription, qint16& intStatusLocation);

    bool GetParamStand(qint16 intRank, qint16 intStand, QString& strStandDescription);

    // The group's name; "Brak przypisania" for no such group or a NULL name, "Error" after a
    // reported failure.
    QString GetGroupName(qint16 intGroupCode);
};
