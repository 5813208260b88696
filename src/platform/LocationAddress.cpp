#include "platform/LocationAddress.h"

#include "platform/Conversions.h"
#include "platform/Failure.h"

#include <QHashFunctions>
#include <QList>

LocationAddress LocationAddress::fromName(QStringView name)
{
    const QList<QStringView> parts = name.split(QLatin1Char('_'));
    if (parts.size() < 4) throw Failure(FailureNumber::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    const auto number = [&](int i) { return Conversions::toInt16(Value(parts[i].toString())); };
    return {number(0), number(1), number(2), number(3)};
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
