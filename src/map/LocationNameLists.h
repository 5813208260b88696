#pragma once

#include "platform/PictureTag.h"

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

// The three lists in which a build collects the location names for the write-back, each sent
// as its names joined by ",". The first two take 251 names each, or fewer when the next name
// would bring the joined text to 4000 characters (long stand numbers); the third takes the
// rest. A name given as its tag is measured when it is collected and written only when its
// list is joined, for the write-back.
class LocationNameLists {
public:
    static constexpr int NamesPerList = 251;
    // Every joined list must stay shorter than this to be written back.
    static constexpr int MaxJoinedLength = 4000;

    void append(QStringView name);
    void append(const PictureTag& name);

    // The list's names joined by ","; the empty text for a list without names.
    QString joined(int i) const;
    // How many names the list holds.
    int names(int i) const;
    // The list replaced from outside by a joined text of that many names.
    void set(int i, const QString& joined, int names);
    // True when all three joined texts are shorter than MaxJoinedLength.
    bool fitWriteBack() const;

private:
    struct List {
        QString text;                  // the names given as text, joined
        std::vector<PictureTag> tags;  // the names given as tags, after them
        qsizetype length = 0;          // of the joined list
        int elements = 1;              // as an array made with one empty element counts them
        bool isEmpty() const { return elements == 1 && length == 0; }
    };
    // The list that takes a name of that length (a full list stays full, so the names keep their
    // building order across the lists), counted in; first: it held no name before.
    List& take(qsizetype length, bool& first);
    // Whether list i (0 or 1) can take a name of that length without passing either limit.
    bool takes(int i, qsizetype length) const;

    std::array<List, 3> lists;
    int open = 0;  // the list that takes the next name
};
