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

bool WarehouseMap::tagsAreOwn(const PictureArray& locations) const
{
    return h.controls && &locations == controls().imglocation && placed.allTagged(locations);
}

QList<int> WarehouseMap::firstRows(const MapLocationService::ListRows& list, const PictureArray& locations) const
{
    const int count = locations.Count();
    const int rowCount = list.rows->recordCount();
    QList<int> rowOf(count, -1);
    if (tagsAreOwn(locations)) {
        // A row's name names its picture by the address, size code and sequence it carries.
        for (int row = 0; row < rowCount; ++row) {
            const Value& name = list.at(row, 0);
            const int picture = placed.pictureNamed(name.isText() ? name.text() : MapLocationService::listText(name));
            if (picture > 0 && picture < count && rowOf[picture] < 0) rowOf[picture] = row;
        }
        return rowOf;
    }
    // Tags set from elsewhere: each picture's tag is looked up among the names.
    QHash<QString, int> firstRow;
    firstRow.reserve(rowCount);
    for (int row = rowCount - 1; row >= 0; --row) firstRow[MapLocationService::listText(list.at(row, 0))] = row;
    for (int i = 1; i < count; ++i) rowOf[i] = firstRow.value(locations[i].Tag(), -1);
    return rowOf;
}

void WarehouseMap::ChangeIconLocation(PictureArray& locations)
{
    const FileCheckPass pass;
    trapped(h.formName, QStringLiteral("ChangeIconLocation"), [&] {
        const MapLocationService::ListRows list = required(h.mapService).iconLocationRows();
        if (!list.rows) return;
        // The first row of each picture's name, as a search from the first row finds it.
        const QList<int> rowOf = firstRows(list, locations);
        const bool own = tagsAreOwn(locations);

        // The error and several-materials icons' names, made once for each size code.
        struct SizeIcons {
            QString sizeCode, error, several;
        };
        QVarLengthArray<SizeIcons, 3> sizeIcons;
        const auto iconsOf = [&](const QString& sizeCode) -> const SizeIcons& {
            for (const SizeIcons& icons : sizeIcons)
                if (icons.sizeCode == sizeCode) return icons;
            sizeIcons.append({sizeCode, MapNames::errorIcon(sizeCode), MapNames::severalMaterialsIcon(sizeCode)});
            return sizeIcons.last();
        };

        const int count = locations.Count();
        for (int i = 1; i < count; ++i) {
            PictureElement& picture = locations[i];
            const int row = rowOf[i];
            if (row < 0) continue;
            const qint16 status = MapLocationService::listInt16(list.at(row, 2), QStringLiteral("0"));
            const QString sizeCode = own ? placed.sizeCode(i) : tagPart(picture.Tag(), 4).toString();
            const Value& stored = list.at(row, 1);
            const QString icon = stored.isText() ? stored.text() : MapLocationService::listText(stored);
            // Only 0 and 1 are stored; anything else reads as one material.
            const QString& file = status == 1 ? iconsOf(sizeCode).several : icon.isEmpty() ? iconsOf(sizeCode).error : icon;
            const PassIcons::Icon& shown = locationIcons.icon(h.IconFolder, file, locations);
            picture.setPicture(shown.path, shown.picture);
        }
    });
}

void WarehouseMap::ChangeIconStand(PictureArray& stands)
{
    const FileCheckPass pass;
    trapped(h.formName, QStringLiteral("ChangeIconStand"), [&] {
        QStringList ranks{QString()}, standNumbers{QString()}, icons{QString()};
        if (!required(h.listService).GetIconStandName(ranks, standNumbers, icons)) return;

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
    highlightPass([&](int, const QString& tag) { return judge(tag); });
}

void WarehouseMap::highlightPass(const std::function<LocationVerdict(int index, const QString& tag)>& judge)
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

    // Tags the layout gave have every part: their size codes are known without reading them.
    const bool own = tagsAreOwn(locations);
    const int locationCount = locations.Count();
    for (int i = 1; i < locationCount; ++i) {
        PictureElement& picture = locations[i];
        const QString& tag = picture.Tag();
        const QStringView sizeCode = own ? QStringView(placed.sizeCode(i)) : tagPart(tag, 4);
        const LocationVerdict verdict = judge(i, tag);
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
        const MapLocationService::ListRows list = required(h.listService).iconLocationItemRows(intGroupSur);
        if (!list.rows) return;
        const int rowCount = list.rows->recordCount();
        const auto percentAt = [&](int row) { return MapLocationService::listInt16(list.at(row, 1), QStringLiteral("0")); };
        // A location of a material group comes once per item of the group: it holds the
        // material when any of its rows carries the code, in any case, as the database's
        // presence tests compare codes.
        const auto carries = [&](int row) {
            const Value& item = list.at(row, 2);
            return sameCode(item.isText() ? item.text() : MapLocationService::listText(item), strItemCode);
        };
        PictureArray& locations = *controls().imglocation;

        int start = 0;
        if (tagsAreOwn(locations)) {
            // Each row's picture by the name's address, size code and sequence, and each
            // picture's rows in order: a picture's row is its first one from the search start.
            const int count = locations.Count();
            QList<int> pictureOf(rowCount, -1), firstOf(count, -1), nextOf(rowCount, -1), lastOf(count, -1);
            for (int row = 0; row < rowCount; ++row) {
                const Value& name = list.at(row, 0);
                const int picture = placed.pictureNamed(name.isText() ? name.text() : MapLocationService::listText(name));
                if (picture <= 0 || picture >= count) continue;
                pictureOf[row] = picture;
                (lastOf[picture] < 0 ? firstOf[picture] : nextOf[lastOf[picture]]) = row;
                lastOf[picture] = row;
            }
            highlightPass([&](int picture, const QString&) {
                int row = firstOf[picture];
                while (row >= 0 && row < start) row = nextOf[row];
                if (row < 0) return LocationVerdict::keep();
                start = row;
                const qint16 percent = percentAt(row);
                for (int same = row; same < rowCount && pictureOf[same] == picture; ++same)
                    if (carries(same)) return LocationVerdict::holds();
                return LocationVerdict::fill(percent);
            });
            return;
        }
        // Tags set from elsewhere: their names are compared.
        QStringList names;
        names.reserve(rowCount);
        for (int row = 0; row < rowCount; ++row) names.append(MapLocationService::listText(list.at(row, 0)));
        highlightPass([&](int, const QString& tag) {
            int row = start;
            while (row < rowCount && names[row] != tag) ++row;
            if (row == rowCount) return LocationVerdict::keep();
            start = row;
            const qint16 percent = percentAt(row);
            for (int same = row; same < rowCount && names[same] == tag; ++same)
                if (carries(same)) return LocationVerdict::holds();
            return LocationVerdict::fill(percent);
        });
    });
}
