#include "map/LocationItemList.h"

#include "data/DataServiceBase.h"
#include "data/modListBox.h"
#include "map/SmallImages.h"
#include "platform/ListView.h"

void fillLocationItemList(ListView& list, DataServiceBase* service, const std::function<QString(int)>& listText)
{
    if (service) service->EcexProcedure(listText(0));
    modListBox::FilleListView(list, listText(1), QString(), true, true, true, true, 700);
    list.setSortKey(0);
    list.setSortOrder(ListView::Ascending);
    list.setSorted(true);
    const int typeColumn = list.columnHeaderCount() - 2;
    for (int r = 0; r < list.rowCount(); ++r) {
        ListRow* row = list.row(r);
        const QString type = row->text(typeColumn);
        list.setRowIcon(row, type == QLatin1String("A")   ? SmallImage(42)
                             : type == QLatin1String("B") ? SmallImage(40)
                                                          : QIcon());
    }
}
