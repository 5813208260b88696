#include "platform/Value.h"

#include "platform/Conversions.h"
#include "platform/Failure.h"

#include <cstring>

QString Value::toText() const
{
    return std::visit([](const auto& v) -> QString {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, EmptyTag>) return QString();
        else if constexpr (std::is_same_v<T, NullTag>)
            throw Failure(FailureNumber::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
        else if constexpr (std::is_same_v<T, QString>) return v;
        else if constexpr (std::is_same_v<T, qint64>) return QString::number(v);
        else if constexpr (std::is_same_v<T, double>) return Conversions::formatNumber(v);
        else if constexpr (std::is_same_v<T, bool>) return v ? QStringLiteral("True") : QStringLiteral("False");
        else return v.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }, data);
}

QString Value::toDisplayText() const
{
    return isNull() ? QString() : toText();
}

qint16 Value::toInt16() const { return Conversions::toInt16(*this); }
qint32 Value::toInt32() const { return Conversions::toInt32(*this); }
double Value::toDouble() const { return Conversions::toDouble(*this); }

bool Value::toBool() const
{
    if (isBool()) return boolean();
    if (isText()) {
        const QString t = text().trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    }
    return toDouble() != 0.0;
}

QVariant Value::toVariant() const
{
    return std::visit([](const auto& v) -> QVariant {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, EmptyTag>) return QVariant();
        else if constexpr (std::is_same_v<T, NullTag>) return QVariant(QMetaType(QMetaType::QString));
        else return QVariant::fromValue(v);
    }, data);
}

char* toString(const Value& value)
{
    QString shown;
    if (value.isEmpty()) shown = QStringLiteral("<Empty>");
    else if (value.isNull()) shown = QStringLiteral("<Null>");
    else if (value.isText()) shown = QLatin1Char('"') + value.text() + QLatin1Char('"');
    else shown = value.toText() + (value.isDouble() ? QStringLiteral(" (double)") : QString());
    const QByteArray bytes = shown.toUtf8();
    char* out = new char[bytes.size() + 1];
    std::memcpy(out, bytes.constData(), bytes.size() + 1);
    return out;
}
