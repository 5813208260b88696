#include "app/modUprawienia.h"

#include "data/Connection.h"
#include "data/Session.h"
#include "data/modSQL.h"
#include "platform/Conversions.h"
#include "platform/Failure.h"

#include <QStringList>

namespace {

QString textOf(const Value& value)
{
    return value.isNull() ? QString() : value.toText();
}

// Cut at ","; an empty text holds no entries.
QStringList entries(const QString& text)
{
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
}

QString rightNumbersText(const QString& objectName)
{
    return QStringLiteral("select LpShow from zelv_RightsName where FormName  = ") + ToSqlString(objectName);
}

QString userRightsText(qint16 userSign)
{
    return QStringLiteral("select RightsNumber,RightsUser  from zelv_user where UserID = ") + ToSqlNumber(Value(int(userSign)));
}

QString readRights(Connection& connection, const QString& objectName, qint16 userSign)
{
    RecordSet rows = connection.open(rightNumbersText(objectName));
    QStringList rightNumbers;
    for (int i = 0; i < rows.recordCount(); ++i) rightNumbers.append(textOf(rows.value(i, QStringLiteral("LpShow"))));
    if (rightNumbers.isEmpty()) return QString();

    rows = connection.open(userRightsText(userSign));
    QStringList numbers, values;
    if (rows.recordCount() > 0) {
        numbers = entries(textOf(rows.value(0, QStringLiteral("RightsNumber"))));
        values = entries(textOf(rows.value(0, QStringLiteral("RightsUser"))));
    }

    QString result;
    for (const QString& lpShow : rightNumbers) {
        const qint16 right = Conversions::toInt16(Value(lpShow));
        for (qsizetype j = 0; j < numbers.size(); ++j) {
            if (Conversions::toDouble(Value(numbers[j])) != right) continue;
            if (j >= values.size())
                throw Failure(9, QStringLiteral("Subscript out of range"), QStringLiteral("GetRights"));
            result += values[j];
        }
    }
    return result;
}

}

QString GetRights(const QString& objectName, qint16 userSign, bool* failed)
{
    if (failed) *failed = false;
    Connection* connection = Session::connection();
    if (!connection) return QString();
    try {
        return readRights(*connection, objectName, userSign);
    } catch (const Failure&) {
        if (failed) *failed = true;
        return QString();
    }
}

QStringList RightsTexts(const QStringList& objectNames, qint16 userSign)
{
    QStringList texts;
    for (const QString& object : objectNames) texts.append(rightNumbersText(object));
    texts.append(userRightsText(userSign));
    return texts;
}

bool HasRight(const QString& rights, qint16 position)
{
    if (position < 1 || rights.size() < position) return false;
    return Conversions::toInt16(Value(QString(rights[position - 1]))) > 0;
}
