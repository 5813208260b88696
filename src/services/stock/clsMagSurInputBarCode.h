#pragma once

#include "labels/LabelTemplates.h"
#include "services/stock/StockService.h"

#include <optional>

// The receipt labelling service: a purchase-order line's status, document number and year,
// its last barcode running number and barcode quantity; storing each new barcode of the
// line; an item's purchase packing data and status.
class clsMagSurInputBarCode : public StockService {
public:
    clsMagSurInputBarCode() : StockService(QStringLiteral("clsMagSurInputBarCode")) {}

    using DataServiceBase::EcexProcedure;
    // The line's status as the procedure's return value; the message whatever the status.
    qint16 GetIconLineStatus(qint32 lngDocEntry, qint16 intLineNum, qint16 intUserSign, QString& strErrDesc);
    // Runs a template query: its first template, or nothing after a failure.
    std::optional<LabelTemplates::TemplateFields> SetPrintRaportParam(const QString& strSQL);
    // 0 for a missing order, -1 after a failure.
    qint32 GetDocNum(qint32 lngDocEntry);
    qint32 GetDocYear(qint32 lngDocEntry);
    qint32 GetLastNumberCode(qint16 intYear, qint32 lngDocNum, qint32 lngDocEntry, qint16 intLineNum);
    bool SaveBarCode(qint16 intYear, qint32 lngDocNum, qint32 lngDocEntry, qint16 intLineNum, qint16 intNumberKode,
                     const QString& strBarCode, qint16 intUserSign, const QString& strItemCode);
    // The outputs keep their values when the item is unknown.
    bool GetParamItemCode(const QString& strItemCode, double& dblLenght, double& dblWidth, double& dblHeight,
                          qint16& intPurPackUn, QString& strPucParMsr);
    bool SaveItemCodeParam(const QString& strItemCode, double dblSLength1, double dblSWidth1, double dblBHeight1,
                           double dblPurPackUn, const QString& strPurPackMsr, qint16 intUserSign);
    qint16 GetStatusItemCode(const QString& strItemCode);
    qint32 GetQuantityBarCode(qint32 lngDocEntry, qint16 intLineNum);
};
