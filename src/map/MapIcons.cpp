#include "map/WarehouseMap.h"

#include "map/IconFiles.h"
#include "map/MapNames.h"
#include "platform/Conversions.h"
#include "platform/FileStamp.h"
#include "services/MapLocationService.h"
#include "widgets/ErrorBoxes.h"
#include "widgets/PictureArray.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

// A tag split at "_" must have the parts the pass reads.
QStringList tagParts(const QString& tag, int needed)
{
    const QStringList parts = tag.split(QLatin1Char('_'));
    if (parts.size() < needed) throw Failure(9, QStringLiteral("Subscript out of range"));
    return parts;
}

// Part index of a tag split at "_", without splitting the whole tag; too few parts fail as
// the split would.
QStringView tagPart(const QString& tag, int index)
{
    const QChar* const chars = tag.constData();
    const qsizetype size = tag.size();
    qsizetype start = 0;
    for (int part = 0; part < index; ++part) {
        while (start < size && chars[start] != QLatin1Char('_')) ++start;
        if (start == size) throw Failure(9, QStringLiteral("Subscript out of range"));
        ++start;
    }
    qsizetype end = start;
    while (end < size && chars[end] != QLatin1Char('_')) ++end;
    return QStringView(chars + start, end - start);
}

// Parts index and index + 1 of the tag with the "_" between them ("1_7"), in place.
QStringView twoParts(const QString& tag, int index)
{
    const QStringView first = tagPart(tag, index);
    const QStringView second = tagPart(tag, index + 1);
    return QStringView(first.data(), second.data() + second.size() - first.data());
}

// Item codes compare without regard to case, as the database's presence tests compare them;
// case folding keeps a text's length, so texts of other lengths differ.
bool sameCode(const QString& a, const QString& b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

MapLocationService& required(MapLocationService* service)
{
    if (!service) throw Failure(91, QStringLiteral("Object variable or With block variable not set"));
    return *service;
}

}

QString WarehouseMap::iconPath(const QString& name) const
{
    return IconFiles::path(h.IconFolder, name);
}

void WarehouseMap::ChangeIconLocation(PictureArray& locations)
{
    const FileCheckPass pass;
    trapped(h.formName, QStringLiteral("ChangeIconLocation"), [&] {
        QStringList names{QString()}, icons{QString()}, statuses{QString()};
        if (!required(h.mapService).GetIconLoactionName(names, icons, statuses)) return;

        // The first row of each name, as a search from the first row finds it. The rows come in
        // the order the pictures were loaded: while each picture's tag is the next row's name
        // (tags are unique: they end in the picture's own number), that row is the first of
        // its name; from the first picture out of step on, rows are looked up by name.
        QHash<QString, int> firstRow;
        int nextRow = 0;
        bool inStep = true;
        const auto rowOf = [&](const QString& tag) {
            if (inStep && nextRow < names.size() && names[nextRow] == tag) return nextRow++;
            if (inStep) {
                inStep = false;
                for (int row = 0; row < names.size(); ++row)
                    if (!firstRow.contains(names[row])) firstRow.insert(names[row], row);
            }
            return firstRow.value(tag, -1);
        };

        const int count = locations.Count();
        for (int i = 1; i < count; ++i) {
            PictureElement& picture = locations[i];
            const int row = rowOf(picture.Tag());
            if (row < 0) continue;
            const qint16 status = Conversions::textToInt16(statuses[row]);
            const QStringView sizeCode = tagPart(picture.Tag(), 4);
            // Only 0 and 1 are stored; anything else reads as one material.
            const QString file = status == 1   ? MapNames::severalMaterialsIcon(sizeCode.toString())
                                 : icons[row].isEmpty() ? MapNames::errorIcon(sizeCode.toString())
                                                        : icons[row];
            const PassIcons::Icon& icon = locationIcons.icon(h.IconFolder, file, locations);
            picture.setPicture(icon.path, icon.picture);
        }
    });
}

