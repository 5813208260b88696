#include "map/PlacedLocations.h"

#include "widgets/PictureArray.h"

#include <algorithm>


namespace {

// A number at at as the map writes one (std::to_chars: a minus for a negative number, no
// leading zero), read and passed; false for anything else.
bool readNumber(const char16_t*& at, const char16_t* end, qint64& number)
{
    const bool negative = at < end && *at == u'-';
    const char16_t* c = negative ? at + 1 : at;
    const char16_t* const first = c;
    qint64 n = 0;
    while (c < end && *c >= u'0' && *c <= u'9' && c - first < 10) n = n * 10 + (*c++ - u'0');
    if (c == first || (*first == u'0' && c - first > 1) || (negative && n == 0)) return false;
    number = negative ? -n : n;
    at = c;
    return true;
}

}

void PlacedLocations::building()
{
    ++builds;
    whole = false;
}

void PlacedLocations::tagged(int index, const LocationAddress& address, const QString& sizeCode, int sequence)
{
    if (index < 0) return;
    if (size_t(index) >= pictures.size()) pictures.resize(size_t(index) + 1);
    Placed& placed = pictures[size_t(index)];
    placed.build = builds;
    if (placed.sequence == sequence && placed.address == address && placed.sizeCode == sizeCode) return;
    placed = Placed{address, sizeCode, sequence, builds};
}

void PlacedLocations::settled(const PictureArray& locations)
{
    array = &locations;
    version = locations.tagVersion();
    const int count = locations.Count();
    whole = size_t(count) <= pictures.size();
    for (int i = 1; whole && i < count; ++i) {
        const Placed& placed = pictures[size_t(i)];
        whole = placed.sequence == i + 1 && placed.build == builds;
    }
}

bool PlacedLocations::allTagged(const PictureArray& locations) const
{
    return whole && array == &locations && version == locations.tagVersion() && locations.Count() > 1;
}

int PlacedLocations::pictureNamed(QStringView name) const
{
    // row_stand_shelf_location_size_sequence, each number as the map writes it; the sequence
    // numbers the picture (one more than its index), whose parts the others must be.
    const char16_t* c = name.utf16();
    const char16_t* const end = c + name.size();
    qint64 parts[4];
    for (qint64& part : parts)
        if (!readNumber(c, end, part) || c == end || *c++ != u'_') return -1;
    const char16_t* const code = c;
    while (c < end && *c != u'_') ++c;
    const qsizetype codeSize = c - code;
    qint64 sequence = 0;
    if (c++ == end || !readNumber(c, end, sequence) || c != end) return -1;
    if (sequence < 1 || quint64(sequence) > pictures.size()) return -1;
    const Placed& placed = pictures[size_t(sequence - 1)];
    const bool same = placed.sequence == sequence && parts[0] == placed.address.Rank && parts[1] == placed.address.Stand
        && parts[2] == placed.address.Shelf && parts[3] == placed.address.Location
        && codeSize == placed.sizeCode.size() && std::equal(code, code + codeSize, placed.sizeCode.utf16());
    return same ? int(sequence - 1) : -1;
}
