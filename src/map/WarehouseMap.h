#pragma once

#include "map/KeptIcon.h"
#include "map/LocationNameLists.h"
#include "map/MapControls.h"
#include "map/MapHost.h"
#include "map/MapNames.h"
#include "map/PassIcons.h"
#include "platform/LocationAddress.h"
#include "services/MapLocationService.h"
#include "platform/FileStamp.h"
#include "widgets/PictureArray.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class LineArray;
class PictureArray;
class PictureElement;

// One pass of the map over its pictures: icon files checked once, and the pictures reaching the
// scene when it ends (ScenePass).
struct MapPass {
    FileCheckPass files;
    ScenePass pictures;
};

// The map procedures every map screen carries: building, clearing and rebuilding the map,
// laying out a stand, the icons and the material highlight, and the key handler. One instance
// per screen, working on that screen's host description; failures show in the screen's box,
// titled with the screen's name and the procedure's.
class WarehouseMap {
public:
    using ShelfCounts = std::array<qint16, 4>;  // locations on shelves 1 to 4

    explicit WarehouseMap(MapHost& host);

    MapHost& host() const { return h; }
    // The screen's map arrays.
    MapControls& controls() const { return *h.controls; }
    // The row and stand a stand picture's tag names (a short tag is a failure).
    MapNames::StandAddress standAt(int index) const;
    // The address a location picture's tag names (a short tag is a failure).
    LocationAddress locationAt(int index) const;

    // Builds the whole stored warehouse into the cleared map arrays and, with SaveNames, writes
    // the location names back. built: at least one stand was drawn and nothing failed here.
    void WathStore(bool SaveNames, bool& built);
    // Every stored stand in row and stand order with its fields and the location count of each
    // of its shelves 1 to 4 (the reads of WathStore); a failure goes to the caller.
    using StandVisitor = std::function<void(qint16 Rank, qint16 Stand, qint32 StandLeft, qint32 StandTop,
                                            qint16 ShelfCount, const QString& StandIcon, const ShelfCounts& counts)>;
    void forEachStoredStand(const StandVisitor& visit);
    // Unloads every loaded element of the three arrays, keeping the templates.
    void KillBookStand(PictureArray& stands, PictureArray& locations, LineArray& frames);
    // Clears the map arrays, builds the stored warehouse with the names written back and, when
    // built, gives the locations their icons. No trap of its own: each step reports under its
    // own name, and the caller's trap and pass stay around it.
    void drawStored();
    // The build's first read, which a screen may read ahead with its own opening reads.
    static const QString StandQuery;
    // Asks the connection for the parameter lists of the procedures a build and a rebuild call
    // (on a new connection they go with its next request of reads); a screen whose first
    // request comes before the build's asks here first.
    void wantBuildLists();
    // Clear, build with the names written back, icons; under the busy pointer.
    void RebulidMag();
    // The designer's one-stand preview into the preview arrays, as row 0 stand 1, untagged.
    void WatchStandOnForm(qint32 left, qint32 top, const MapLayout& layout, qint16 ShelfCount,
                          const QString& StandIcon, const ShelfCounts& locationCounts);

    // One stand: its picture, a picture per location on its shelves, and its frame.
    void GenerateBookstand(PictureArray& stands, PictureArray& locations, LineArray& frames, qint16 Rank,
                           qint16 Stand, qint32 StandLeft, qint32 StandTop, const MapLayout& layout,
                           qint16 ShelfCount, const QString& StandIcon, const ShelfCounts& locationCounts,
                           bool SaveNames, LocationNameLists& names, bool& blnOK);
    // The designer's stand layout for its preview and second map builder: no lists; with
    // SaveNames each name is stored at once through names (the designer's own service).
    void GenerateBookstandOld(PictureArray& stands, PictureArray& locations, LineArray& frames, qint16 Rank,
                              qint16 Stand, qint32 StandLeft, qint32 StandTop, const MapLayout& layout,
                              qint16 ShelfCount, const QString& StandIcon, const ShelfCounts& locationCounts,
                              bool SaveNames, MapLocationService* names, bool& blnOK);
    // The four frame lines around a stand: bottom, top, left, right.
    void GenerateBookstandLineAround(LineArray& frames, qint32 StandLeft, qint32 StandTop, qint32 StandWidth,
                                     qint32 StandHeight, qint32 LocationHeight, qint16 FirstShelfGap,
                                     qint16 ShelfGap, qint16 ShelfCount, qint16 FrameMargin, bool visible);

