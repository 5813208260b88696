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
    const QList<ConnectionCall> calls = locationItemCalls(listText);
    if (service) service->EcexProcedure(calls[0].text);
    modListBox::FilleListView(list, calls[1].text, QString(), true, true, true, true, rowNumberWidth);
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

QList<ConnectionCall> locationItemCalls(const std::function<QString(int)>& listText)
{
    return {ConnectionCall::query(listText(0)), ConnectionCall::query(listText(1))};
}