void WarehouseMap::ChangeIconStand(PictureArray& stands)
{
    const FileCheckPass pass;
    trapped(h.formName, QStringLiteral("ChangeIconStand"), [&] {
        QStringList ranks{QString()}, standNumbers{QString()}, icons{QString()};
        if (!required(h.screenService).GetIconStandName(ranks, standNumbers, icons)) return;

        int start = 0;
        const int count = stands.Count();
        for (int i = 1; i < count; ++i) {
            PictureElement& picture = stands[i];
            const QStringList parts = tagParts(picture.Tag(), 3);
            const qint16 rank = Conversions::textToInt16(parts[1]);
            const qint16 stand = Conversions::textToInt16(parts[2]);
            for (int row = start; row < ranks.size(); ++row) {
                if (Conversions::textToInt16(ranks[row]) == rank && Conversions::textToInt16(standNumbers[row]) == stand) {
                    picture.setPicture(iconPath(MapNames::standIcon(icons[row])));
                    start = row;
                    break;
                }
            }
        }
    });
}

void WarehouseMap::highlightPass(const std::function<LocationVerdict(const QString&)>& judge)
{
    const FileCheckPass pass;
    PictureArray& locations = *controls().imglocation;
    PictureArray& stands = *controls().imgBookStand;
    // Row and stand of the stands holding the material as the tags spell them ("1_7"), in place
    // in the location tags, which stay as they are during the pass.
    QSet<QStringView> holding;
    const auto fillOf = [&](QStringView sizeCode, int percent) -> const KeptIcon& {
        auto found = std::find_if(fillIcons.begin(), fillIcons.end(),
                                  [&](const auto& fills) { return fills->sizeCode == sizeCode; });
        if (found == fillIcons.end()) {
            fillIcons.push_back(std::make_unique<SizeFills>());
            fillIcons.back()->sizeCode = sizeCode.toString();
            found = fillIcons.end() - 1;
        }
        KeptIcon& icon = (*found)->byPercent[size_t(std::clamp(percent, 0, 100))];
        if (!icon.holds(h.IconFolder, locations))
            icon.make(h.IconFolder, MapNames::fillIcon((*found)->sizeCode, percent), locations);
        return icon;
    };

    const int locationCount = locations.Count();
    for (int i = 1; i < locationCount; ++i) {
        PictureElement& picture = locations[i];
        const QString& tag = picture.Tag();
        const QStringView sizeCode = tagPart(tag, 4);
        const LocationVerdict verdict = judge(tag);
        if (verdict.kind == LocationVerdict::Holds) {
            holding.insert(twoParts(tag, 0));
        } else if (verdict.kind == LocationVerdict::Fill) {
            const KeptIcon& fill = fillOf(sizeCode, verdict.percent);
            picture.setPicture(fill.path(), fill.picture());
        }
    }

    const int standCount = stands.Count();
    if (standMarkers.size() < size_t(standCount)) standMarkers.resize(size_t(standCount));
    for (int i = 1; i < standCount; ++i) {
        PictureElement& picture = stands[i];
        const QString& tag = picture.Tag();
        if (holding.contains(twoParts(tag, 1))) continue;
        StandMarker& marker = standMarkers[size_t(i)];
        if (marker.tag != tag || !marker.icon.holds(h.IconFolder, stands)) {
            marker.tag.clear();
            marker.icon.make(h.IconFolder,
                             MapNames::standMarkerIcon(tagPart(tag, 1).toString(), tagPart(tag, 2).toString()), stands);
            marker.tag = tag;
        }
        picture.setPicture(marker.icon.path(), marker.icon.picture());
    }
}

void WarehouseMap::ChangeIconOnLocation(const QString& strItemCode, qint16 intGroupSur)
{
    trapped(h.formName, QStringLiteral("ChangeIconOnLocation"), [&] {
        QStringList names{QString()}, percents{QString()}, items{QString()}, groups{QString()};
        if (!required(h.screenService).GetIconLoactionNameItem(names, percents, items, groups, intGroupSur)) return;

        int start = 0;
        highlightPass([&](const QString& tag) {
            int row = start;
            while (row < names.size() && names[row] != tag) ++row;
            if (row == names.size()) return LocationVerdict::keep();
            start = row;
            const qint16 percent = Conversions::textToInt16(percents[row]);
            // A location of a material group comes once per item of the group: it holds the
            // material when any of its rows carries the code, in any case, as the database's
            // presence tests compare codes.
            for (int same = row; same < names.size() && names[same] == tag; ++same)
                if (sameCode(items[same], strItemCode)) return LocationVerdict::holds();
            return LocationVerdict::fill(percent);
        });
    });
}
