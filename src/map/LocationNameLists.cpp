#include "map/LocationNameLists.h"

LocationNameLists::LocationNameLists()
{
    for (QStringList& l : lists) l = QStringList{QString()};
}

void LocationNameLists::append(const QString& name)
{
    QStringList* target = &lists[2];
    for (int i = 0; i < 2; ++i) {
        if (lists[i].size() < NamesPerList) {
            target = &lists[i];
            break;
        }
    }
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
