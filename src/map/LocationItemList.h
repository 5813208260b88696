#pragma once

#include <QString>
#include <functional>

class DataServiceBase;
class ListView;

// Fills a screen's list of the items on one location: the procedure prepares the user's rows
// (mode 0) on the screen's data service, then lists them (mode 1) numbered from the top and
// marked by row type ("A" or "B", second to last column). listText gives the exec text for a mode.
void fillLocationItemList(ListView& list, DataServiceBase* service, const std::function<QString(int)>& listText);
