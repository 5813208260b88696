#include "map/SmallImages.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

QPixmap canvas()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

QIcon headerMarker()
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(3, 5);
    arrow.lineTo(13, 5);
    arrow.lineTo(8, 11);
    arrow.closeSubpath();
    p.fillPath(arrow, QColor(40, 80, 160));
    return QIcon(pixmap);
}

// A small box in a colour with a letter, so the two row kinds tell apart at a glance.
QIcon rowMarker(const QColor& colour, QChar letter)
{
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker(140));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 3, 3);
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString(letter));
    return QIcon(pixmap);
}

}

QIcon SmallImage(int index)
{
    static QHash<int, QIcon> images;
    if (images.isEmpty()) {
        images.insert(39, headerMarker());
        images.insert(40, rowMarker(QColor(200, 120, 30), QLatin1Char('B')));
        images.insert(42, rowMarker(QColor(40, 140, 60), QLatin1Char('A')));
    }
    return images.value(index);
}
