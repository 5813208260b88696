#include "screens/shift/ShiftImages.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <functional>

namespace {

QIcon draw(const std::function<void(QPainter&)>& paint)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    p.end();
    return QIcon(pixmap);
}

void polygon(QPainter& p, std::initializer_list<QPointF> points, const QColor& fill, const QColor& line)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first) path.moveTo(point); else path.lineTo(point);
        first = false;
    }
    path.closeSubpath();
    p.setPen(QPen(line, 1));
    p.setBrush(fill);
    p.drawPath(path);
}

// A sheet with lines; mark paints what sets it apart.
void listSheet(QPainter& p)
{
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    for (int y = 4; y <= 12; y += 3) p.drawLine(QPointF(5, y + 0.5), QPointF(11, y + 0.5));
}

void card(QPainter& p, double x, double y)
{
    p.setPen(QPen(QColor(120, 100, 60), 1));
    p.setBrush(QColor(250, 240, 200));
    p.drawRect(QRectF(x + 0.5, y + 0.5, 10, 7));
    p.drawLine(QPointF(x + 2.5, y + 3), QPointF(x + 8.5, y + 3));
}

}

QIcon ShiftSmallImage(int index)
{
    static QHash<int, QIcon> images;
    if (images.isEmpty()) {
        images.insert(1, draw([](QPainter& p) {  // funnel
            polygon(p, {{1.5, 2.5}, {14.5, 2.5}, {9.5, 8.5}, {9.5, 14}, {6.5, 12.5}, {6.5, 8.5}}, QColor(70, 130, 200),
                    QColor(30, 60, 110));
        }));
        images.insert(2, draw([](QPainter& p) {  // thumb up
            p.setPen(QPen(QColor(30, 90, 30), 1));
            p.setBrush(QColor(90, 180, 80));
            p.drawRoundedRect(QRectF(5.5, 7.5, 8, 7), 2, 2);
            p.drawRoundedRect(QRectF(6.5, 1.5, 3.5, 7), 1.5, 1.5);
            p.drawRect(QRectF(1.5, 8.5, 3, 6));
        }));
        images.insert(11, draw([](QPainter& p) {  // green arrow bent back to the left
            QPainterPath bend;
            bend.moveTo(13, 13);
            bend.lineTo(13, 8);
            bend.quadTo(13, 5, 10, 5);
            bend.lineTo(5, 5);
            p.setPen(QPen(QColor(30, 140, 40), 2.5));
            p.setBrush(Qt::NoBrush);
            p.drawPath(bend);
            polygon(p, {{1, 5}, {6, 1}, {6, 9}}, QColor(30, 140, 40), QColor(20, 100, 30));
        }));
        images.insert(14, draw([](QPainter& p) {  // red jagged burst
            QPainterPath star;
            for (int i = 0; i < 16; ++i) {
                const double r = i % 2 ? 3.5 : 7.5;
                const double a = i * M_PI / 8;
                const QPointF point(8 + r * qCos(a), 8 + r * qSin(a));
                if (i == 0) star.moveTo(point); else star.lineTo(point);
            }
            star.closeSubpath();
            p.setPen(QPen(QColor(140, 0, 0), 1));
            p.setBrush(QColor(220, 30, 30));
            p.drawPath(star);
        }));
        images.insert(16, draw([](QPainter& p) {  // warning triangle
            polygon(p, {{8, 1}, {15, 14.5}, {1, 14.5}}, QColor(250, 210, 40), QColor(120, 90, 0));
            p.setPen(QPen(Qt::black, 2));
            p.drawLine(QPointF(8, 5.5), QPointF(8, 10));
            p.drawPoint(QPointF(8, 12.5));
        }));
        images.insert(37, draw([](QPainter& p) {  // list with a green arrow pointing left
            listSheet(p);
            polygon(p, {{0.5, 10}, {5, 6}, {5, 8.5}, {10, 8.5}, {10, 11.5}, {5, 11.5}, {5, 14}}, QColor(40, 160, 50),
                    QColor(20, 100, 30));
        }));
        images.insert(40, draw([](QPainter& p) {  // list with one entry marked red
            listSheet(p);
            p.setPen(QPen(QColor(220, 20, 20), 2));
            p.drawLine(QPointF(5, 7.5), QPointF(11, 7.5));
        }));
        images.insert(41, draw([](QPainter& p) { card(p, 2.5, 4); }));  // single card
        images.insert(42, draw([](QPainter& p) {  // stack of cards
            card(p, 4.5, 1.5);
            card(p, 2.5, 4.5);
            card(p, 0.5, 7.5);
        }));
        images.insert(43, draw([](QPainter& p) {  // black triangle pointing down
            polygon(p, {{3, 5}, {13, 5}, {8, 11}}, Qt::black, Qt::black);
        }));
    }
    return images.value(index);
}
