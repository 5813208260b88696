#include "services/clsMagWatchShiftLoc.h"

#include "data/modSQL.h"
#include "platform/Conversions.h"

namespace {

Value small(qint16 value)
{
    return Value(value);
}

}

const QString clsMagWatchShiftLoc::ConfirmProcedure = QStringLiteral("Zelv_mag_Watch_Prop_Location_Confirm");

clsMagWatchShiftLoc::clsMagWatchShiftLoc() : MapLocationService(QStringLiteral("clsMagWatchShiftLoc"))
{
}

bool clsMagWatchShiftLoc::runWorkSet(const QString& member, const QString& procedure, const ProcedureInputs& inputs,
                                     QString* strErrDesc)
{
    return trapProcedure(member, strErrDesc, [&] {
        rs.close();
        const ProcedureOutcome outcome = runProcedure(
            procedure, inputs, strErrDesc ? ProcedureOutcome::LastParameter : ProcedureOutcome::NoMessage);
        if (strErrDesc) *strErrDesc = outcome.message;
        return outcome.succeeded();
    });
}

bool clsMagWatchShiftLoc::ConfirmPropozytionLocation(qint16 intUserSign, const QString& strAplication,
                                                     const QString& strOperation, QString& strErrDesc)
{
    return runWorkSet(QStringLiteral("ConfirmPropozytionLocation"), ConfirmProcedure,
                      ProcedureInputs()
                          .set(QStringLiteral("@UserSign"), small(intUserSign))
                          .set(QStringLiteral("@Aplication"), strAplication)
                          .set(QStringLiteral("@Operation"), strOperation),
                      &strErrDesc);
}

bool clsMagWatchShiftLoc::AddBarCodeShiftOnTemp(const QString& strItemCode, qint16 intRank, qint16 intStand,
                                                qint16 intShelf, qint16 intLocation, qint16 intUserSign,
                                                const QString& strDeleteLine, const QString& strAplication,
                                                const QString& strOperation, QString& strErrDesc)
{
    // @Aplication goes before @DeleteLine, whatever order the member takes them in.
    return runWorkSet(QStringLiteral("AddBarCodeShiftOnTemp"), QStringLiteral("zelv_mag_BarCode_Shift_Tmp"),
                      ProcedureInputs()
                          .set(QStringLiteral("@ItemCode"), strItemCode)
                          .set(QStringLiteral("@Rank"), small(intRank))
                          .set(QStringLiteral("@Stand"), small(intStand))
                          .set(QStringLiteral("@Shelf"), small(intShelf))
                          .set(QStringLiteral("@Location"), small(intLocation))
                          .set(QStringLiteral("@UserSign"), small(intUserSign))
                          .set(QStringLiteral("@Aplication"), strAplication)
                          .set(QStringLiteral("@DeleteLine"), strDeleteLine)
                          .set(QStringLiteral("@Operation"), strOperation),
                      &strErrDesc);
}

ConnectionCall clsMagWatchShiftLoc::clearCall(qint16 intUserSign, qint16 intParam, const QString& strAplication,
                                              const QString& strOperation)
{
    return ConnectionCall::procedure(QStringLiteral("Zelv_mag_BarCode_Clear_Temp"),
                                     ProcedureInputs()
                                         .set(QStringLiteral("@UserSign"), small(intUserSign))
                                         .set(QStringLiteral("@Param"), small(intParam))
                                         .set(QStringLiteral("@Aplication"), strAplication)
                                         .set(QStringLiteral("@Operation"), strOperation));
}

bool clsMagWatchShiftLoc::ClearBarCodeOnTemp(qint16 intUserSign, qint16 intParam, const QString& strAplication,
                                             const QString& strOperation)
{
    const ConnectionCall call = clearCall(intUserSign, intParam, strAplication, strOperation);
    return runWorkSet(QStringLiteral("ClearBarCodeOnTemp"), call.text, *call.inputs, nullptr);
}

bool clsMagWatchShiftLoc::ShiftLocationBarCode(const QString& strBarCode, qint16 intRankNew, qint16 intStandNew,
                                               qint16 intShelfNew, qint16 intLocationNew, qint16 intUserSign,
                                               const QString& strAplication, const QString& strOperation,
                                               QString& strErrDesc)
{
    return runWorkSet(QStringLiteral("ShiftLocationBarCode"), QStringLiteral("zelv_mag_Shift_Location_BarCode"),
                      ProcedureInputs()
                          .set(QStringLiteral("@BarCode"), strBarCode)
                          .set(QStringLiteral("@Rank"), small(intRankNew))
                          .set(QStringLiteral("@Stand"), small(intStandNew))
                          .set(QStringLiteral("@Shelf"), small(intShelfNew))
                          .set(QStringLiteral("@Location"), small(intLocationNew))
                          .set(QStringLiteral("@UserSign"), small(intUserSign))
                          .set(QStringLiteral("@Aplication"), strAplication)
                          .set(QStringLiteral("@Operation"), strOperation),
                      &strErrDesc);
}

bool clsMagWatchShiftLoc::DeleteBarCodeShift(const QString& strBarCode, qint16 intUserSign,
                                             const QString& strAplication, const QString& strDelete,
                                             const QString& strOperation)
{
    return runWorkSet(QStringLiteral("DeleteBarCodeShift"), QStringLiteral("zelv_mag_Shift_Location_BarCode_Status"),
                      ProcedureInputs()
                          .set(QStringLiteral("@BarCode"), strBarCode)
                          .set(QStringLiteral("@UserSign"), small(intUserSign))
                          .set(QStringLiteral("@Aplication"), strAplication)
                          .set(QStringLiteral("@Delete"), strDelete)
                          .set(QStringLiteral("@Operation"), strOperation),
                      nullptr);
}

qint16 clsMagWatchShiftLoc::GetCountChoseBarCodeOnShift(qint16 intUserSign, const QString& strOperation)
{
    return trap(QStringLiteral("GetCountChoseBarCodeOnShift"), qint16(-1), [&] {
        RecordSet& rows = openQuery(
            QStringLiteral(" select Count(*) as Count from Zelv_Mag_BarCode_Input_Sur_tym(nolock) where HostName = "
                           "Host_Name() AND YearCode = Year(getdate()) AND SPID = -@@SPID AND LineGrd = -1 AND "
                           "UserSign = ")
            + ToSqlNumber(Value(int(intUserSign))) + QStringLiteral(" AND Operation = ")
            + ToSqlString(Value(strOperation)));
        if (rows.recordCount() == 0) return qint16(0);
        return Conversions::toInt16(NullToValue(rows.value(0, QStringLiteral("Count")), 0));
    });
}
