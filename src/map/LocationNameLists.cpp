#include "map/LocationNameLists.h"

LocationNameLists::LocationNameLists()
{
    for (QStringList& l : lists) l = QStringList{QString()};
}

bool LocationNameLists::takes(int i, const QString& name) const
{
    const QStringList& l = lists[i];
    if (l.first().isEmpty()) return name.size() < MaxJoinedLength;
    if (l.size() >= NamesPerList) return false;
    const qsizetype length = l.size() - 1 + characters[i];  // the commas and the names
    return length + 1 + name.size() < MaxJoinedLength;
}

void LocationNameLists::append(const QString& name)
{
    if (!counted) {
        for (int i = 0; i < 3; ++i) {
            characters[i] = 0;
            for (const QString& n : lists[i]) characters[i] += n.size();
        }
        counted = true;
    }
    // A full list stays full, so the names keep their building order across the lists.
    while (open < 2 && !takes(open, name)) ++open;
    QStringList* target = &lists[open];
    characters[open] += name.size();
    if (target->first().isEmpty())
        target->first() = name;
    else
        target->append(name);
}

bool LocationNameLists::fitWriteBack() const
{
    // Measured without joining: the names and a comma between each two.
    for (const QStringList& l : lists) {
        qsizetype length = l.size() - 1;
        for (const QString& name : l) length += name.size();
        if (length >= MaxJoinedLength) return false;
    }
    return true;
}
