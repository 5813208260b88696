#pragma once

#include "services/stock/StockService.h"

// The goods receipt members that the receipt, return and issue services carry alike: the
// staging of a barcode, the buffer, the location proposals and the put-away. Each service
// makes public the ones it offers; failures go under the service's own class name.
class ReceiptService : public StockService {
protected:
    using StockService::StockService;

    // Stages or removes one barcode of a purchase-order line through the given procedure;
    // intNumberCode feeds @NumberCode and intUserSign @UserSign whatever their argument order.
    bool stageBarCode(const QString& member, const QString& procedure, qint32 lngDocEntry, qint32 lngDocNum,
                      qint16 intLineNum, const QString& strBarCode, double dblQuantity, qint16 intUserSign,
                      qint16 intNumberCode, qint16 intLineGrd, const QString& strDeleteLine,
                      const QString& strItemCode, const QString& strAplication, const QString& strOperation);

    // A purchase order's document number; 0 when there is none, -1 after a failure.
    qint32 GetDocNum(qint32 lngDocEntry);
    bool ClearBarCodeOnTemp(qint16 intUserSign, qint16 intParam, const QString& strAplication,
                            const QString& strOperation);
    // One proposal line with its barcode row; the outputs keep their values when none is found.
    bool LoadParamFormLocationChange(qint16 intID, qint16 intIDCodeBar, QString& strItemCode, QString& strItemName,
                                     QString& strBarCode, double& dblQuantity, double& dblQuantityAdd);
    bool ChangeLocationOnAddSur(qint16 intUserSign, qint16 intID, qint16 intCodeBar);
    // Books the user's staged material into the buffer; the code and message come back both
    // when it succeeds and when it is refused.
    bool AddSurOnMag(qint16 intUserSign, const QString& strAplication, const QString& strOperation,
                     qint16& intCodeErr, QString& strErrDesc);
    bool AddSurOnLocation(qint32 lngDocEntry, qint16 intLineNum, const QString& strBarCodeSur,
                          const QString& strBarCodeLoc, qint16 intUserSign, const QString& strOperation,
                          QString& strErrDesc);
    bool ConfirmPropozytionLocation(qint16 intUserSign, const QString& strAplication, const QString& strOperation,
                                    QString& strErrDesc);
    // Whether the user has receipt work rows on this connection, of any operation.
    bool CheckExistRecordOnAdd(qint16 intUserSign);
};
