#include "services/stock/clsMagSurImputZelv.h"

#include "data/modSQL.h"

bool clsMagSurImputZelv::ConfirmQuantityBarCodeComBackZelvarina(qint32 lngGiveOutDocNum, qint16 intGiveOutLineNum,
                                                                const QString& strBarCode, const QString& strItemCode,
                                                                double dblQuantity, const QString& strAplication,
                                                                const QString& strOperation, QString& strErrDesc,
                                                                double& dblQuantityOrg)
{
    return trapProcedure(QStringLiteral("ConfirmQuantityBarCodeComBackZelvarina"), &strErrDesc, [&] {
        const ProcedureOutcome outcome = callProcedure(QStringLiteral("zelv_mag_Confirm_Quantity_Input_Zelv"),
                                                       ProcedureInputs()
                                                           .set(QStringLiteral("@GiveOutDocNum"), lngGiveOutDocNum)
                                                           .set(QStringLiteral("@GiveOutLineNum"), intGiveOutLineNum)
                                                           .set(QStringLiteral("@BarCode"), strBarCode)
                                                           .set(QStringLiteral("@ItemCode"), strItemCode)
                                                           .set(QStringLiteral("@Quantity"), dblQuantity)
                                                           .set(QStringLiteral("@Aplication"), strAplication)
                                                           .set(QStringLiteral("@Operation"), strOperation),
                                                       ProcedureOutcome::SecondToLastParameter);
        strErrDesc = outcome.message;
        dblQuantityOrg = outcome.result.last().toDouble();  // NULL fails: no quantity came back
        return outcome.succeeded();
    });
}
