#include "platform/LocationAddress.h"

#include "platform/Conversions.h"
#include "platform/Failure.h"

#include <QHashFunctions>
#include <QList>
#include <array>

namespace {

// A part as Conversions::toInt16 reads it; a plain decimal number in range, what tags carry, is
// read directly.
qint16 partNumber(QStringView part)
{
    const qsizetype size = part.size();
    const bool negative = size > 1 && part[0] == QLatin1Char('-');
    bool plain = size > 0 && size <= 6;
    int n = 0;
    for (qsizetype i = negative ? 1 : 0; plain && i < size; ++i) {
        const char16_t c = part[i].unicode();
        plain = c >= u'0' && c <= u'9';
        n = n * 10 + (c - u'0');
    }
    if (plain) {
        if (negative) n = -n;
        if (n >= -32768 && n <= 32767) return qint16(n);
    }
    return Conversions::toInt16(Value(part.toString()));
}

}

LocationAddress LocationAddress::fromName(QStringView name)
{
    // The first four parts at "_", found in place.
    std::array<QStringView, 4> parts;
    qsizetype start = 0;
    for (int i = 0; i < 4; ++i) {
        if (start > name.size())
            throw Failure(FailureNumber::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        qsizetype end = start;
        while (end < name.size() && name[end] != QLatin1Char('_')) ++end;
        parts[size_t(i)] = name.sliced(start, end - start);
        start = end + 1;
    }
    return {partNumber(parts[0]), partNumber(parts[1]), partNumber(parts[2]), partNumber(parts[3])};
}

QString LocationAddress::rowLetter() const
{
    return RankToLetter(Rank);
}

size_t qHash(const LocationAddress& address, size_t seed)
{
    return qHashMulti(seed, address.Rank, address.Stand, address.Shelf, address.Location);
}

static const QString rowLetters = QStringLiteral("ABCDEF");

QString RankToLetter(qint16 rank)
{
    if (rank < 1 || rank > rowLetters.size()) return QString();
    return rowLetters.at(rank - 1);
}

qint16 LetterToRank(const QString& letter)
{
    if (letter.size() != 1) return 0;
    const qsizetype at = rowLetters.indexOf(letter.at(0));  // case-sensitive
    return at < 0 ? 0 : qint16(at + 1);
}

QString RowLabel(int rank)
{
    const QString letter = rank >= 1 && rank <= rowLetters.size() ? RankToLetter(qint16(rank)) : QString();
    return letter.isEmpty() ? QString::number(rank) : letter;
}
