#pragma once

#include "labels/BarCodePicture.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>

// The reference tools the encoder tests check against: zint's symbols and zbarimg's reading of
// symbols that the client drew. scripts/install-deps.sh installs both; a missing one fails.
namespace ReferenceTools {

inline QString toolPath(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

inline QString missingTools()
{
    QStringList missing;
    for (const char* tool : {"zint", "zbarimg"})
        if (toolPath(QLatin1String(tool)).isEmpty()) missing << QLatin1String(tool);
    return missing.isEmpty() ? QString()
                             : missing.join(u' ') + QStringLiteral(" not installed: run scripts/install-deps.sh");
}

// zint's modules of a symbol, "1" a bar module and "0" a space module, without quiet zones.
inline QString zintModules(const QString& type, const QString& data)
{
    QProcess zint;
    zint.start(toolPath(QStringLiteral("zint")), {QStringLiteral("-b"), type, QStringLiteral("--dump"),
                                                  QStringLiteral("-d"), data});
    zint.waitForFinished();
    QString bits;
    for (QChar c : QString::fromLatin1(zint.readAllStandardOutput()).trimmed()) {
        if (c == u' ') continue;
        bits += QStringLiteral("%1").arg(QString(c).toInt(nullptr, 16), 4, 2, QChar(u'0'));
    }
    while (bits.endsWith(u'0')) bits.chop(1);   // the dump pads its last byte
    return bits;
}

// A Code 128 module-width string as modules.
inline QString modulesOfWidths(const QString& widths)
{
    QString bits;
    for (qsizetype i = 0; i < widths.size(); ++i)
        bits += QString(widths[i].digitValue(), i % 2 == 0 ? u'1' : u'0');
    return bits;
}

// A white picture with room for a quiet zone, drawn on by draw.
inline QImage drawnPicture(int width, const std::function<void(BarCodePicture&)>& draw)
{
    QImage image(width, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    BarCodePicture picture(painter);
    draw(picture);
    return image;
}

// What zbarimg reads from the picture: "CODE-128:text", "EAN-13:digits", or "" for nothing.
// The picture is read at three times its size, pixel for pixel, as a scanner sees a printed
// label: zbar misses modules of a single pixel.
inline QString zbarRead(const QImage& image)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("symbol.png"));
    image.scaled(image.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(file);
    QProcess zbar;
    zbar.start(toolPath(QStringLiteral("zbarimg")), {QStringLiteral("--quiet"), file});
    zbar.waitForFinished();
    QString read = QString::fromUtf8(zbar.readAllStandardOutput());
    if (read.endsWith(u'\n')) read.chop(1);
    return read;
}

// The columns of the dark runs along one row.
inline QList<int> darkRunStarts(const QImage& image, int row)
{
    QList<int> starts;
    bool dark = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool now = qGray(image.pixel(x, row)) < 128;
        if (now && !dark) starts << x;
        dark = now;
    }
    return starts;
}

}