    // Every location its stored, several-materials or error icon.
    void ChangeIconLocation(PictureArray& locations);
    // Every stand its stored icon ("Reg.ico" when none).
    void ChangeIconStand(PictureArray& stands);
    // Highlights a material: fill icons on the locations without it, markers on the stands
    // holding none of it. Mode 0 by the locations' own material, 1 through material groups.
    void ChangeIconOnLocation(const QString& strItemCode, qint16 intGroupSur);

    // What the highlight makes of one location picture.
    struct LocationVerdict {
        enum Kind { Keep, Holds, Fill } kind = Keep;
        int percent = 0;
        static LocationVerdict keep() { return {Keep, 0}; }
        static LocationVerdict holds() { return {Holds, 0}; }
        static LocationVerdict fill(int percent) { return {Fill, percent}; }
    };
    // The highlight pass shared by the material search and the barcode lookup: judge() sees each
    // location picture's index and tag (a location's; any other fails the pass); Fill gives it
    // the fill icon of its size code and percentage, Holds marks its stand as holding the
    // material. Then every stand not marked gets its marker icon. A failure ends the pass at the
    // current picture and goes to the caller.
    void highlightPass(const std::function<LocationVerdict(int index, const PictureTag& tag)>& judge);

    // The screen's key handler: Alt+W unloads the screen; every key ends with the default pointer.
    void Form_KeyDown(int KeyCode, int Shift);
    // Alt+W: the screen takes it before the main window's menu does.
    static bool isUnloadKey(int KeyCode, int Shift);

    // The icon's path in the host's icon folder (IconFiles::path).
    QString iconPath(const QString& name) const;

private:
    using NameSink = std::function<void(const PictureTag& name)>;
    void layoutStand(PictureArray& stands, PictureArray& locations, LineArray& frames, qint16 Rank, qint16 Stand,
                     qint32 StandLeft, qint32 StandTop, const MapLayout& layout, qint16 ShelfCount,
                     const QString& StandIcon, const ShelfCounts& locationCounts, bool SaveNames,
                     const NameSink& nameSink);
    // iconsFollow: the location icons are read right after (the build drew a stand).
    void writeNamesBack(const LocationNameLists& names, bool iconsFollow);
    // GenerateBookstandLineAround; again: the lines last unloaded from the places loaded come
    // back as they stood. True when all four lines were drawn.
    bool frameStand(LineArray& frames, qint32 StandLeft, qint32 StandTop, qint32 StandWidth, qint32 StandHeight,
                    qint32 LocationHeight, qint16 FirstShelfGap, qint16 ShelfGap, qint16 ShelfCount,
                    qint16 FrameMargin, bool visible, bool again);

    MapHost& h;
    // The location icons of the pass now running (placeholders, stored icons).
    PassIcons locationIcons;
    // What each stand of the map was drawn from, by the stand picture's index: a stand drawn
    // again from the same values at the same places comes back as it stood.
    struct StandDrawing {
        struct From {
            qint16 Rank = 0, Stand = 0;
            qint32 StandLeft = 0, StandTop = 0;
            MapLayout layout;
            qint16 ShelfCount = 0;
            QString StandIcon;
            ShelfCounts counts{};
            bool SaveNames = false;
            int locationsBefore = 0;  // the location pictures loaded before its first
            int linesBefore = 0;      // the frame lines loaded before its first
            bool operator==(const From&) const = default;
        } from;
        bool framed = false;  // all four lines were drawn
    };
    std::vector<StandDrawing> drawings;
    // The highlight's icons, kept from pass to pass: the fill icons by size code and clamped
    // percentage, each stand picture's marker with the tag it was made for.
    std::array<std::array<KeptIcon, 101>, 4> fillIcons;
    struct StandMarker {
        PictureTag tag;
        KeptIcon icon;
    };
    std::vector<StandMarker> standMarkers;
};
