#include "suitedb/engine/ParameterValues.h"

#include "platform/Conversions.h"
#include "suitedb/engine/ColumnKinds.h"
#include "suitedb/engine/EmbeddedError.h"
#include "suitedb/engine/SqliteStatements.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace {

Failure conversionError(const QString& sourceType, FieldType target)
{
    return EmbeddedError::make({QStringLiteral("Error converting data type %1 to %2.")
                                    .arg(sourceType, ColumnKinds::serverTypeName(target))});
}

Failure overflow(const QString& sourceType, FieldType target)
{
    return EmbeddedError::make({QStringLiteral("Arithmetic overflow error converting %1 to data type %2.")
                                    .arg(sourceType, ColumnKinds::serverTypeName(target))});
}

// A number written as the server reads it: no decimal comma, no grouping, blanks around.
std::optional<double> serverNumber(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!pattern.match(text).hasMatch()) return std::nullopt;
    const double number = text.trimmed().toDouble();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

std::pair<qint64, qint64> rangeOf(FieldType type)
{
    switch (type) {
    case FieldType::TinyInt: return {0, 255};
    case FieldType::SmallInt: return {-32768, 32767};
    case FieldType::BigInt: return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    default: return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    }
}

Value toInteger(const Value& value, const QString& sourceType, FieldType target)
{
    const auto [low, high] = rangeOf(target);
    qint64 number = 0;
    if (value.isInteger()) {
        number = value.integer();
    } else if (value.isBool()) {
        number = value.boolean() ? 1 : 0;
    } else if (value.isDouble() || (value.isText() && sourceType != QLatin1String("nvarchar")
                                    && sourceType != QLatin1String("varchar"))) {
        // A number (or a number literal's digits) loses its fraction.
        const std::optional<double> d = value.isDouble() ? value.floating() : serverNumber(value.text());
        if (!d) throw conversionError(sourceType, target);
        const double whole = std::trunc(*d);
        if (whole < double(low) || whole > double(high)) throw overflow(sourceType, target);
        return Value(qint64(whole));
    } else if (value.isText()) {
        static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
        if (!pattern.match(value.text()).hasMatch()) throw conversionError(sourceType, target);
        bool ok = false;
        number = value.text().trimmed().toLongLong(&ok);
        if (!ok) throw overflow(sourceType, target);
    } else {
        throw conversionError(sourceType, target);
    }
    if (number < low || number > high) throw overflow(sourceType, target);
    return Value(number);
}

Value toFloating(const Value& value, const QString& sourceType, FieldType target)
{
    if (value.isNumber()) return Value(value.isInteger() ? double(value.integer()) : value.floating());
    if (value.isBool()) return Value(value.boolean() ? 1.0 : 0.0);
    if (value.isText())
        if (const auto d = serverNumber(value.text())) return Value(*d);
    throw conversionError(sourceType, target);
}

Value toBit(const Value& value, const QString& sourceType)
{
    if (value.isBool()) return value;
    if (value.isInteger()) return Value(value.integer() != 0);
    if (value.isDouble()) return Value(value.floating() != 0.0);
    if (value.isText()) {
        const QString t = value.text().trimmed();
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return Value(true);
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return Value(false);
        if (const auto d = serverNumber(t)) return Value(*d != 0.0);
    }
    throw conversionError(sourceType, FieldType::Boolean);
}

Value toDate(const Value& value, const QString& sourceType)
{
    if (value.isDate()) return value;
    if (value.isText()) {
        const QString t = value.text().trimmed();
        for (const QString& format : {SqliteStatements::DateFormat, QStringLiteral("yyyy-MM-dd HH:mm:ss"),
                                      QStringLiteral("yyyy-MM-ddTHH:mm:ss"), QStringLiteral("yyyy-MM-dd"),
                                      QStringLiteral("yyyyMMdd")}) {
            const QDateTime moment = QDateTime::fromString(t, format);
            if (moment.isValid()) return Value(moment);
        }
    }
    throw conversionError(sourceType, FieldType::DBTimeStamp);
}

QString toText(const Value& value)
{
    if (value.isText()) return value.text();
    if (value.isInteger()) return QString::number(value.integer());
    if (value.isDouble()) return Conversions::formatNumber(value.floating());
    if (value.isBool()) return value.boolean() ? QStringLiteral("1") : QStringLiteral("0");
    return value.date().toString(SqliteStatements::DateFormat);
}

}

namespace ParameterValues {

QString sourceTypeOf(const Value& value)
{
    if (value.isInteger()) return QStringLiteral("int");
    if (value.isDouble()) return QStringLiteral("float");
    if (value.isBool()) return QStringLiteral("bit");
    if (value.isDate()) return QStringLiteral("datetime");
    return QStringLiteral("nvarchar");
}

Value convert(const Value& value, const QString& sourceType, FieldType target)
{
    if (value.isNull() || value.isEmpty()) return Value::null();
    if (ColumnKinds::isInteger(target)) return toInteger(value, sourceType, target);
    if (ColumnKinds::isFloating(target)) return toFloating(value, sourceType, target);
    if (target == FieldType::Boolean) return toBit(value, sourceType);
    if (target == FieldType::DBTimeStamp) return toDate(value, sourceType);
    return Value(toText(value));
}

Value convert(const Value& value, const QString& sourceType, const SuiteProcedureParam& parameter)
{
    Value converted = convert(value, sourceType, parameter.type);
    const int length = parameter.declaredLength();
    if (length > 0 && converted.isText() && converted.text().size() > length)
        converted = Value(converted.text().left(length));
    return converted;
}

}
