#pragma once

#include "data/DataServiceBase.h"

#include <QString>
#include <QStringList>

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

    // The texts of the four look-ups, for a caller that reads them ahead together.
    static QStringList lookUpTexts(qint16 intUserSign);

private:
    static QString userNameText(qint16 intUserSign);
    static QString settingText(const QString& column);
    // The column of the first row as text; empty without rows; a NULL fails.
    QString firstValue(const QString& text, const QString& column);
    QString setting(const QString& column, const QString& procedure);
};
