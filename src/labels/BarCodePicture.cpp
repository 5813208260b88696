#include "labels/BarCodePicture.h"

#include <QFontMetricsF>
#include <QPainter>

void BarCodePicture::drawModule(double x, double y, double moduleWidth, double height)
{
    painter.fillRect(QRectF(x, y, moduleWidth, height), Qt::black);
}

double BarCodePicture::drawWidths(const QString& widths, double x, double y, double height, double moduleWidth)
{
    for (qsizetype i = 0; i < widths.size(); ++i) {
        const int modules = widths[i].digitValue();
        if (i % 2 == 0) drawModule(x, y, moduleWidth * modules, height);
        x += moduleWidth * modules;
    }
    return x;
}

void BarCodePicture::Print(double x, double y, const QString& text, int fontSize, const bool* bold)
{
    painter.save();
    QFont font = painter.font();
    if (fontSize > 0) font.setPointSize(fontSize);
    if (bold) font.setBold(*bold);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(x, y + QFontMetricsF(font, painter.device()).ascent()), text);
    painter.restore();
}
