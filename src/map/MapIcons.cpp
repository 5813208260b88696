#include "map/WarehouseMap.h"

#include "map/IconFiles.h"
#include "map/MapNames.h"
#include "map/PictureRows.h"
#include "platform/FileStamp.h"
#include "services/MapLocationService.h"
#include "widgets/ErrorBoxes.h"
#include "widgets/PictureArray.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A tag without the parts a pass reads fails as splitting it would.
Failure shortTag()
{
    return Failure(9, QStringLiteral("Subscript out of range"));
}

// Item codes compare without regard to case, as the database's presence tests compare them.
bool sameCode(QAnyStringView a, const QString& b)
{
    return QAnyStringView::compare(a, b, Qt::CaseInsensitive) == 0;
}

MapLocationService& required(MapLocationService* service)
{
    if (!service) throw Failure(91, QStringLiteral("Object variable or With block variable not set"));
    return *service;
}

// A list's number cell as a 16-bit integer, converted when the pass reads it: one that does not
// convert fails there, as reading it there would.
class ListNumber {
public:
    ListNumber(const Value& cell, const QString& ifNull)
    {
        try {
            number = MapLocationService::listInt16(cell, ifNull);
        } catch (const Failure& failure) {
            error = std::make_shared<Failure>(failure);
        }
    }
    qint16 value() const
    {
        if (error) throw *error;
        return number;
    }

private:
    qint16 number = 0;
    std::shared_ptr<Failure> error;
};

// The distinct icon names of a list, each read once: a row keeps its name's number.
class IconNames {
public:
    int number(QAnyStringView name)
    {
        if (last >= 0 && same(name, size_t(last))) return last;
        for (size_t i = 0; i < names.size() && i < Scanned; ++i)
            if (same(name, i)) return last = int(i);
        if (names.size() > Scanned) {
            const auto found = byName.constFind(name.toString());
            if (found != byName.constEnd()) return last = *found;
        }
        names.push_back(name.toString());
        bytes.push_back(names.back().toUtf8());
        if (names.size() > Scanned) byName.insert(names.back(), int(names.size() - 1));
        return last = int(names.size() - 1);
    }
    const QString& name(int number) const { return names[size_t(number)]; }
    int count() const { return int(names.size()); }

private:
    // A name read from UTF-8 (the embedded database's) compares as bytes.
    bool same(QAnyStringView name, size_t i) const
    {
        return name.visit([&](auto view) {
            if constexpr (std::is_same_v<decltype(view), QUtf8StringView>)
                return view.size() == bytes[i].size()
                    && std::memcmp(view.data(), bytes[i].constData(), size_t(bytes[i].size())) == 0;
            else
                return QAnyStringView::equal(view, names[i]);
        });
    }

    static constexpr size_t Scanned = 16;  // a list shows a few names; more are looked up
    std::vector<QString> names;
    std::vector<QByteArray> bytes;
    QHash<QString, int> byName;
    int last = -1;
};

}

QString WarehouseMap::iconPath(const QString& name) const
{
    return IconFiles::path(h.IconFolder, name);
}

void WarehouseMap::ChangeIconLocation(PictureArray& locations)
{
    const MapPass pass;
    trapped(h.formName, QStringLiteral("ChangeIconLocation"), [&] {
        // The list's rows: each name as a tag, its icon's number and its status.
        std::vector<std::optional<PictureTag>> names;
        std::vector<int> icons;
        std::vector<ListNumber> statuses;
        IconNames iconNames;
        QString scratch;
        const bool read = required(h.mapService).readIconLocationRows([&](const MapLocationService::ListRow& row) {
            names.push_back(row.name());
            icons.push_back(iconNames.number(row.text(1, scratch)));
            statuses.emplace_back(row.value(2), QStringLiteral("0"));
        });
        if (!read) return;
        const PictureRows rows(locations, names);

        // Each name's icon is found and loaded once a pass; the error and several-materials
        // icons of the size codes are names too.
        std::array<int, 4> errorIcon{-1, -1, -1, -1}, severalIcon{-1, -1, -1, -1};
        std::vector<std::optional<PassIcons::Icon>> loaded;
        const auto show = [&](PictureElement& picture, int icon) {
            if (size_t(icon) >= loaded.size()) loaded.resize(size_t(iconNames.count()));
            if (!loaded[size_t(icon)]) loaded[size_t(icon)] = locationIcons.icon(h.IconFolder, iconNames.name(icon), locations);
            picture.setPicture(loaded[size_t(icon)]->path, loaded[size_t(icon)]->picture);
        };

        const int count = locations.Count();
        for (int i = 1; i < count; ++i) {
            PictureElement& picture = locations[i];
            const int row = rows.first(i);
            if (row < 0) continue;
            const qint16 status = statuses[size_t(row)].value();
            if (!picture.tag().isLocation()) throw shortTag();
            const PictureTag::Size size = picture.tag().size();
            const QString sizeCode = PictureTag::sizeText(size);
            // Only 0 and 1 are stored; anything else reads as one material.
            int icon = icons[size_t(row)];
            if (status == 1) {
                int& several = severalIcon[size_t(size)];
                if (several < 0) several = iconNames.number(MapNames::severalMaterialsIcon(sizeCode));
                icon = several;
            } else if (iconNames.name(icon).isEmpty()) {
                int& error = errorIcon[size_t(size)];
                if (error < 0) error = iconNames.number(MapNames::errorIcon(sizeCode));
                icon = error;
            }
            show(picture, icon);
        }
    });
}

