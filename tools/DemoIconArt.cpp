/*
 * Renders the warehouse map's small icons as transparent ARGB images drawn at exact pixel
 * positions. Each bin picture except the placeholder goes through bin. It sizes the image from
 * locationSize, draws a one-pixel frame, fills the inside, then runs an optional pattern lambda
 * over that inside rectangle. The placeholder sets its dotted edge pixel by pixel instead. Stand
 * pictures go through rack, which paints the rack with a QPainter, ends the painter, and then sets
 * the label's pixels from a 3 by 5 bitmap font.
 */
#include "DemoIconArt.h"

#include <QColor>
#include <QHash>
#include <QPainter>
#include <QtMath>

namespace {

// Pixels of the layout at 15 twips a pixel.
constexpr int LocationHeight = 11;  // 165 twips

// Starts every picture fully transparent, so any pixel no later step paints stays see-through in
// the written icon.
QImage blank(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// The bin's frame; returns the inside.
QRect frame(QPainter& p, QSize size, QColor edge)
{
    // With a one-pixel pen, drawRect to width-1 by height-1 covers exactly the outermost ring of
    // pixels. The returned rectangle is what is left inside it, for example 11 by 9 inside a 13 by
    // 11 LA bin.
    p.setPen(edge);
    p.setBrush(Qt::NoBrush);
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    return QRect(1, 1, size.width() - 2, size.height() - 2);
}

// The pattern draws over the inside fill and receives only the inside rectangle; the patterns here
// keep to it, so the frame stays intact.
QImage bin(const QString& sizeCode, QColor inside, const std::function<void(QPainter&, QRect)>& pattern = {})
{
    const QSize size = DemoIconArt::locationSize(sizeCode);
    QImage image = blank(size);
    QPainter p(&image);
    const QRect in = frame(p, size, QColor(0x37, 0x47, 0x4f));
    p.fillRect(in, inside);
    if (pattern) pattern(p, in);
    return image;
}

// A 3 by 5 pixel font for stand labels.
const QHash<QChar, const char*>& glyphs()
{
    // Each string holds 15 flags read row by row, three to a row, so flag i sits at column i % 3
    // and row i / 3; characters not listed here draw nothing.
    static const QHash<QChar, const char*> font{
        {u'0', "111101101101111"}, {u'1', "010110010010111"}, {u'2', "111001111100111"},
        {u'3', "111001111001111"}, {u'4', "101101111001001"}, {u'5', "111100111001111"},
        {u'6', "111100111101111"}, {u'7', "111001001010010"}, {u'8', "111101111101111"},
        {u'9', "111101111001111"}, {u'A', "010101111101101"}, {u'B', "110101110101110"},
        {u'C', "011100100100011"}, {u'D', "110101101101110"}, {u'E', "111100110100111"},
        {u'F', "111100110100100"}, {u'-', "000000111000000"},
    };
    return font;
}

void text(QImage& image, const QString& label, QPoint centre, QColor ink)
{
    // Glyphs are 3 pixels wide with a 1-pixel gap and none after the last one. So "A-01" is 4 * 4
    // - 1 = 15 pixels wide and starts 7 pixels left of the centre, and y starts 2 pixels above the
    // centre so the 5 rows straddle it.
    const int width = int(label.size()) * 4 - 1;
    int x = centre.x() - width / 2;
    const int y = centre.y() - 2;
    for (QChar c : label) {
        const char* rows = glyphs().value(c, "000000000000000");
        for (int i = 0; i < 15; ++i)
            if (rows[i] == '1') image.setPixelColor(x + i % 3, y + i / 3, ink);
        // An unknown character still advances by 4 pixels, leaving a blank cell.
        x += 4;
    }
}

// The six colours of one rack picture, in the order the brace lists in stand and standMarker give
// them.
struct RackColours {
    QColor upright, beam, foot, plate, plateEdge, ink;
};

QImage rack(const QString& label, const RackColours& c)
{
    const QSize size = DemoIconArt::standSize();
    QImage image = blank(size);
    QPainter p(&image);
    const int w = size.width(), h = size.height();
    p.fillRect(0, 0, 2, h, c.upright);
    p.fillRect(w - 2, 0, 2, h, c.upright);
    p.fillRect(0, 0, w, 3, c.beam);
    p.fillRect(0, h - 2, 4, 2, c.foot);
    p.fillRect(w - 4, h - 2, 4, 2, c.foot);
    // On the 41 by 18 stand the plate is 23 by 9 at (9, 5). Its centre (20, 9), moved by (1, 1),
    // puts a four-character label at columns 14 to 28 and rows 8 to 12, inside the plate.
    const QRect plate(9, 5, w - 18, 9);
    p.fillRect(plate, c.plate);
    p.setPen(c.plateEdge);
    // The 1-pixel pen outlines the plate's outermost pixels, hence the rectangle shrunk by one on
    // the right and bottom.
    p.drawRect(plate.adjusted(0, 0, -1, -1));
    // The painter is ended before text writes pixels into the image directly.
    p.end();
    // An empty label leaves the plate blank, which is how the default stand icon is drawn.
    if (!label.isEmpty()) text(image, label, plate.center() + QPoint(1, 1), c.ink);
    return image;
}

}

namespace DemoIconArt {

// Widths follow the layout's twips at 15 a pixel: LA 195 / 15 = 13, LB 405 / 15 = 27, LC 600 / 15
// = 40. Any code other than LB or LC gets the LA width.
QSize locationSize(const QString& sizeCode)
{
    if (sizeCode == QLatin1String("LB")) return {27, LocationHeight};  // from +205 to the stand's right
    if (sizeCode == QLatin1String("LC")) return {40, LocationHeight};  // the shelf's whole width
    return {13, LocationHeight};
}

QSize standSize()
{
    // 615 by 270 twips at 15 twips a pixel.
    return {41, 18};
}

QImage fillBin(const QString& sizeCode, int percent)
{
    // Out-of-range percentages are clamped to 0..100 before both the level and the colour are
    // worked out.
    const int p = qBound(0, percent, 100);
    return bin(sizeCode, QColor(0xf5, 0xf5, 0xf5), [p](QPainter& painter, QRect in) {
        // An LA bin has 9 inside rows. At 50 % that gives qRound(4.5) = 5 rows. At 5 % it gives
        // 0.45, which rounds to 0 and is then raised to 1, so any non-zero fill shows.
        int level = qRound(in.height() * p / 100.0);
        if (p > 0 && level == 0) level = 1;
        if (level == 0) return;
        // The hue runs from 120 at 0 % down to 0 at 100 %, for example 60 at 50 %.
        const QColor content = QColor::fromHsv(qRound(120 * (1.0 - p / 100.0)), 200, 225);
        // The fill is anchored to the inside's bottom row: with bottom 9 and level 5 it covers
        // rows 5 to 9. Its top row is then redrawn darker as a surface line.
        const QRect filled(in.left(), in.bottom() - level + 1, in.width(), level);
        painter.fillRect(filled, content);
        painter.fillRect(QRect(filled.left(), filled.top(), filled.width(), 1), content.darker(130));
    });
}

QImage storedBin(const QString& sizeCode, const QString& kind)
{
    if (kind == QLatin1String("Metal"))
        return bin(sizeCode, QColor(0xb0, 0xbe, 0xc5), [](QPainter& p, QRect in) {
            // Dots every 3 pixels, shifted by one on alternate dot rows, stopping before the
            // inside's last row and column.
            for (int y = in.top() + 1; y < in.bottom(); y += 3)
                for (int x = in.left() + 1 + (y / 3) % 2; x < in.right(); x += 3) p.fillRect(x, y, 1, 1, QColor(0x54, 0x6e, 0x7a));
        });
    if (kind == QLatin1String("Opak"))
        return bin(sizeCode, QColor(0xc8, 0xa1, 0x65), [](QPainter& p, QRect in) {
            p.fillRect(in.left(), in.center().y(), in.width(), 1, QColor(0x8d, 0x6e, 0x3f));
        });
    if (kind == QLatin1String("Gran"))
        return bin(sizeCode, QColor(0x42, 0x8b, 0xd6), [](QPainter& p, QRect in) {
            // A checkerboard: every second row, offset by one pixel on alternate rows.
            for (int y = in.top(); y <= in.bottom(); y += 2)
                for (int x = in.left() + (y / 2) % 2; x <= in.right(); x += 2) p.fillRect(x, y, 1, 1, QColor(0x90, 0xca, 0xf9));
        });
    if (kind == QLatin1String("Prof"))
        return bin(sizeCode, QColor(0xcf, 0xd8, 0xdc), [](QPainter& p, QRect in) {
            for (int y = in.top() + 1; y <= in.bottom(); y += 2) p.fillRect(in.left(), y, in.width(), 1, QColor(0x78, 0x90, 0x9c));
        });
    if (kind == QLatin1String("Pal"))
        return bin(sizeCode, QColor(0xd7, 0xb2, 0x7a), [](QPainter& p, QRect in) {
            for (int x = in.left() + 2; x < in.right(); x += 4) p.fillRect(x, in.top(), 1, in.height(), QColor(0xa1, 0x78, 0x3f));
        });
    // Multi reuses the striped several-materials picture, so both names give the same image.
    if (kind == QLatin1String("Multi")) return severalBin(sizeCode);
    if (kind == QLatin1String("Pusta")) return bin(sizeCode, Qt::white);
    // Unknown kinds get a plain grey bin rather than failing.
    return bin(sizeCode, QColor(0xe0, 0xe0, 0xe0));
}

QImage placeholderBin(const QString& sizeCode)
{
    // No painter is used here: the icon is a dotted outline of every second pixel around a
    // transparent inside, with no frame or fill.
    const QSize size = locationSize(sizeCode);
    QImage image = blank(size);
    const QColor edge(0x9e, 0x9e, 0x9e);
    for (int x = 0; x < size.width(); x += 2) {
        image.setPixelColor(x, 0, edge);
        image.setPixelColor(x, size.height() - 1, edge);
    }
    for (int y = 0; y < size.height(); y += 2) {
        image.setPixelColor(0, y, edge);
        image.setPixelColor(size.width() - 1, y, edge);
    }
    return image;
}

QImage errorBin(const QString& sizeCode)
{
    return bin(sizeCode, QColor(0xff, 0xeb, 0xee), [](QPainter& p, QRect in) {
        p.setPen(QColor(0xd3, 0x2f, 0x2f));
        // The cross is square, sized by the shorter inside side and centred horizontally. An LA
        // inside of 11 by 9 gives a 9-pixel square from column 2 to column 10.
        const int side = qMin(in.width(), in.height());
        const QRect cross(in.center().x() - side / 2, in.top(), side, side);
        p.drawLine(cross.topLeft(), cross.bottomRight());
        p.drawLine(cross.topRight(), cross.bottomLeft());
    });
}

QImage severalBin(const QString& sizeCode)
{
    return bin(sizeCode, Qt::white, [](QPainter& p, QRect in) {
        const QColor stripes[] = {QColor(0x42, 0xa5, 0xf5), QColor(0xff, 0xa7, 0x26), QColor(0x66, 0xbb, 0x6a),
                                  QColor(0xab, 0x47, 0xbc)};
        // Stripes are 2 pixels wide and cycle through the four colours. When the inside width is
        // odd, as with LA's 11 columns, qMin trims the last stripe to 1 pixel so it stops at the
        // inside's right edge.
        for (int x = in.left(), i = 0; x <= in.right(); x += 2, ++i)
            p.fillRect(x, in.top(), qMin(2, in.right() - x + 1), in.height(), stripes[i % 4]);
    });
}

QImage stand(const QString& label)
{
    // The colour list follows RackColours' field order: upright, beam, foot, plate, plate edge,
    // ink.
    return rack(label, {QColor(0x15, 0x65, 0xc0), QColor(0xef, 0x6c, 0x00), QColor(0x0d, 0x47, 0xa1),
                        QColor(0xfa, 0xfa, 0xfa), QColor(0x45, 0x5a, 0x64), QColor(0x21, 0x21, 0x21)});
}

QImage standMarker(const QString& label)
{
    // Same layout as stand; only the colours differ.
    return rack(label, {QColor(0xbd, 0xbd, 0xbd), QColor(0xd6, 0xd6, 0xd6), QColor(0xa0, 0xa0, 0xa0),
                        QColor(0xf2, 0xf2, 0xf2), QColor(0xc8, 0xc8, 0xc8), QColor(0xa8, 0xa8, 0xa8)});
}

}
