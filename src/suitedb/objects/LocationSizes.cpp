/*
 * Maps a location's count and position to a size code, and a size code to its capacity: LA 100, LB
 * 200, any other 300.
 */
#include "suitedb/objects/LocationSizes.h"

namespace LocationSizes {

QString sizeCode(int count, int location)
{
    if (count == 1) return QStringLiteral("LC");
    if (count == 2 && location == 2) return QStringLiteral("LB");
    return QStringLiteral("LA");
}

int capacity(const QString& sizeCode)
{
    return sizeCode == QLatin1String("LA") ? 100 : sizeCode == QLatin1String("LB") ? 200 : 300;
}

}
