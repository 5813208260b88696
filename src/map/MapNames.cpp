#include "map/MapNames.h"

#include <algorithm>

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

QString LocationName(int rank, int stand, int shelf, int location, const QString& sizeCode, int sequence)
{
    QString name;
    name.reserve(24);
    for (const int number : {rank, stand, shelf, location}) name.append(QString::number(number)).append(QLatin1Char('_'));
    return name.append(sizeCode).append(QLatin1Char('_')).append(QString::number(sequence));
}

QString StandTag(int rank, int stand, const QString& standIcon)
{
    return QStringLiteral("R_") + QString::number(rank) + QLatin1Char('_') + QString::number(stand)
        + QLatin1Char('_') + standIcon;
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
