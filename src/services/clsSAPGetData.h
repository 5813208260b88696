#pragma once

#include "data/DataServiceBase.h"

#include <QString>

// The start-up look-ups: the ERP user's code from OUSR and the suite's folder settings from
// Zelv_setup. Failures are reported through the error reporter and never leave.
class clsSAPGetData : public DataServiceBase {
public:
    clsSAPGetData();

    // The user's code; empty when there is no such user; "Błąd" after a reported failure.
    QString GetUserName(qint16 intUserSign);
    // Each setting, or empty; an empty setting is reported as well.
    QString GetZelvarinaPatch();
    QString GetPathBitmapMagSur();
    QString GetPathBitmapPlanZelv();

private:
    // The column of the first row as text; empty without rows; a NULL fails.
    QString firstValue(const QString& text, const QString& column);
    QString setting(const QString& column, const QString& procedure);
};
