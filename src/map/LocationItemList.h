#pragma once

#include "data/Connection.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <functional>

class DataServiceBase;
class ListView;

// The row pictures of an item list: the image-list numbers of the two row types and the
// screen's image list.
struct ItemRowPictures {
    int typeA = 42;
    int typeB = 40;
    std::function<QIcon(int)> image;
};
// The view's and the stand detail window's pictures.
ItemRowPictures viewItemRowPictures();

// Fills a screen's list of the items on one location: the procedure prepares the user's rows
// (mode 0) on the screen's data service, then lists them (mode 1) numbered from the top in a
// column rowNumberWidth twips wide, sorted by that number, and marked by row type ("A" or "B",
// second to last column). listText gives the exec text for a mode.
void fillLocationItemList(ListView& list, DataServiceBase* service, const std::function<QString(int)>& listText,
                          qint16 rowNumberWidth = 700, const ItemRowPictures& pictures = viewItemRowPictures());
// The calls fillLocationItemList makes with a service, in order, for a caller that sends them
// ahead with its own right before.
QList<ConnectionCall> locationItemCalls(const std::function<QString(int)>& listText);
