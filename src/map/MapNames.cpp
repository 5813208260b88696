#include "map/MapNames.h"

#include "platform/Conversions.h"
#include "platform/Failure.h"

#include <algorithm>
#include <charconv>

namespace MapNames {

QString locationSizeCode(int count, int j)
{
    switch (count) {
    case 1: return j == 1 ? QStringLiteral("LC") : QString();
    case 2: return j == 1 ? QStringLiteral("LA") : j == 2 ? QStringLiteral("LB") : QString();
    case 3: return j >= 1 && j <= 3 ? QStringLiteral("LA") : QString();
    default: return {};
    }
}

QString placeholderIcon(const QString& sizeCode)
{
    if (sizeCode == QLatin1String("LA")) return QStringLiteral("x.ico");
    if (sizeCode == QLatin1String("LB")) return QStringLiteral("xx.ico");
    if (sizeCode == QLatin1String("LC")) return QStringLiteral("xxx.ico");
    return {};
}

void writeLocationName(QVarLengthArray<char16_t, 64>& text, int rank, int stand, int shelf, int location,
                       const QString& sizeCode, int sequence)
{
    char numbers[5 * 12];
    char* end = numbers;
    for (const int number : {rank, stand, shelf, location}) {
        end = std::to_chars(end, numbers + sizeof numbers, number).ptr;
        *end++ = '_';
    }
    const qsizetype head = end - numbers;
    end = std::to_chars(end, numbers + sizeof numbers, sequence).ptr;
    text.resize(head + sizeCode.size() + 1 + (end - numbers - head));
    char16_t* out = std::copy(numbers, numbers + head, text.data());
    // Through a view: utf16() of a literal's string copies it to end it with a null.
    const char16_t* const code = QStringView(sizeCode).utf16();
    out = std::copy(code, code + sizeCode.size(), out);
    *out++ = u'_';
    std::copy(numbers + head, end, out);
}

QString LocationName(int rank, int stand, int shelf, int location, const QString& sizeCode, int sequence)
{
    QVarLengthArray<char16_t, 64> text;
    writeLocationName(text, rank, stand, shelf, location, sizeCode, sequence);
    return QString(reinterpret_cast<const QChar*>(text.constData()), text.size());
}

QString StandTag(int rank, int stand, const QString& standIcon)
{
    using Conversions::appendNumber;
    QString tag;
    tag.reserve(2 * 12 + 4 + standIcon.size());
    appendNumber(tag.append(QLatin1String("R_")), rank).append(QLatin1Char('_'));
    return appendNumber(tag, stand).append(QLatin1Char('_')).append(standIcon);
}

StandAddress standAddressOf(QStringView tag)
{
    const QList<QStringView> parts = tag.split(QLatin1Char('_'));
    if (parts.size() < 3) throw Failure(FailureNumber::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    const auto number = [&](int i) { return Conversions::toInt16(Value(parts[i].toString())); };
    return {number(1), number(2)};
}

QString clickedText(const StandAddress& stand)
{
    return QStringLiteral("Rząd: ") + RankToLetter(stand.Rank) + QStringLiteral(" Regał: ") + QString::number(stand.Stand);
}

QString clickedText(const LocationAddress& address)
{
    return clickedText(StandAddress{address.Rank, address.Stand}) + QStringLiteral(" Półka: ")
        + QString::number(address.Shelf) + QStringLiteral(" Lokazliacja: ") + QString::number(address.Location);
}

QString twoChars(const QString& number)
{
    return (QLatin1Char('0') + number).right(2);
}

QString standIcon(const QString& stored)
{
    return stored.isEmpty() ? QStringLiteral("Reg.ico") : stored;
}

QString errorIcon(const QString& sizeCode)
{
    return sizeCode + QStringLiteral("_R_Err.ico");
}

QString severalMaterialsIcon(const QString& sizeCode)
{
    return sizeCode + QStringLiteral("_M_00.ico");
}

QString fillIcon(const QString& sizeCode, int percent)
{
    const int p = std::clamp(percent, 0, 100);
    if (p == 100) return sizeCode + QStringLiteral("_G_100.ico");
    return sizeCode + QStringLiteral("_G_") + twoChars(p) + QStringLiteral(".ico");
}

QString standMarkerIcon(const QString& rowText, const QString& standText)
{
    return QStringLiteral("RR") + rowText + QStringLiteral("_S_") + twoChars(standText) + QStringLiteral(".ico");
}

}
