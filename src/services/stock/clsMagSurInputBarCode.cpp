#include "services/stock/clsMagSurInputBarCode.h"

#include "data/modSQL.h"
#include "labels/LabelTemplates.h"
#include "platform/Conversions.h"

#include <QDateTime>

#include <cmath>
#include <optional>

namespace {

// A document date as the server hands it: a date, or a text in the ISO form.
qint32 yearOf(const Value& date)
{
    if (date.isDate()) return date.date().date().year();
    const QString text = date.toDisplayText().trimmed();
    if (text.isEmpty()) return 0;
    QDateTime moment = QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!moment.isValid()) moment = QDateTime::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!moment.isValid()) throw Failure(13, QStringLiteral("Type mismatch"));
    return moment.date().year();
}

// A count that must be a whole 16-bit number: 12.5 packages per package is no count, and
// rounding it would hand back another one.
qint16 wholeInt16(const Value& value)
{
    const double number = value.toDouble();
    if (number != std::trunc(number))
        throw Failure(FailureNumber::TypeMismatch,
                      QStringLiteral("Ilość w opakowaniu nie jest liczbą całkowitą: ") + Conversions::formatNumber(number));
    return value.toInt16();
}

}

qint16 clsMagSurInputBarCode::GetIconLineStatus(qint32 lngDocEntry, qint16 intLineNum, qint16 intUserSign,
                                                QString& strErrDesc)
{
    return trap(QStringLiteral("GetIconLineStatus"), qint16(-1), [&] {
        const ProcedureOutcome outcome = runProcedure(QStringLiteral("zelv_mag_Line_Status_PurchaseOrder"),
                                                      ProcedureInputs()
                                                          .set(QStringLiteral("@DocEntry"), lngDocEntry)
                                                          .set(QStringLiteral("@Linenum"), intLineNum)
                                                          .set(QStringLiteral("@UserSign"), intUserSign));
        const qint16 status = Value(qint64(outcome.returnValue)).toInt16();
        strErrDesc = outcome.message;
        return status;
    });
}

std::optional<LabelTemplates::TemplateFields> clsMagSurInputBarCode::SetPrintRaportParam(const QString& strSQL)
{
    return trap(QStringLiteral("SetPrintRaportParam"), std::optional<LabelTemplates::TemplateFields>(), [&] {
        return std::optional(LabelTemplates::templateFields(openQuery(strSQL)));
    });
}

qint32 clsMagSurInputBarCode::GetDocNum(qint32 lngDocEntry)
{
    return trap(QStringLiteral("GetDocNum"), qint32(-1),
                [&] { return documentNumber(QStringLiteral("OPOR"), lngDocEntry); });
}

qint32 clsMagSurInputBarCode::GetDocYear(qint32 lngDocEntry)
{
    return trap(QStringLiteral("GetDocYear"), qint32(-1), [&] {
        RecordSet& rows = openQuery(QStringLiteral(" select DocDate from OPOR(nolock) where DocEntry = ")
                                    + ToSqlNumber(lngDocEntry));
        if (rows.recordCount() == 0) return qint32(0);
        return yearOf(rows.value(0, QStringLiteral("DocDate")));
    });
}

qint32 clsMagSurInputBarCode::GetLastNumberCode(qint16 intYear, qint32 lngDocNum, qint32 lngDocEntry,
                                                qint16 intLineNum)
{
    return trap(QStringLiteral("GetLastNumberCode"), qint32(-1), [&] {
        const ProcedureOutcome outcome = callProcedure(QStringLiteral("Zelv_mag_GetLastBarCode_Sur"),
                                                       ProcedureInputs()
                                                           .set(QStringLiteral("@Year"), intYear)
                                                           .set(QStringLiteral("@DocEntry"), lngDocEntry)
                                                           .set(QStringLiteral("@DocNum"), lngDocNum)
                                                           .set(QStringLiteral("@LineNum"), intLineNum),
                                                       ProcedureOutcome::NoMessage);
        return qint32(Value(qint64(outcome.returnValue)).toInt16());
    });
}

