#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The three lists in which a build collects the location names for the write-back: the first
// two take 251 names each, or fewer when the next name would bring the joined list to 4000
// characters (long stand numbers); the third takes the rest. Each starts with one empty element.
class LocationNameLists {
public:
    static constexpr int NamesPerList = 251;
    // Every joined list must stay shorter than this to be written back.
    static constexpr int MaxJoinedLength = 4000;

    LocationNameLists();

    void append(const QString& name);

    const QStringList& list(int i) const { return lists.at(i); }
    // A list changed from outside is measured again at the next append.
    QStringList& list(int i)
    {
        counted = false;
        return lists.at(i);
    }

    // The list's names joined by ","; the empty text for a list without names.
    QString joined(int i) const { return lists.at(i).join(QLatin1Char(',')); }
    // True when all three joined texts are shorter than MaxJoinedLength.
    bool fitWriteBack() const;

private:
    // Whether list i (0 or 1) can take the name without passing either limit.
    bool takes(int i, const QString& name) const;

    std::array<QStringList, 3> lists;
    std::array<qsizetype, 3> characters{0, 0, 0};  // of each list's names, the commas left out
    bool counted = true;
    int open = 0;  // the list that takes the next name
};
