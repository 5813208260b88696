#pragma once

#include "services/MapLocationService.h"

// The material shifting screen's data service: the user's shift work set on the server
// (packages of a material put in and taken out, single packages chosen, the choice confirmed,
// one package moved, the set emptied, the chosen ones counted), beside the map's queries.
// Procedure members return true exactly when the procedure's return value is 0; a refusal
// hands its message back through strErrDesc and is not reported.
class clsMagWatchShiftLoc : public MapLocationService {
public:
    clsMagWatchShiftLoc();

    bool ConfirmPropozytionLocation(qint16 intUserSign, const QString& strAplication, const QString& strOperation,
                                    QString& strErrDesc);
    static const QString ConfirmProcedure;
    // strDeleteLine "N" puts the material's packages lying on the location into the work set,
    // "Y" takes them out.
    bool AddBarCodeShiftOnTemp(const QString& strItemCode, qint16 intRank, qint16 intStand, qint16 intShelf,
                               qint16 intLocation, qint16 intUserSign, const QString& strDeleteLine,
                               const QString& strAplication, const QString& strOperation, QString& strErrDesc);
    bool ClearBarCodeOnTemp(qint16 intUserSign, qint16 intParam, const QString& strAplication,
                            const QString& strOperation);
    // The call ClearBarCodeOnTemp makes, for sending it ahead.
    static ConnectionCall clearCall(qint16 intUserSign, qint16 intParam, const QString& strAplication,
                                    const QString& strOperation);
    bool ShiftLocationBarCode(const QString& strBarCode, qint16 intRankNew, qint16 intStandNew, qint16 intShelfNew,
                              qint16 intLocationNew, qint16 intUserSign, const QString& strAplication,
                              const QString& strOperation, QString& strErrDesc);
    // strDelete "N" chooses the package, "Y" no more.
    bool DeleteBarCodeShift(const QString& strBarCode, qint16 intUserSign, const QString& strAplication,
                            const QString& strDelete, const QString& strOperation);
    // The chosen packages of the work set; -1 after a failure.
    qint16 GetCountChoseBarCodeOnShift(qint16 intUserSign, const QString& strOperation);

private:
    // Runs the procedure; with strErrDesc the last parameter's text is handed back.
    bool runWorkSet(const QString& member, const QString& procedure, const ProcedureInputs& inputs,
                    QString* strErrDesc);
};
