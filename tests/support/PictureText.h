#pragma once

#include <QBuffer>
#include <QImage>
#include <QString>

// A small red PNG as the Base64 text a picture column holds.
inline QString pngBase64()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(bytes.toBase64());
}
