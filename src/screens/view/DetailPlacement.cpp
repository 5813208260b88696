#include "screens/view/DetailPlacement.h"

#include <cmath>

namespace DetailPlacement {

QPoint fromStand(qint32 topStand, qint32 leftStand, int pictureTop, int pictureLeft, QPoint mapOffset)
{
    return QPoint(leftStand + pictureLeft + mapOffset.x() + 50, topStand + pictureTop + mapOffset.y() + 150);
}

Result place(qint32 topStand, qint32 leftStand, qint16 shelfCount, int width, int height)
{
    Result r;
    r.top = topStand;
    r.left = leftStand;
    if (r.top == 0) r.top = 4000 - height;
    if (r.left == 0) r.left = 7000 - width;
    r.pointer = QPoint(0, 0);
    if (r.left + width > 14450 && r.left - width + 700 > 0) {
        r.left = r.left - width + 700;
        r.pointer.setX(7800);
    }
    int shift = 0;
    switch (shelfCount) {
    case 1: shift = 700; break;
    case 2: shift = 850; break;
    case 3: shift = 1000; break;
    case 4: shift = 1250; break;
    default: break;
    }
    r.pointerIcon = QStringLiteral("k2.ico");
    if (r.top + height > 9800) {
        r.top = r.top - height - shift;
        r.pointer.setY(3700);
        r.pointerIcon = QStringLiteral("k1.ico");
    }
    return r;
}

}
