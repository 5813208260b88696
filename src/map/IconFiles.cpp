#include "map/IconFiles.h"

#include "platform/Failure.h"
#include "platform/FileStamp.h"

#include <QDir>
#include <QHash>

namespace {

// The folder's file names by their lower-case form, read again when the folder changes.
struct Listing {
    FileStamp stamp;
    QHash<QString, QString> byLowerName;
};

const QHash<QString, QString>& namesOf(const QString& folder)
{
    static QHash<QString, Listing> listings;
    const FileStamp stamp = FileStamp::of(folder);
    Listing& listing = listings[folder];
    if (!(listing.stamp == stamp) || listing.byLowerName.isEmpty()) {
        listing.stamp = stamp;
        listing.byLowerName.clear();
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            listing.byLowerName.insert(name.toLower(), name);
    }
    return listing.byLowerName;
}

}

namespace IconFiles {

QString path(const QString& folder, const QString& name)
{
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")))
        throw Failure(53, QStringLiteral("File not found: ") + name);
    // A map pass asks for a few dozen names hundreds of times: each is resolved once per pass.
    static quint64 resolvedIn = 0;
    static QString resolvedFolder;
    static QHash<QString, QString> resolved;
    const quint64 pass = FileCheckPass::current();
    if (pass != resolvedIn || folder != resolvedFolder) {
        resolved.clear();
        resolvedIn = pass;
        resolvedFolder = folder;
    }
    if (pass != 0) {
        const auto kept = resolved.constFind(name);
        if (kept != resolved.constEnd()) return *kept;
    }
    QString result = folder + QLatin1Char('/') + name;
    if (!FileStamp::of(result).isFile) {
        const QHash<QString, QString>& names = namesOf(folder);
        const auto found = names.constFind(name.toLower());
        if (found != names.constEnd()) result = folder + QLatin1Char('/') + *found;
    }
    if (pass != 0) resolved.insert(name, result);
    return result;
}

}
