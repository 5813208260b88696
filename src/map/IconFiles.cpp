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
    // A map pass asks for a few dozen names hundreds of times, mostly the same one in a row:
    // each is checked and resolved once per pass.
    static quint64 resolvedIn = 0;
    static QString resolvedFolder;
    static QHash<QString, QString> resolved;
    static QString lastName, lastPath;
    const quint64 pass = FileCheckPass::current();
    if (pass != resolvedIn || folder != resolvedFolder) {
        resolved.clear();
        lastName.clear();
        resolvedIn = pass;
        resolvedFolder = folder;
    }
    if (pass != 0) {
        if (name == lastName && !lastName.isNull()) return lastPath;
        const auto kept = resolved.constFind(name);
        if (kept != resolved.constEnd()) {
            lastName = name;
            lastPath = *kept;
            return lastPath;
        }
    }
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")))
        throw Failure(53, QStringLiteral("File not found: ") + name);
    QString result = folder + QLatin1Char('/') + name;
    if (!FileStamp::of(result).isFile) {
        const QHash<QString, QString>& names = namesOf(folder);
        const auto found = names.constFind(name.toLower());
        if (found != names.constEnd()) result = folder + QLatin1Char('/') + *found;
    }
    if (pass != 0) {
        resolved.insert(name, result);
        lastName = name;
        lastPath = result;
    }
    return result;
}

}
