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

// The last picture handed out in the current file-check pass: a map pass asks for the same
// icon for long runs of pictures.
struct LastHit {
    quint64 pass = 0;
    QString path;
    QPixmap picture;
};

LastHit& lastHit()
{
    static LastHit hit;
    return hit;
}

QPixmap loadChecked(const QString& path)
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

}

namespace PictureCache {

QPixmap load(const QString& path)
{
    LastHit& hit = lastHit();
    const quint64 pass = FileCheckPass::current();
    if (pass != 0 && hit.pass == pass && hit.path == path) return hit.picture;
    const QPixmap picture = loadChecked(path);
    if (pass != 0) hit = {pass, path, picture};
    return picture;
}

int decodeCount()
{
    return decodes();
}

void clear()
{
    entries().clear();
    lastHit() = {};
}

}
