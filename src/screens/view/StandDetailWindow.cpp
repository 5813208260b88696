#include "screens/view/StandDetailWindow.h"

#include "map/MapScreenOptions.h"
#include "screens/view/DetailPlacement.h"
#include "screens/view/frmMagWatchDetal.h"
#include "widgets/MsgBox.h"

void showStandDetailWindow(const StandDetailRequest& request)
{
    frmMagWatchDetal& detail = frmMagWatchDetal::instance();
    if (request.countsFound) {
        detail.setShelfCount(request.shelfCount);
        detail.setLocationCount(request.locationCount);
    }
    const QPoint at = DetailPlacement::fromStand(request.topStand, request.leftStand, request.pictureTop,
                                                 request.pictureLeft, request.mapOffset);
    detail.setTopStand(at.y());
    detail.setLeftStand(at.x());
    detail.setRank(request.rank);
    detail.setStand(request.stand);
    ShowModal(&detail);
}
