#include "platform/StoredPicture.h"

#include "platform/Failure.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace StoredPicture {

QPixmap fromBase64(const QString& text, const QString& source)
{
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        throw Failure(481, QStringLiteral("Invalid picture: the stored picture is not valid Base64 text."), source);
    QPixmap pixmap;
    if (!pixmap.loadFromData(decoded.decoded)) throw Failure(481, QStringLiteral("Invalid picture"), source);
    return pixmap;
}

FileVerdict encodeFile(const QString& path, QString& base64)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) return FileVerdict::Missing;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return FileVerdict::Missing;
    // The format comes from the leading bytes alone.
    QByteArray head = file.peek(4096);
    QBuffer buffer(&head);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (format != "jpeg" && format != "bmp" && format != "ico") return FileVerdict::NotAPicture;
    if (info.size() >= SizeLimit) return FileVerdict::TooBig;
    base64 = QString::fromLatin1(file.readAll().toBase64());
    return FileVerdict::Stored;
}

}
