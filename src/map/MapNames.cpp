#include "map/MapNames.h"

#include "platform/Conversions.h"
#include "platform/Failure.h"

#include <algorithm>

namespace MapNames {

PictureTag::Size locationSizeCode(int count, int j)
{
    using Size = PictureTag::Size;
    switch (count) {
    case 1: return j == 1 ? Size::LC : Size::None;
    case 2: return j == 1 ? Size::LA : j == 2 ? Size::LB : Size::None;
    case 3: return j >= 1 && j <= 3 ? Size::LA : Size::None;
    default: return Size::None;
    }
}

QString placeholderIcon(PictureTag::Size sizeCode)
{
    switch (sizeCode) {
    case PictureTag::Size::LA: return QStringLiteral("x.ico");
    case PictureTag::Size::LB: return QStringLiteral("xx.ico");
    case PictureTag::Size::LC: return QStringLiteral("xxx.ico");
    case PictureTag::Size::None: break;
    }
    return {};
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

QString standMarkerIcon(int rank, int stand)
{
    return QStringLiteral("RR") + QString::number(rank) + QStringLiteral("_S_") + twoChars(stand) + QStringLiteral(".ico");
}

}