bool clsMagSurInputBarCode::SaveBarCode(qint16 intYear, qint32 lngDocNum, qint32 lngDocEntry, qint16 intLineNum,
                                        qint16 intNumberKode, const QString& strBarCode, qint16 intUserSign,
                                        const QString& strItemCode)
{
    return trap(QStringLiteral("SaveBarCode"), false, [&] {
        return callProcedure(QStringLiteral("dbo.Zelv_mag_SaveBarCode_Sur"),
                             ProcedureInputs()
                                 .set(QStringLiteral("@Year"), intYear)
                                 .set(QStringLiteral("@DocEntry"), lngDocEntry)
                                 .set(QStringLiteral("@DocNum"), lngDocNum)
                                 .set(QStringLiteral("@LineNum"), intLineNum)
                                 .set(QStringLiteral("@NumberCode"), intNumberKode)
                                 .set(QStringLiteral("@BarCode"), strBarCode)
                                 .set(QStringLiteral("@UserSign"), intUserSign)
                                 .set(QStringLiteral("@ItemCode"), strItemCode),
                             ProcedureOutcome::NoMessage)
            .succeeded();
    });
}

bool clsMagSurInputBarCode::GetParamItemCode(const QString& strItemCode, double& dblLenght, double& dblWidth,
                                             double& dblHeight, qint16& intPurPackUn, QString& strPucParMsr)
{
    return trap(QStringLiteral("GetParamItemCode"), false, [&] {
        RecordSet& rows = openQuery(
            QStringLiteral("select Blength1,Bwidth1,BHeight1,PurPackUn,PurPackMsr from OITM(nolock) where ItemCode = ")
            + ToSqlString(strItemCode));
        if (rows.recordCount() == 0) return false;
        // Each output is written as it is read: a failure leaves those before it written. A
        // count that is refused is refused after the unit: the dimensions and the unit are
        // the item's all the same, only the count keeps the caller's value.
        dblLenght = NullToValue(rows.value(0, QStringLiteral("Blength1")), 0).toDouble();
        dblWidth = NullToValue(rows.value(0, QStringLiteral("Bwidth1")), 0).toDouble();
        dblHeight = NullToValue(rows.value(0, QStringLiteral("BHeight1")), 0).toDouble();
        std::optional<Failure> countRefused;
        try {
            intPurPackUn = wholeInt16(NullToValue(rows.value(0, QStringLiteral("PurPackUn")), 0));
        } catch (const Failure& refused) {
            countRefused = refused;
        }
        strPucParMsr = NullToValue(rows.value(0, QStringLiteral("PurPackMsr"))).toText();
        if (countRefused) throw *countRefused;
        return true;
    });
}

bool clsMagSurInputBarCode::SaveItemCodeParam(const QString& strItemCode, double dblSLength1, double dblSWidth1,
                                              double dblBHeight1, double dblPurPackUn, const QString& strPurPackMsr,
                                              qint16 intUserSign)
{
    return trap(QStringLiteral("SaveItemCodeParam"), false, [&] {
        return callProcedure(QStringLiteral("dbo.Zelv_mag_SaveItemCodeParam_Sur"),
                             ProcedureInputs()
                                 .set(QStringLiteral("@ItemCode"), strItemCode)
                                 .set(QStringLiteral("@SLength1"), dblSLength1)
                                 .set(QStringLiteral("@SWidth1"), dblSWidth1)
                                 .set(QStringLiteral("@BHeight1"), dblBHeight1)
                                 .set(QStringLiteral("@PurPackUn"), dblPurPackUn)
                                 .set(QStringLiteral("@PurPackMsr"), strPurPackMsr)
                                 .set(QStringLiteral("@UserSign"), intUserSign),
                             ProcedureOutcome::NoMessage)
            .succeeded();
    });
}

qint16 clsMagSurInputBarCode::GetStatusItemCode(const QString& strItemCode)
{
    return trap(QStringLiteral("GetStatusItemCode"), qint16(-1), [&] {
        RecordSet& rows = openQuery(QStringLiteral("select dbo.zelv_mag_fn_Status_ItemCode(-1,-1,")
                                    + ToSqlString(strItemCode) + QStringLiteral(") As Status"));
        if (rows.recordCount() == 0) return qint16(-1);
        return NullToValue(rows.value(0, QStringLiteral("Status")), -1).toInt16();
    });
}

qint32 clsMagSurInputBarCode::GetQuantityBarCode(qint32 lngDocEntry, qint16 intLineNum)
{
    return trap(QStringLiteral("GetQuantityBarCode"), qint32(0), [&] {
        RecordSet& rows = openQuery(QStringLiteral("select dbo.zelv_mag_fn_Quantity_BarCode(") + ToSqlNumber(lngDocEntry)
                                    + QStringLiteral(",") + ToSqlNumber(intLineNum) + QStringLiteral(") As Status"));
        if (rows.recordCount() == 0) return qint32(-1);
        return NullToValue(rows.value(0, QStringLiteral("Status")), 0).toInt32();
    });
}
