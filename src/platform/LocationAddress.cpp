#include "platform/LocationAddress.h"

#include "platform/Conversions.h"
#include "platform/Failure.h"

#include <QHashFunctions>
#include <QList>
#include <array>

int LocationAddress::leadingParts(QStringView name, std::array<QStringView, 4>& parts)
{
    qsizetype start = 0;
    for (int i = 0; i < 4; ++i) {
        qsizetype end = start;
        while (end < name.size() && name[end] != QLatin1Char('_')) ++end;
        parts[size_t(i)] = name.sliced(start, end - start);
        if (end == name.size()) return i;
        start = end + 1;
    }
    return 4;
}

LocationAddress LocationAddress::fromName(QStringView name)
{
    std::array<QStringView, 4> parts;
    if (leadingParts(name, parts) < 3)
        throw Failure(FailureNumber::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    using Conversions::textToInt16;
    return {textToInt16(parts[0]), textToInt16(parts[1]), textToInt16(parts[2]), textToInt16(parts[3])};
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
