#include "platform/PictureCache.h"

#include "platform/Failure.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

namespace {

struct Entry {
    QDateTime modified;
    qint64 size = 0;
    QPixmap picture;
};

QHash<QString, Entry>& entries()
{
    static QHash<QString, Entry> cache;
    return cache;
}

int& decodes()
{
    static int count = 0;
    return count;
}

}

namespace PictureCache {

QPixmap load(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile())
        throw Failure(53, QStringLiteral("File not found: ") + path);

    const QDateTime modified = info.lastModified();
    auto found = entries().constFind(path);
    if (found != entries().constEnd() && found->modified == modified && found->size == info.size())
        return found->picture;

    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    ++decodes();
    if (image.isNull())
        throw Failure(481, QStringLiteral("Invalid picture: ") + path);
    Entry entry{modified, info.size(), QPixmap::fromImage(image)};
    entries().insert(path, entry);
    return entry.picture;
}

int decodeCount()
{
    return decodes();
}

void clear()
{
    entries().clear();
}

}
