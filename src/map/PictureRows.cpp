#include "map/PictureRows.h"

#include "widgets/PictureArray.h"

#include <QHash>

PictureRows::PictureRows(const PictureArray& locations, const std::vector<std::optional<PictureTag>>& names)
{
    const int count = locations.Count();
    groupOf.assign(size_t(std::max(count, 1)), -1);
    // The picture the layout put this tag on, where it is there still.
    const auto placed = [&](const PictureTag& tag) -> int {
        if (!tag.isLocation()) return -1;
        const qint64 picture = qint64(tag.sequence()) - 1;
        if (picture < 1 || picture >= count || !locations.isLoaded(int(picture))) return -1;
        return locations[int(picture)].tag() == tag ? int(picture) : -1;
    };
    QHash<PictureTag, int> elsewhere;  // tags set otherwise, each to the first picture carrying it
    for (int i = 1; i < count; ++i) {
        if (!locations.isLoaded(i)) continue;
        const PictureTag& tag = locations[i].tag();
        int group = tag.isLocation() && tag.sequence() == i + 1 ? i : placed(tag);
        if (group < 0) {
            auto found = elsewhere.constFind(tag);
            if (found == elsewhere.constEnd()) found = elsewhere.insert(tag, i);
            group = *found;
        }
        groupOf[size_t(i)] = group;
    }
    head.assign(groupOf.size(), -1);
    std::vector<int> last(groupOf.size(), -1);
    groupOfRow.assign(names.size(), -1);
    next.assign(names.size(), -1);
    for (size_t row = 0; row < names.size(); ++row) {
        if (!names[row]) continue;
        int group = placed(*names[row]);
        if (group < 0 && !elsewhere.isEmpty()) group = elsewhere.value(*names[row], -1);
        if (group < 0) continue;
        groupOfRow[row] = group;
        (last[size_t(group)] < 0 ? head[size_t(group)] : next[size_t(last[size_t(group)])]) = int(row);
        last[size_t(group)] = int(row);
    }
}

int PictureRows::first(int picture, int start) const
{
    if (picture < 0 || size_t(picture) >= groupOf.size() || groupOf[size_t(picture)] < 0) return -1;
    int row = head[size_t(groupOf[size_t(picture)])];
    while (row >= 0 && row < start) row = next[size_t(row)];
    return row;
}
