#pragma once

#include "services/stock/ReceiptService.h"

// The return-from-floor service: returned material is staged by barcode, its quantity is
// confirmed against a give-out line, and it goes back into the warehouse as a receipt does.
class clsMagSurImputZelv : public ReceiptService {
public:
    clsMagSurImputZelv() : ReceiptService(QStringLiteral("clsMagSurInputZelv")) {}

    using DataServiceBase::EcexProcedure;
    bool AddBarCodeOnTempInputZelv(qint32 lngDocEntry, qint32 lngDocNum, qint16 intLineNum,
                                   const QString& strBarCode, double dblQuantity, qint16 intUserSign,
                                   qint16 intNumberCode, qint16 intLineGrd, const QString& strDeleteLine,
                                   const QString& strItemCode, const QString& strAplication,
                                   const QString& strOperation)
    {
        return stageBarCode(QStringLiteral("AddBarCodeOnTempInputZelv"),
                            QStringLiteral("Zelv_mag_BarCode_Input_Zelv_Temp"), lngDocEntry, lngDocNum, intLineNum,
                            strBarCode, dblQuantity, intUserSign, intNumberCode, intLineGrd, strDeleteLine,
                            strItemCode, strAplication, strOperation);
    }
    // The message comes from the second-to-last parameter, the issued quantity from the last;
    // both are handed back whether the procedure accepts or refuses.
    bool ConfirmQuantityBarCodeComBackZelvarina(qint32 lngGiveOutDocNum, qint16 intGiveOutLineNum,
                                                const QString& strBarCode, const QString& strItemCode,
                                                double dblQuantity, const QString& strAplication,
                                                const QString& strOperation, QString& strErrDesc,
                                                double& dblQuantityOrg);
    using ReceiptService::GetDocNum;
    using ReceiptService::ClearBarCodeOnTemp;
    using ReceiptService::LoadParamFormLocationChange;
    using ReceiptService::ChangeLocationOnAddSur;
    using ReceiptService::AddSurOnMag;
    using ReceiptService::AddSurOnLocation;
    using ReceiptService::ConfirmPropozytionLocation;
    using ReceiptService::CheckExistRecordOnAdd;
    using DataServiceBase::EcexProcedureParam;
};
