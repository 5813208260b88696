#include "platform/PictureCache.h"

#include "platform/Failure.h"
#include "platform/FileStamp.h"

#include <QHash>
#include <QImageReader>

namespace {

struct Entry {
    FileStamp stamp;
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
    const FileStamp stamp = FileStamp::of(path);
    if (!stamp.isFile) throw Failure(53, QStringLiteral("File not found: ") + path);

    auto found = entries().constFind(path);
    if (found != entries().constEnd() && found->stamp == stamp) return found->picture;

    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    ++decodes();
    if (image.isNull())
        throw Failure(481, QStringLiteral("Invalid picture: ") + path);
    Entry entry{stamp, QPixmap::fromImage(image)};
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
