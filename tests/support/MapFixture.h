#pragma once

// What the map tests share: a reporter that records, seeding of the warehouse tables, an icon
// folder and a host screen's map (scene, arrays, services).

#include "data/Session.h"
#include "map/WarehouseMap.h"
#include "platform/Failure.h"
#include "services/clsMagWatch.h"
#include "support/MapIconNames.h"
#include "support/RecordingReporter.h"
#include "support/TestDatabase.h"
#include "widgets/LineArray.h"
#include "widgets/PictureArray.h"

#include <QFileInfo>
#include <QGraphicsScene>
#include <QImage>
#include <QTemporaryDir>

namespace seed {

inline void stand(TestDatabase& db, int rank, int stand, int shelfCount, int left, int top, const Value& icon = Value(QString()))
{
    db.database().run(QStringLiteral("INSERT INTO zelv_mag_Stand (Rank, Stand, StandName, StandIcon, ShelfCount, "
                                     "StandLeft, StandTop, StandVisable, StandEnable, StandFrameArround) "
                                     "VALUES (?, ?, 'Regał', ?, ?, ?, ?, 'Y', 'Y', 'Y')"),
                      {rank, stand, icon, shelfCount, left, top});
}

inline void location(TestDatabase& db, int rank, int stand, int shelf, int location, const Value& icon = Value(QString()),
                     const Value& percent = Value(0))
{
    db.database().run(QStringLiteral("INSERT INTO zelv_mag_Location (Rank, Stand, Shelf, Location, LocationIcon, "
                                     "LocationPercent) VALUES (?, ?, ?, ?, ?, ?)"),
                      {rank, stand, shelf, location, icon, percent});
}

// A full shelf layout: counts[s] locations on shelf s + 1.
inline void locations(TestDatabase& db, int rank, int stand, const QList<int>& counts)
{
    for (int s = 0; s < counts.size(); ++s)
        for (int l = 1; l <= counts[s]; ++l) location(db, rank, stand, s + 1, l);
}

inline void item(TestDatabase& db, int rank, int stand, int shelf, int location, const Value& code,
                 const Value& group = Value::null(), const Value& status = Value(0))
{
    db.database().run(QStringLiteral("INSERT INTO zelv_mag_Location_Item (Rank, Stand, Shelf, Location, ItemCode, "
                                     "ItemName, GroupSur, StatLocation_cmb) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {rank, stand, shelf, location, code, Value(QStringLiteral("Surowiec")), group, status});
}

inline void group(TestDatabase& db, int group, const QString& name, const QStringList& items)
{
    db.database().run(QStringLiteral("INSERT INTO zelv_mag_Location_Group (GroupSur, GroupSurName) VALUES (?, ?)"),
                      {group, name});
    for (const QString& code : items)
        db.database().run(QStringLiteral("INSERT INTO zelv_mag_Group_Item (GroupSur, ItemCode) VALUES (?, ?)"),
                          {group, code});
}

}

// The index of the location picture of an address, or of a stand's picture; -1 when the map
// has none. Indexes without a loaded element (the designer unloads pictures) are passed over.
inline int locationPictureIndex(const PictureArray& locations, int rank, int stand, int shelf, int location)
{
    const QString prefix = QStringLiteral("%1_%2_%3_%4_").arg(rank).arg(stand).arg(shelf).arg(location);
    for (int i = 1; i < locations.Count(); ++i)
        if (locations.isLoaded(i) && locations[i].Tag().startsWith(prefix)) return i;
    return -1;
}
inline int standPictureIndex(const PictureArray& stands, int rank, int stand)
{
    const QString prefix = QStringLiteral("R_%1_%2_").arg(rank).arg(stand);
    for (int i = 1; i < stands.Count(); ++i)
        if (stands.isLoaded(i) && stands[i].Tag().startsWith(prefix)) return i;
    return -1;
}

// Writes tiny icon files into a folder.
inline void writeIcons(const QString& folder, const QStringList& names)
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(Qt::darkGreen);
    for (const QString& name : names)
        if (!QFileInfo::exists(folder + QLatin1Char('/') + name) && !image.save(folder + QLatin1Char('/') + name, "ICO"))
            qFatal("cannot write icon %s", qPrintable(name));
}

// A host screen's map over a test database.
struct MapFixture {
    QTemporaryDir icons;
    QGraphicsScene scene;
    PictureArray imgBookStand{scene, QStringLiteral("imgBookStand"), QSize(615, 270)};
    PictureArray imglocation{scene, QStringLiteral("imglocation"), QSize(195, 165)};
    LineArray lnnFrameBookStand{scene, QStringLiteral("lnnFrameBookStand")};
    PictureArray imgBookStandWath{scene, QStringLiteral("imgBookStandWath"), QSize(615, 270)};
    PictureArray imglocationWath{scene, QStringLiteral("imglocationWath"), QSize(195, 165)};
    LineArray lnnFrameBookStandWath{scene, QStringLiteral("lnnFrameBookStandWath")};
    MapControls controls{.imgBookStand = &imgBookStand,
                         .imglocation = &imglocation,
                         .lnnFrameBookStand = &lnnFrameBookStand,
                         .imgBookStandWath = &imgBookStandWath,
                         .imglocationWath = &imglocationWath,
                         .lnnFrameBookStandWath = &lnnFrameBookStandWath};
    clsMagWatch service;
    MapHost host;
    WarehouseMap map{host};
    int unloads = 0;

    explicit MapFixture(const QList<int>& markerRows = {1})
    {
        writeIcons(icons.path(), mapIconNames(markerRows));
        host.formName = QStringLiteral("frmMagWatch");
        host.controls = &controls;
        host.IconFolder = icons.path();
        host.mapService = &service;
        host.listService = &service;
        host.refreshBeforeRebuild = true;
        host.unloadScreen = [this] { ++unloads; };
    }

    QString iconFile(const PictureElement& element) const { return QFileInfo(element.pictureFile()).fileName(); }

    // Everything a build leaves on the map: each stand and location picture (tag, place, icon,
    // shown) and each frame line.
    QStringList drawn() const
    {
        QStringList out;
        for (const PictureArray* array : {&imgBookStand, &imglocation})
            for (int i = 1; i < array->Count(); ++i) {
                const PictureElement& p = (*array)[i];
                out << QStringLiteral("%1 %2,%3 %4 %5")
                           .arg(p.Tag())
                           .arg(p.Left())
                           .arg(p.Top())
                           .arg(iconFile(p))
                           .arg(p.Visible());
            }
        for (int i = 1; i < lnnFrameBookStand.Count(); ++i) {
            const LineElement& line = lnnFrameBookStand[i];
            out << QStringLiteral("line %1,%2 %3,%4").arg(line.X1()).arg(line.Y1()).arg(line.X2()).arg(line.Y2());
        }
        return out;
    }

    void build()
    {
        map.KillBookStand(imgBookStand, imglocation, lnnFrameBookStand);
        bool built = false;
        map.WathStore(true, built);
        if (built) map.ChangeIconLocation(imglocation);
    }

    // The location picture tagged with the address (any size code and sequence).
    PictureElement* locationAt(int rank, int stand, int shelf, int location)
    {
        const int i = locationPictureIndex(imglocation, rank, stand, shelf, location);
        return i < 0 ? nullptr : &imglocation[i];
    }

    PictureElement* standAt(int rank, int stand)
    {
        const int i = standPictureIndex(imgBookStand, rank, stand);
        return i < 0 ? nullptr : &imgBookStand[i];
    }
};
