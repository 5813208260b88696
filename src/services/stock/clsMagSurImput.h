#pragma once

#include "services/stock/ReceiptService.h"

// The goods receipt service: material received against purchase orders is staged by
// barcode, booked into the buffer, given proposed locations and put on a location.
class clsMagSurImput : public ReceiptService {
public:
    clsMagSurImput() : ReceiptService(QStringLiteral("clsMagSurInput")) {}

    using DataServiceBase::EcexProcedure;
    using DataServiceBase::EcexProcedureParam;
    bool AddBarCodeOnTemp(qint32 lngDocEntry, qint32 lngDocNum, qint16 intLineNum, const QString& strBarCode,
                          double dblQuantity, qint16 intUserSign, qint16 intNumberCode, qint16 intLineGrd,
                          const QString& strDeleteLine, const QString& strItemCode, const QString& strAplication,
                          const QString& strOperation)
    {
        return stageBarCode(QStringLiteral("AddBarCodeOnTemp"), QStringLiteral("Zelv_mag_BarCode_Add_Temp"),
                            lngDocEntry, lngDocNum, intLineNum, strBarCode, dblQuantity, intUserSign, intNumberCode,
                            intLineGrd, strDeleteLine, strItemCode, strAplication, strOperation);
    }
    using ReceiptService::GetDocNum;
    using ReceiptService::ClearBarCodeOnTemp;
    using ReceiptService::LoadParamFormLocationChange;
    using ReceiptService::ChangeLocationOnAddSur;
    using ReceiptService::AddSurOnMag;
    using ReceiptService::AddSurOnLocation;
    using ReceiptService::ConfirmPropozytionLocation;
    using ReceiptService::CheckExistRecordOnAdd;
};
