#include "suitedb/engine/ServerErrors.h"

#include "suitedb/engine/EmbeddedError.h"

#include <QList>
#include <QRegularExpression>

namespace {

struct Known {
    qint32 number;
    quint8 severity;
    const char* text;  // %1, %2, %3 stand for the record's own parts
};

const Known Texts[] = {
    {102, 15, "Incorrect syntax near '%1'."},
    {105, 15, "Unclosed quotation mark after the character string '%1'."},
    {113, 15, "Missing end comment mark '*/'."},
    {137, 15, "Must declare the scalar variable \"%1\"."},
    {168, 15, "The floating point value '%1' is out of the range of computer representation (8 bytes)."},
    {2812, 16, "Could not find stored procedure '%1'."},
    {8144, 16, "Procedure or function %1 has too many arguments specified."},
    {8134, 16, "Divide by zero error encountered."},
    {245, 16, "Conversion failed when converting the %1 value '%2' to data type %3."},
    {248, 16, "The conversion of the %1 value '%2' overflowed an int column."},
    {244, 16, "The conversion of the %1 value '%2' overflowed an %3 column. Use a larger integer column."},
    {8114, 16, "Error converting data type %1 to %2."},
    {8115, 16, "Arithmetic overflow error converting %1 to data type %2."},
    {232, 16, "Arithmetic overflow error for type %1, value = %2."},
    {241, 16, "Conversion failed when converting date and/or time from character string."},
    {242, 16, "The conversion of a %1 data type to a datetime data type resulted in an out-of-range value."},
    {8117, 16, "Operand data type %1 is invalid for %2 operator."},
};

const Known& known(qint32 number)
{
    for (const Known& k : Texts)
        if (k.number == number) return k;
    Q_UNREACHABLE();
}

Failure raise(qint32 number, const QStringList& parts = {})
{
    // In one pass, so a part that holds "%2" stays as it is.
    const QString text = QString::fromLatin1(known(number).text);
    switch (parts.size()) {
    case 0: return EmbeddedError::make({text});
    case 1: return EmbeddedError::make({text.arg(parts[0])});
    case 2: return EmbeddedError::make({text.arg(parts[0], parts[1])});
    default: return EmbeddedError::make({text.arg(parts[0], parts[1], parts[2])});
    }
}

}

namespace ServerErrors {

std::optional<Number> numberOf(const QString& record)
{
    static const QList<std::pair<QRegularExpression, Number>> patterns = [] {
        QList<std::pair<QRegularExpression, Number>> list;
        for (const Known& k : Texts) {
            // The text between its parts as it is, each part any text.
            QStringList pieces = QString::fromLatin1(k.text).split(QRegularExpression(QStringLiteral("%[1-3]")));
            for (QString& piece : pieces) piece = QRegularExpression::escape(piece);
            const QString pattern = pieces.join(QLatin1String(".*"));
            list.append({QRegularExpression(QStringLiteral("\\A") + pattern + QStringLiteral("\\z"),
                                            QRegularExpression::DotMatchesEverythingOption),
                         Number{k.number, k.severity}});
        }
        return list;
    }();
    for (const auto& [pattern, number] : patterns)
        if (pattern.match(record).hasMatch()) return number;
    return std::nullopt;
}

Failure syntax(const QString& near)
{
    return raise(102, {near});
}

Failure floatLiteralOutOfRange(const QString& literal)
{
    return raise(168, {literal});
}

Failure divideByZero()
{
    return raise(8134);
}

Failure conversionFailed(const QString& fromName, const QString& value, const QString& toName)
{
    return raise(245, {fromName, value, toName});
}

Failure textOverflowed(const QString& fromName, const QString& value, const QString& toName)
{
    if (toName == QLatin1String("int")) return raise(248, {fromName, value});
    return raise(244, {fromName, value, toName == QLatin1String("tinyint") ? QStringLiteral("INT1") : QStringLiteral("INT2")});
}

Failure convertingFailed(const QString& fromName, const QString& toName)
{
    return raise(8114, {fromName, toName});
}

Failure overflow(const QString& fromName, const QString& toName)
{
    return raise(8115, {fromName, toName});
}

Failure floatOverflow(const QString& toName, double value)
{
    return raise(232, {toName, QString::number(value, 'f', 6)});
}

Failure dateFromText()
{
    return raise(241);
}

Failure dateOutOfRange(const QString& fromName)
{
    return raise(242, {fromName});
}

Failure invalidOperand(const QString& typeName, const QString& operatorName)
{
    return raise(8117, {typeName, operatorName});
}

Failure cannotAnswer(const QString& what)
{
    return EmbeddedError::make({QStringLiteral("The embedded database cannot answer %1 as the server does.").arg(what)});
}

}
