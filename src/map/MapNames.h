#pragma once

#include "platform/LocationAddress.h"
#include "platform/PictureTag.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The names the map gives its pictures and the icon files it asks for.
namespace MapNames {

// The map lays out at most four shelves on a stand and three locations on a shelf; larger
// stored counts are drawn clamped to these.
constexpr int MaxShelves = 4;
constexpr int MaxLocationsOnShelf = 3;

// LocationSizeCode of location j (1-based) on a shelf holding count locations: "LC" for the
// only one, "LA" + "LB" for two, "LA" three times for three; none outside that table.
PictureTag::Size locationSizeCode(int count, int j);
// The placeholder icon of a size code: "x.ico", "xx.ico", "xxx.ico"; empty for no code.
QString placeholderIcon(PictureTag::Size sizeCode);

// The row and stand a stand picture's tag names.
struct StandAddress {
    qint16 Rank = 0;
    qint16 Stand = 0;
};

// What a click on a stand or a location shows: "Rząd: A Regał: 3" and
// "Rząd: A Regał: 3 Półka: 2 Lokazliacja: 1".
QString clickedText(const StandAddress& stand);
QString clickedText(const LocationAddress& address);

// The last two characters of "0" followed by the text (7 -> 07, 112 -> 12, -5 -> -5).
QString twoChars(const QString& number);
inline QString twoChars(int number) { return twoChars(QString::number(number)); }

// The stand picture's icon: the stored name, "Reg.ico" when it is empty.
QString standIcon(const QString& stored);
// "LA_R_Err.ico": a location without a stored icon.
QString errorIcon(const QString& sizeCode);
// "LA_M_00.ico": a location holding several materials.
QString severalMaterialsIcon(const QString& sizeCode);
// "LA_G_07.ico", "LB_G_100.ico": a location's fill icon; the percentage is clamped to 0..100.
QString fillIcon(const QString& sizeCode, int percent);
// "RR1_S_12.ico": the marker of a stand holding none of the searched material.
QString standMarkerIcon(int rank, int stand);

}
