#include "data/modSQL.h"

#include "platform/Conversions.h"
#include "platform/Failure.h"

namespace {

const QString moduleName = QStringLiteral("modSQL");

// The run-time's Trim: leading and trailing blanks (spaces) only.
QString trimBlanks(const QString& text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' ')) ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' ')) --end;
    return text.mid(begin, end - begin);
}

}

QString ToSqlString(const Value& value)
{
    if (value.isNull()) return QStringLiteral("NULL");
    try {
        QString text = value.toText();
        if (trimBlanks(text).isEmpty()) return QStringLiteral("NULL");
        return QuotedSqlText(std::move(text));
    } catch (const Failure&) {
        return QString();
    }
}

QString QuotedSqlText(QString text)
{
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return QStringLiteral("N'") + text + QLatin1Char('\'');
}

QString ToSqlNumber(const Value& value)
{
    if (value.isNull()) return QStringLiteral("NULL");
    try {
        if (Conversions::isNumeric(value)) {
            if (value.isInteger()) return QString::number(value.integer());
            return Conversions::formatNumber(Conversions::toDouble(value));
        }
        if (value.toText().isEmpty()) return QStringLiteral("NULL");
    } catch (const Failure& failure) {
        throw Failure(FailureNumber::UserError, failure.description, moduleName);
    }
    throw Failure(FailureNumber::UserError, QStringLiteral("Nieprawidłowy format liczby."), moduleName);
}

qint16 YNToCheck(const QString& text)
{
    return text == QLatin1String("Y") ? 1 : 0;
}

QString CheckToYN(qint16 check)
{
    return check == 1 ? QStringLiteral("Y") : QStringLiteral("N");
}

Value NullToValue(const Value& value, const Value& defaultValue)
{
    return value.isNull() ? defaultValue : value;
}
