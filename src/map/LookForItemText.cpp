#include "map/LookForItemText.h"

#include "data/modSQL.h"
#include "platform/Failure.h"

namespace LookForItemText {

namespace {

QString quoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

}

QString build(const QString& procedure, const QString& pattern, const QString& fieldName, qint16 mode)
{
    if (procedure != AllItems && procedure != ItemsOnStock)
        throw Failure(5, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("frmMagLookForItem"));
    if (fieldName != ByCode && fieldName != ByName)
        throw Failure(5, QStringLiteral("Invalid procedure call or argument"), QStringLiteral("frmMagLookForItem"));
    return QStringLiteral("exec ") + procedure + QLatin1Char(' ') + quoted(pattern) + QLatin1Char(',')
        + quoted(fieldName) + QLatin1Char(',') + ToSqlNumber(Value(int(mode)));
}

}
