#include "map/LocationItemList.h"

#include "data/DataServiceBase.h"
#include "map/SmallImages.h"
#include "widgets/ListView.h"
#include "widgets/modListBox.h"

ItemRowPictures viewItemRowPictures()
{
    return {42, 40, SmallImage};
}

void fillLocationItemList(ListView& list, DataServiceBase* service, const std::function<QString(int)>& listText,
                          qint16 rowNumberWidth, const ItemRowPictures& pictures)
{
    if (service) service->EcexProcedure(listText(0));
    modListBox::FilleListView(list, listText(1), QString(), true, true, true, true, rowNumberWidth);
    list.setSortKey(0);
    list.setSortOrder(ListView::Ascending);
    list.setSorted(true);
    const int typeColumn = list.columnHeaderCount() - 2;
    for (int r = 0; r < list.rowCount(); ++r) {
        ListRow* row = list.row(r);
        const QString type = row->text(typeColumn);
        const int picture = type == QLatin1String("A") ? pictures.typeA : type == QLatin1String("B") ? pictures.typeB : 0;
        list.setRowPicture(row, picture, picture > 0 && pictures.image ? pictures.image(picture) : QIcon());
    }
}
