#pragma once

#include <QString>
#include <QStringView>
#include <array>

// A location's row, stand, shelf and location numbers: the first four parts of a location's
// name and of its picture's tag, "row_stand_shelf_location[_...]".
struct LocationAddress {
    qint16 Rank = 0;
    qint16 Stand = 0;
    qint16 Shelf = 0;
    qint16 Location = 0;

    bool operator==(const LocationAddress&) const = default;

    // The address a name or tag starts with; each part converts as Conversions::toInt16 converts a
    // number's text (a part that does not convert fails), fewer than four parts fail with
    // "Subscript out of range".
    static LocationAddress fromName(QStringView name);
    // The first four parts of a name at "_", in place; gives how many of them a "_" ends (four
    // when the name goes on after the location).
    static int leadingParts(QStringView name, std::array<QStringView, 4>& parts);

    // The row as the halls show it: "A" to "F", the empty text for other rows.
    QString rowLetter() const;
};

size_t qHash(const LocationAddress& address, size_t seed = 0);

// "A" to "F" for the rows 1 to 6, the empty text for every other number.
QString RankToLetter(qint16 rank);

// 1 to 6 for exactly "A" to "F", 0 for anything else (lower case and the empty text included).
qint16 LetterToRank(const QString& letter);

// The row's letter, or its number for a row without one: how drawings and labels name a row.
QString RowLabel(int rank);
