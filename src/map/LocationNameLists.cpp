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
    qsizetype length = l.size() - 1;  // the commas
    for (const QString& n : l) length += n.size();
    return length + 1 + name.size() < MaxJoinedLength;
}

void LocationNameLists::append(const QString& name)
{
    // A full list stays full, so the names keep their building order across the lists.
    while (open < 2 && !takes(open, name)) ++open;
    QStringList* target = &lists[open];
    if (target->first().isEmpty())
        target->first() = name;
    else
        target->append(name);
}

bool LocationNameLists::fitWriteBack() const
{
    for (int i = 0; i < 3; ++i)
        if (joined(i).size() >= MaxJoinedLength) return false;
    return true;
}
