#pragma once

#include "platform/LocationAddress.h"

#include <QString>
#include <QStringView>
#include <vector>

class PictureArray;

// The location pictures as the map's build tagged them: for each picture the address, size code
// and sequence its tag spells. A list row's name leads to its picture by the sequence it ends
// in, the picture's own number, and names it when it spells that picture's parts, instead of
// being compared with tag after tag. It holds while no tag of the array changed since the build.
class PlacedLocations {
public:
    // A build begins: what was tagged before it no longer counts.
    void building();
    // The layout tagged the picture at index with the name of these parts.
    void tagged(int index, const LocationAddress& address, const QString& sizeCode, int sequence);
    // The build is over: the array's pictures carry the tags as they stand now, and every one
    // was tagged by this build (otherwise none counts).
    void settled(const PictureArray& locations);

    // Whether every loaded picture of the array carries the tag the build gave it.
    bool allTagged(const PictureArray& locations) const;
    // The picture whose tag the name is exactly, or -1; valid while allTagged holds.
    int pictureNamed(QStringView name) const;
    // The size code of the picture at index (part 4 of its tag); valid while allTagged holds.
    const QString& sizeCode(int index) const { return pictures[size_t(index)].sizeCode; }

private:
    struct Placed {
        LocationAddress address;
        QString sizeCode;
        int sequence = 0;  // 0: not tagged by the layout
        quint64 build = 0;  // the build that tagged it
    };
    std::vector<Placed> pictures;
    quint64 builds = 0;
    const PictureArray* array = nullptr;  // the array as settled
    quint64 version = 0;                  // its tag version then
    bool whole = false;                   // every picture then was tagged here
};
