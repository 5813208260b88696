// The designer's second map builder, kept for callers that register each location while it is
// drawn and ask for each location's icon on its own. No screen calls it; it draws what WathStore
// and ChangeIconLocation draw.

#include "screens/designer/frmMagCreate.h"

#include "map/MapNames.h"
#include "services/clsMagCreate.h"
#include "widgets/ErrorBoxes.h"
#include "widgets/PictureArray.h"

namespace {
const QString FormName = QStringLiteral("frmMagCreate");
}

void frmMagCreate::WathStoreOld(bool SaveNames, bool& built)
{
    built = false;
    bool drawn = false;
    const bool ranToEnd = trapped(FormName, QStringLiteral("WathStoreOld"), [&] {
        map.forEachStoredStand([&](qint16 rank, qint16 stand, qint32 left, qint32 top, qint16 shelfCount,
                                   const QString& icon, const WarehouseMap::ShelfCounts& counts) {
            bool standDrawn = false;
            map.GenerateBookstandOld(*imgBookStand, *imglocation, *lnnFrameBookStand, rank, stand, left, top,
                                     mapHost.layout, shelfCount, icon, counts, SaveNames, createService.get(),
                                     standDrawn);
            if (standDrawn) drawn = true;
        });
    });
    built = ranToEnd && drawn;
}

void frmMagCreate::ChangeIconLocationOld(PictureArray& pictures)
{
    trapped(FormName, QStringLiteral("ChangeIconLocationOld"), [&] {
        for (int i = 1; i < pictures.Count(); ++i) {
            if (!pictures.isLoaded(i)) continue;
            const QString tag = pictures[i].Tag();
            QString icon = createService->GetIconLoactionName(tag);
            if (icon.isEmpty()) {
                const QString sizeCode = tag.section(QLatin1Char('_'), 4, 4);
                if (sizeCode == QLatin1String("LA") || sizeCode == QLatin1String("LB") || sizeCode == QLatin1String("LC"))
                    icon = MapNames::errorIcon(sizeCode);
            }
            pictures[i].setPicture(map.iconPath(icon));
        }
    });
}
