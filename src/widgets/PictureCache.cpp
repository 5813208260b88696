#include "widgets/PictureCache.h"

#include "platform/Failure.h"
#include "platform/FileStamp.h"

#include <QCache>
#include <QImageReader>

namespace {

struct Entry {
    FileStamp stamp;
    QPixmap picture;
};

// Kept by file and the size it was decoded to fit.
struct Key {
    QString path;
    QSize largest;
    bool operator==(const Key&) const = default;
};

size_t qHash(const Key& key, size_t seed = 0)
{
    return qHashMulti(seed, key.path, key.largest.width(), key.largest.height());
}

QCache<Key, Entry>& entries()
{
    static QCache<Key, Entry> cache(PictureCache::BudgetBytes);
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
    QSize largest;
    QPixmap picture;
};

LastHit& lastHit()
{
    static LastHit hit;
    return hit;
}

bool exceeds(QSize size, QSize largest)
{
    return largest.isValid() && (size.width() > largest.width() || size.height() > largest.height());
}

QSize fitted(QSize size, QSize largest)
{
    return size.scaled(largest, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

// Decoded at the size it is shown: a huge picture never stays in memory at its own size
// (formats that can, like JPEG, are not even decoded at it).
QImage readFitted(QImageReader& reader, QSize largest)
{
    const QSize size = reader.size();
    if (size.isValid() && exceeds(size, largest)) reader.setScaledSize(fitted(size, largest));
    QImage image = reader.read();
    if (exceeds(image.size(), largest))
        image = image.scaled(fitted(image.size(), largest), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage decode(const QString& path, QSize largest)
{
    ++decodes();
    // A ".ico" file is read as an icon: deciding the format from the content loads every
    // image-format plugin. One that holds something else is read by its content after all.
    if (path.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive)) {
        QImageReader icon(path, "ico");
        icon.setAutoDetectImageFormat(false);
        QImage image = readFitted(icon, largest);
        if (!image.isNull()) return image;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return readFitted(reader, largest);
}

QPixmap loadChecked(const QString& path, QSize largest)
{
    const Key key{path, largest.isValid() ? largest : QSize()};
    const FileStamp stamp = FileStamp::of(path);
    if (!stamp.isFile) throw Failure(53, QStringLiteral("File not found: ") + path);

    if (const Entry* found = entries().object(key); found && found->stamp == stamp) return found->picture;

    const QImage image = decode(path, largest);
    if (image.isNull()) throw Failure(481, QStringLiteral("Invalid picture: ") + path);
    const QPixmap picture = QPixmap::fromImage(image);
    // One picture beyond the whole budget is handed out but not kept.
    entries().insert(key, new Entry{stamp, picture}, qMax<qsizetype>(1, image.sizeInBytes()));
    return picture;
}

}

namespace PictureCache {

QPixmap load(const QString& path, QSize largest)
{
    LastHit& hit = lastHit();
    const quint64 pass = FileCheckPass::current();
    if (pass != 0 && hit.pass == pass && hit.largest == largest && hit.path == path) return hit.picture;
    const QPixmap picture = loadChecked(path, largest);
    if (pass != 0) hit = {pass, path, largest, picture};
    return picture;
}

int decodeCount()
{
    return decodes();
}

qint64 keptBytes()
{
    return entries().totalCost();
}

void clear()
{
    entries().clear();
    lastHit() = {};
}

}
