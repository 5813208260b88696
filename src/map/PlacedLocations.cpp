#include "map/PlacedLocations.h"

#include "widgets/PictureArray.h"


namespace {

// Whether the text at at spells the number as the map writes it (std::to_chars: a minus for a
// negative number, no leading zero), moving on past it.
bool readNumber(const char16_t*& at, const char16_t* end, qint64 number)
{
    const bool negative = at < end && *at == u'-';
    const char16_t* c = negative ? at + 1 : at;
    const char16_t* const first = c;
    qint64 n = 0;
    while (c < end && *c >= u'0' && *c <= u'9' && c - first < 10) n = n * 10 + (*c++ - u'0');
    if (c == first || (*first == u'0' && c - first > 1) || (negative && n == 0)) return false;
    if ((negative ? -n : n) != number) return false;
    at = c;
    return true;
}

bool readChar(const char16_t*& at, const char16_t* end, char16_t c)
{
    if (at == end || *at != c) return false;
    ++at;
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
    // The sequence at the end numbers the picture (one more than its index).
    const char16_t* const text = name.utf16();
    qsizetype at = name.size();
    qint64 sequence = 0;
    qint64 scale = 1;
    while (at > 0 && text[at - 1] >= u'0' && text[at - 1] <= u'9' && scale <= 1000000000) {
        sequence += (text[--at] - u'0') * scale;
        scale *= 10;
    }
    if (at == name.size() || sequence < 1 || quint64(sequence) > pictures.size()) return -1;
    const int index = int(sequence - 1);
    const Placed& placed = pictures[size_t(index)];
    if (placed.sequence != sequence) return -1;
    // The whole name as the map writes it: row_stand_shelf_location_size_sequence.
    const char16_t* c = text;
    const char16_t* const end = text + name.size();
    for (const qint16 part : {placed.address.Rank, placed.address.Stand, placed.address.Shelf, placed.address.Location})
        if (!readNumber(c, end, part) || !readChar(c, end, u'_')) return -1;
    const qsizetype codeSize = placed.sizeCode.size();
    if (end - c < codeSize || QStringView(c, codeSize) != placed.sizeCode) return -1;
    c += codeSize;
    const bool same = readChar(c, end, u'_') && readNumber(c, end, placed.sequence) && c == end;
    return same ? index : -1;
}
