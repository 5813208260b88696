#include "map/LocationNameLists.h"

#include <algorithm>

bool LocationNameLists::takes(int i, qsizetype length) const
{
    const List& l = lists[i];
    if (l.isEmpty()) return length < MaxJoinedLength;
    if (l.elements >= NamesPerList) return false;
    return l.length + 1 + length < MaxJoinedLength;
}

LocationNameLists::List& LocationNameLists::take(qsizetype length, bool& first)
{
    while (open < 2 && !takes(open, length)) ++open;
    List& target = lists[open];
    first = target.isEmpty();
    if (first) {
        target.length = length;
    } else {
        target.length += 1 + length;
        ++target.elements;
    }
    return target;
}

void LocationNameLists::append(QStringView name)
{
    bool first = false;
    List& target = take(name.size(), first);
    // A text after tags goes after their names.
    for (const PictureTag& tag : std::exchange(target.tags, {})) {
        if (!target.text.isEmpty()) target.text.append(QLatin1Char(','));
        tag.appendText(target.text);
    }
    if (!first) target.text.append(QLatin1Char(','));
    target.text.append(name);
}

void LocationNameLists::append(const PictureTag& name)
{
    bool first = false;
    take(name.textLength(), first).tags.push_back(name);
}

QString LocationNameLists::joined(int i) const
{
    const List& l = lists.at(i);
    QString text = l.text;
    text.reserve(l.length);
    for (const PictureTag& tag : l.tags) {
        if (!text.isEmpty()) text.append(QLatin1Char(','));
        tag.appendText(text);
    }
    return text;
}

int LocationNameLists::names(int i) const
{
    return lists.at(i).isEmpty() ? 0 : lists.at(i).elements;
}

void LocationNameLists::set(int i, const QString& joined, int names)
{
    lists.at(i) = List{joined, {}, joined.size(), std::max(names, 1)};
}

bool LocationNameLists::fitWriteBack() const
{
    for (const List& l : lists)
        if (l.length >= MaxJoinedLength) return false;
    return true;
}
