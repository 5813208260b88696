/*
 * Writes the icon files into the Ikony folder, turning DemoIconArt pictures into .ico files by
 * name. Fixed icons come first. Then each size code gets its error, several-materials and 101 fill
 * icons. After that, values read from the database decide the row markers, the stand icons and the
 * location icons. Any failed write aborts the build with a Failure.
 */
#include "DemoBuilder.h"
#include "DemoIconArt.h"

#include "platform/Failure.h"
#include "platform/LocationAddress.h"
#include "suitedb/engine/EmbeddedDatabase.h"

#include <QDir>
#include <QImageWriter>

// The icon set the map asks for, in <folder>/Ikony: placeholders, the default stand, error and
// several-materials icons, every fill icon, the stand markers of the demo's rows, and the
// stand and location icons the demo warehouse stores.

namespace {

// Every per-size icon is written once for each of these three codes.
const QStringList SizeCodes{QStringLiteral("LA"), QStringLiteral("LB"), QStringLiteral("LC")};

void write(const QString& folder, const QString& name, const QImage& image)
{
    // The format is forced to ico rather than taken from the name's extension.
    QImageWriter writer(folder + QLatin1Char('/') + name, "ico");
    if (!writer.write(image))
        throw Failure(75, QStringLiteral("Cannot write the icon %1: %2").arg(name, writer.errorString()));
}

QString twoDigits(int number)
{
    // Zero-pads to two digits after taking the number modulo 100, so 7 becomes 07 and 100 would
    // become 00. That is why the 100 % fill icon is written separately.
    return QStringLiteral("%1").arg(number % 100, 2, 10, QLatin1Char('0'));
}

}

void buildIconSet(DemoContext& context)
{
    const QString folder = QDir(context.folder).filePath(QStringLiteral("Ikony"));
    if (!QDir().mkpath(folder)) throw Failure(75, QStringLiteral("Cannot make the folder ") + folder);
    EmbeddedDatabase& db = context.database;

    // Placeholder names grow with the size: x for LA, xx for LB, xxx for LC.
    write(folder, QStringLiteral("x.ico"), DemoIconArt::placeholderBin(QStringLiteral("LA")));
    write(folder, QStringLiteral("xx.ico"), DemoIconArt::placeholderBin(QStringLiteral("LB")));
    write(folder, QStringLiteral("xxx.ico"), DemoIconArt::placeholderBin(QStringLiteral("LC")));
    write(folder, QStringLiteral("Reg.ico"), DemoIconArt::stand(QString()));
    for (const QString& code : SizeCodes) {
        write(folder, code + QStringLiteral("_R_Err.ico"), DemoIconArt::errorBin(code));
        write(folder, code + QStringLiteral("_M_00.ico"), DemoIconArt::severalBin(code));
        // Fill icons 0 to 99 are named _G_00 to _G_99, for example LA_G_07.ico for 7 %.
        for (int p = 0; p < 100; ++p)
            write(folder, code + QStringLiteral("_G_") + twoDigits(p) + QStringLiteral(".ico"), DemoIconArt::fillBin(code, p));
        write(folder, code + QStringLiteral("_G_100.ico"), DemoIconArt::fillBin(code, 100));
    }

    const RecordSet rows = db.query(QStringLiteral("SELECT DISTINCT Rank FROM zelv_mag_Stand ORDER BY Rank"));
    for (int r = 0; r < rows.recordCount(); ++r) {
        const int rank = rows.value(r, 0).toInt32();
        // Each distinct row gets 100 markers, stand numbers 00 to 99, whether or not that many
        // stands exist. The file name carries the numeric rank, while the label uses the RowLabel
        // text.
        for (int s = 0; s < 100; ++s)
            write(folder, QStringLiteral("RR%1_S_%2.ico").arg(rank).arg(twoDigits(s)),
                  DemoIconArt::standMarker(RowLabel(rank) + QLatin1Char('-') + twoDigits(s)));
    }

    const RecordSet stands = db.query(QStringLiteral(
        "SELECT Rank, Stand, StandIcon FROM zelv_mag_Stand WHERE coalesce(StandIcon, '') <> '' ORDER BY Rank, Stand"));
    // The file name is the StandIcon column's own value, so each written file matches the name
    // stored for its stand.
    for (int s = 0; s < stands.recordCount(); ++s)
        write(folder, stands.value(s, 2).toText(),
              DemoIconArt::stand(RowLabel(stands.value(s, 0).toInt32()) + QLatin1Char('-')
                                 + twoDigits(stands.value(s, 1).toInt32())));

    // Stored location icons are named <size code>_<what they hold>.ico; every kind in every
    // size, since a shift gives a location the kind of what it now holds.
    const RecordSet icons = db.query(QStringLiteral(
        "SELECT DISTINCT LocationIcon FROM zelv_mag_Location WHERE coalesce(LocationIcon, '') <> ''"));
    QStringList kinds;
    for (int i = 0; i < icons.recordCount(); ++i) {
        // The kind is the text between the first underscore and the next dot: LA_Metal.ico gives
        // Metal.
        const QString kind = icons.value(i, 0).toText().section(QLatin1Char('_'), 1).section(QLatin1Char('.'), 0, 0);
        // The same kind from different sizes collapses into one entry, which the loop below then
        // writes for all three sizes.
        if (!kinds.contains(kind)) kinds << kind;
    }
    for (const QString& code : SizeCodes)
        for (const QString& kind : kinds)
            write(folder, code + QLatin1Char('_') + kind + QStringLiteral(".ico"), DemoIconArt::storedBin(code, kind));
}
