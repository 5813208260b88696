#include "map/WarehouseMap.h"

#include "map/MapNames.h"
#include "platform/FileStamp.h"
#include "services/MapLocationService.h"
#include "widgets/ErrorBoxes.h"
#include "widgets/LineArray.h"
#include "widgets/PictureArray.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace {

// Positions are 32-bit twips; anything beyond is the run-time's overflow.
qint32 twips(qint64 value)
{
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw Failure(FailureNumber::Overflow, QStringLiteral("Overflow"));
    return qint32(value);
}

// Shows the element with the picture setPicture gives it. The picture goes on first, so that a
// reused scene item is not given the template's picture on the way; a picture that fails still
// leaves the element shown, with the template's.
template <class SetPicture>
void showWithPicture(PictureElement& element, SetPicture setPicture)
{
    try {
        setPicture();
    } catch (...) {
        element.setVisible(true);
        throw;
    }
    element.setVisible(true);
}

}

void WarehouseMap::layoutStand(PictureArray& stands, PictureArray& locations, LineArray& frames, qint16 Rank,
                               qint16 Stand, qint32 StandLeft, qint32 StandTop, const MapLayout& layout,
                               qint16 ShelfCount, const QString& StandIcon, const ShelfCounts& locationCounts,
                               bool SaveNames, const NameSink& nameSink)
{
    const MapPass pass;
    // A picture shows no larger than the place the layout gives it: a stand's box, a shelf.
    stands.setLargestPicture(QSize(layout.StandWidth, layout.StandHeight));
    locations.setLargestPicture(QSize(layout.StandWidth, layout.LocationHeight));

    // A stand of the map drawn from the same values at the same places as at the last build
    // has its pictures and lines come back as they stood (LoadAgain): what is set as it was
    // changes nothing.
    const int standIndex = stands.Count();
    const bool onMap = h.controls && &locations == controls().imglocation;
    const StandDrawing::From from{Rank,      Stand,          StandLeft, StandTop,          layout,        ShelfCount,
                                  StandIcon, locationCounts, SaveNames, locations.Count(), frames.Count()};
    const bool kept = onMap && size_t(standIndex) < drawings.size() && drawings[size_t(standIndex)].from == from;
    const bool again = kept && SaveNames;
    const auto load = [again](PictureArray& array, int index) {
        if (again) array.LoadAgain(index);
        else array.Load(index);
    };
    const auto tag = [](PictureElement& element, const PictureTag& tag) {
        if (!(element.tag() == tag)) element.setTag(tag);
    };

    load(stands, standIndex);
    PictureElement& standElement = stands[standIndex];
    standElement.move(StandLeft, StandTop);
    showWithPicture(standElement, [&] { standElement.setPicture(iconPath(MapNames::standIcon(StandIcon))); });
    if (SaveNames) tag(standElement, PictureTag::stand(Rank, Stand, StandIcon));

    // Each size's placeholder is asked of the pass once a stand.
    std::array<std::optional<PassIcons::Icon>, 4> placeholders;
    const auto showPlaceholder = [&](PictureElement& location, PictureTag::Size size) {
        showWithPicture(location, [&] {
            std::optional<PassIcons::Icon>& placeholder = placeholders[size_t(size)];
            if (!placeholder) placeholder = locationIcons.icon(h.IconFolder, MapNames::placeholderIcon(size), locations);
            location.setPicture(placeholder->path, placeholder->picture);
        });
    };

    // Stored counts beyond what a stand can show are drawn clamped.
    const qint16 shelves = std::min<qint16>(ShelfCount, MapNames::MaxShelves);
    for (qint16 s = 1; s <= shelves; ++s) {
        const qint16 k = std::min<qint16>(locationCounts[s - 1], MapNames::MaxLocationsOnShelf);
        qint64 x = StandLeft;
        for (qint16 j = 1; j <= k; ++j) {
            const int index = locations.Count();
            load(locations, index);
            PictureElement& location = locations[index];
            const PictureTag::Size size = MapNames::locationSizeCode(k, j);
            if (SaveNames) {
                const PictureTag name = PictureTag::location({Rank, Stand, s, j}, size, locations.Count());
                nameSink(name);
                tag(location, name);
            }
            qint64 top = qint64(StandTop)
                - (qint64(s) * layout.LocationHeight + qint64(s - 1) * layout.ShelfGap + layout.FirstShelfGap);
            if (s >= 3) top += 5;
            location.move(twips(x), twips(top));
            showPlaceholder(location, size);
            x += layout.LocationWidth + qint64(j + 1) * layout.LocationSpacing;
        }
    }
    // Lines come back as they stood only where the last build drew them all; outside zero to
    // four shelves a line keeps two ends of the template's, which only a fresh load gives.
    const bool framed = frameStand(frames, StandLeft, StandTop, layout.StandWidth, layout.StandHeight,
                                   layout.LocationHeight, layout.FirstShelfGap, layout.ShelfGap, shelves, 20, true,
                                   again && drawings[size_t(standIndex)].framed && shelves >= 0);
    if (onMap) {
        if (drawings.size() <= size_t(standIndex)) drawings.resize(size_t(standIndex) + 1);
        drawings[size_t(standIndex)] = {from, framed};
    }
}