void WarehouseMap::ChangeIconStand(PictureArray& stands)
{
    const MapPass pass;
    trapped(h.formName, QStringLiteral("ChangeIconStand"), [&] {
        struct Row {
            ListNumber rank, stand;
            QString icon;
        };
        std::vector<Row> list;
        if (!required(h.listService).readIconStandRows([&](const MapLocationService::ListRow& row) {
                list.push_back({{row.value(0), QStringLiteral("0")}, {row.value(1), QStringLiteral("0")}, row.listText(2)});
            }))
            return;

        size_t start = 0;
        const int count = stands.Count();
        for (int i = 1; i < count; ++i) {
            PictureElement& picture = stands[i];
            const MapNames::StandAddress address = standAt(i);
            for (size_t row = start; row < list.size(); ++row) {
                if (list[row].rank.value() == address.Rank && list[row].stand.value() == address.Stand) {
                    picture.setPicture(iconPath(MapNames::standIcon(list[row].icon)));
                    start = row;
                    break;
                }
            }
        }
    });
}

void WarehouseMap::highlightPass(const std::function<LocationVerdict(int index, const PictureTag& tag)>& judge)
{
    const MapPass pass;
    PictureArray& locations = *controls().imglocation;
    PictureArray& stands = *controls().imgBookStand;
    // The stands holding the material, by row and stand.
    QSet<quint32> holding;
    const auto key = [](const LocationAddress& address) { return quint32(quint16(address.Rank)) << 16 | quint16(address.Stand); };
    const auto fillOf = [&](PictureTag::Size size, int percent) -> const KeptIcon& {
        KeptIcon& icon = fillIcons[size_t(size)][size_t(std::clamp(percent, 0, 100))];
        if (!icon.holds(h.IconFolder, locations))
            icon.make(h.IconFolder, MapNames::fillIcon(PictureTag::sizeText(size), percent), locations);
        return icon;
    };

    const int locationCount = locations.Count();
    for (int i = 1; i < locationCount; ++i) {
        PictureElement& picture = locations[i];
        const PictureTag& tag = picture.tag();
        if (!tag.isLocation()) throw shortTag();
        const LocationVerdict verdict = judge(i, tag);
        if (verdict.kind == LocationVerdict::Holds) {
            holding.insert(key(tag.address()));
        } else if (verdict.kind == LocationVerdict::Fill) {
            const KeptIcon& fill = fillOf(tag.size(), verdict.percent);
            picture.setPicture(fill.path(), fill.picture());
        }
    }

    const int standCount = stands.Count();
    if (standMarkers.size() < size_t(standCount)) standMarkers.resize(size_t(standCount));
    for (int i = 1; i < standCount; ++i) {
        PictureElement& picture = stands[i];
        const PictureTag& tag = picture.tag();
        if (tag.kind() != PictureTag::Kind::Stand) throw shortTag();
        if (holding.contains(key(tag.address()))) continue;
        StandMarker& marker = standMarkers[size_t(i)];
        if (!(marker.tag == tag) || !marker.icon.holds(h.IconFolder, stands)) {
            marker.tag = PictureTag();
            marker.icon.make(h.IconFolder, MapNames::standMarkerIcon(tag.address().Rank, tag.address().Stand), stands);
            marker.tag = tag;
        }
        picture.setPicture(marker.icon.path(), marker.icon.picture());
    }
}

void WarehouseMap::ChangeIconOnLocation(const QString& strItemCode, qint16 intGroupSur)
{
    trapped(h.formName, QStringLiteral("ChangeIconOnLocation"), [&] {
        // The list's rows: each name as a tag, its fill and whether it carries the material (a
        // location of a material group comes once per item of the group; codes compare in any
        // case, as the database's presence tests compare them).
        std::vector<std::optional<PictureTag>> names;
        std::vector<ListNumber> percents;
        std::vector<bool> carries;
        QString scratch;
        if (!required(h.listService).readIconLocationItemRows(intGroupSur, [&](const MapLocationService::ListRow& row) {
                names.push_back(row.name());
                percents.emplace_back(row.value(1), QStringLiteral("0"));
                carries.push_back(sameCode(row.text(2, scratch), strItemCode));
            }))
            return;
        const PictureRows rows(*controls().imglocation, names);

        // A picture's row is its first from the search start, which moves to it; it holds the
        // material when that row or one right after it of the same name carries it.
        int start = 0;
        highlightPass([&](int picture, const PictureTag&) {
            const int row = rows.first(picture, start);
            if (row < 0) return LocationVerdict::keep();
            start = row;
            const qint16 percent = percents[size_t(row)].value();
            for (int same = row; same < int(names.size()) && rows.sameName(same, row); ++same)
                if (carries[size_t(same)]) return LocationVerdict::holds();
            return LocationVerdict::fill(percent);
        });
    });
}
