#pragma once

#include <QString>

// How a result column's name describes its list column: "Caption:width;alignment", the width
// in twips and the alignment 0 left, 1 right, 2 centre; a name holding "xxx_" is hidden.
struct ListColumnSpec {
    QString caption;        // the text before the first ":", or the whole name
    bool hidden = false;    // the name holds "xxx_" (lower case only)
    bool hasSizePart = false;  // the name holds ":"

    static ListColumnSpec parse(const QString& name);

    // The width text between the first ":" and the first ";"; a name whose first ";" does not
    // follow its first ":" fails (5): the texts are cut by those positions.
    static QString widthText(const QString& name);
    // The alignment text after the first ";" (empty without one).
    static QString alignmentText(const QString& name);
};