void WarehouseMap::GenerateBookstand(PictureArray& stands, PictureArray& locations, LineArray& frames, qint16 Rank,
                                     qint16 Stand, qint32 StandLeft, qint32 StandTop, const MapLayout& layout,
                                     qint16 ShelfCount, const QString& StandIcon, const ShelfCounts& locationCounts,
                                     bool SaveNames, LocationNameLists& names, bool& blnOK)
{
    blnOK = false;
    blnOK = trapped(h.formName, QStringLiteral("GenerateBookstand"), [&] {
        layoutStand(stands, locations, frames, Rank, Stand, StandLeft, StandTop, layout, ShelfCount, StandIcon,
                    locationCounts, SaveNames, [&](const PictureTag& name) { names.append(name); });
    });
}

void WarehouseMap::GenerateBookstandOld(PictureArray& stands, PictureArray& locations, LineArray& frames,
                                        qint16 Rank, qint16 Stand, qint32 StandLeft, qint32 StandTop,
                                        const MapLayout& layout, qint16 ShelfCount, const QString& StandIcon,
                                        const ShelfCounts& locationCounts, bool SaveNames, MapLocationService* names,
                                        bool& blnOK)
{
    blnOK = false;
    blnOK = trapped(h.formName, QStringLiteral("GenerateBookstandOld"), [&] {
        layoutStand(stands, locations, frames, Rank, Stand, StandLeft, StandTop, layout, ShelfCount, StandIcon,
                    locationCounts, SaveNames, [&](const PictureTag& name) {
                        if (!names)
                            throw Failure(91, QStringLiteral("Object variable or With block variable not set"));
                        // A refused name is still drawn and tagged.
                        QString message;
                        const LocationAddress& at = name.address();
                        names->SaveLocalizationID(Rank, Stand, at.Shelf, at.Location, name.text(), message);
                    });
    });
}

void WarehouseMap::GenerateBookstandLineAround(LineArray& frames, qint32 StandLeft, qint32 StandTop,
                                               qint32 StandWidth, qint32 StandHeight, qint32 LocationHeight,
                                               qint16 FirstShelfGap, qint16 ShelfGap, qint16 ShelfCount,
                                               qint16 FrameMargin, bool visible)
{
    frameStand(frames, StandLeft, StandTop, StandWidth, StandHeight, LocationHeight, FirstShelfGap, ShelfGap,
               ShelfCount, FrameMargin, visible, false);
}

bool WarehouseMap::frameStand(LineArray& frames, qint32 StandLeft, qint32 StandTop, qint32 StandWidth,
                              qint32 StandHeight, qint32 LocationHeight, qint16 FirstShelfGap, qint16 ShelfGap,
                              qint16 ShelfCount, qint16 FrameMargin, bool visible, bool again)
{
    return trapped(h.formName, QStringLiteral("GenerateBookstandLineAround"), [&] {
        const qint64 L = StandLeft, T = StandTop, W = StandWidth, H = StandHeight, m = FrameMargin;
        const qint64 LH = LocationHeight, F = FirstShelfGap, G = ShelfGap, n = ShelfCount;
        // The top line and the ends of the uprights; beyond four shelves they keep the template's.
        const bool shelvesKnown = n >= 0 && n <= 4;
        qint64 yTop = 0, yEnd = 0;
        if (n >= 0 && n <= 3) {
            yTop = T - n * LH - (2 * G + F) - m;
            yEnd = yTop - 10;
        } else if (n == 4) {
            yTop = T - 4 * LH - (3 * G + F) - m;
            yEnd = T - 4 * LH - (2 * G + F) - 2 * m - 10;
        }
        const qint64 bottom = T + H + m;

        const auto loadLine = [&]() -> LineElement& {
            const int index = frames.Count();
            if (again) frames.LoadAgain(index);
            else frames.Load(index);
            return frames[index];
        };
        LineElement& lower = loadLine();
        lower.setLine(twips(L - m), twips(bottom), twips(L + W + m), twips(bottom));
        lower.setVisible(visible);

        LineElement& upper = loadLine();
        upper.setLine(twips(L - m - 5), shelvesKnown ? twips(yTop) : upper.Y1(), twips(L + W + m + 10),
                      shelvesKnown ? twips(yTop) : upper.Y2());
        upper.setVisible(visible);

        LineElement& left = loadLine();
        left.setLine(twips(L - m - 5), twips(bottom), twips(L - m - 5), shelvesKnown ? twips(yEnd) : left.Y2());
        left.setVisible(visible);

        LineElement& right = loadLine();
        right.setLine(twips(L + W + m), twips(bottom), twips(L + W + m), shelvesKnown ? twips(yEnd) : right.Y2());
        right.setVisible(visible);
    });
}
