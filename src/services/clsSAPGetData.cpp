#include "services/clsSAPGetData.h"

#include "data/modSQL.h"

#include <optional>

clsSAPGetData::clsSAPGetData() : DataServiceBase(QStringLiteral("clsSAPGetData")) {}

QString clsSAPGetData::firstValue(const QString& text, const QString& column)
{
    const RecordSet& rows = openQuery(text);
    if (rows.recordCount() < 1) return QString();
    return rows.value(0, column).toText();
}

QString clsSAPGetData::userNameText(qint16 intUserSign)
{
    return QStringLiteral("select User_Code from OUSR where UserID = ") + ToSqlNumber(Value(int(intUserSign)));
}

QString clsSAPGetData::settingText(const QString& column)
{
    return QStringLiteral("select %1 from Zelv_setup(nolock)").arg(column);
}

QStringList clsSAPGetData::lookUpTexts(qint16 intUserSign)
{
    return {userNameText(intUserSign), settingText(QStringLiteral("PathFile")),
            settingText(QStringLiteral("PathBitmapMagSur")), settingText(QStringLiteral("PathBitmapPlanZelv"))};
}

QString clsSAPGetData::GetUserName(qint16 intUserSign)
{
    return trap(QStringLiteral("GetUserName"), QStringLiteral("Błąd"), [&] {
        return firstValue(userNameText(intUserSign), QStringLiteral("User_Code"));
    });
}

QString clsSAPGetData::setting(const QString& column, const QString& procedure)
{
    const std::optional<QString> value = trap(procedure, std::optional<QString>(), [&] {
        return std::optional<QString>(firstValue(settingText(column), column));
    });
    if (!value) return QString();  // reported by the trap
    // An empty setting is reported too, with no failure pending (number 0).
    if (value->isEmpty()) report(procedure, Failure());
    return *value;
}

QString clsSAPGetData::GetZelvarinaPatch()
{
    return setting(QStringLiteral("PathFile"), QStringLiteral("GetZelvarinaPatch"));
}

QString clsSAPGetData::GetPathBitmapMagSur()
{
    return setting(QStringLiteral("PathBitmapMagSur"), QStringLiteral("GetPathBitmapMagSur"));
}

QString clsSAPGetData::GetPathBitmapPlanZelv()
{
    return setting(QStringLiteral("PathBitmapPlanZelv"), QStringLiteral("GetPathBitmapPlanZelv"));
}
