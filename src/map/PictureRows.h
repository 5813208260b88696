#pragma once

#include "platform/PictureTag.h"

#include <optional>
#include <vector>

class PictureArray;

// Which rows of a list name which location pictures: a row names a picture when its location
// name is the picture's tag (the empty name an untagged picture's). The layout tags picture i
// with the sequence i + 1, so a row's name leads to its picture directly; a tag set otherwise
// is looked up. Rows naming one picture are kept in row order.
class PictureRows {
public:
    // names: each row's name as a tag, in row order (none: a name no picture can carry).
    PictureRows(const PictureArray& locations, const std::vector<std::optional<PictureTag>>& names);

    // The first row from start on that names the picture; -1 for none.
    int first(int picture, int start = 0) const;
    // Whether the row names the same pictures as the row given by first.
    bool sameName(int row, int first) const { return row < int(groupOfRow.size()) && groupOfRow[size_t(row)] == groupOfRow[size_t(first)]; }

private:
    std::vector<int> groupOf;     // by picture: the picture leading those of its tag (-1: none)
    std::vector<int> groupOfRow;  // by row: the leading picture of the tag it names (-1: none)
    std::vector<int> head;        // by leading picture: its first row
    std::vector<int> next;        // by row: the next row of the same tag
};
