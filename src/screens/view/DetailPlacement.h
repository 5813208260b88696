#pragma once

#include <QPoint>
#include <QString>

// Where the stand detail window opens, in screen twips: the caller's position rules and the
// window's own edge rules, with the pointer that shows towards the clicked stand.
namespace DetailPlacement {

// The window's size in twips (its client area; it has no title bar).
constexpr int WindowWidth = 8040;
constexpr int WindowHeight = 4155;

// The detail window's top-left corner as the map screens give it: the main window's position,
// the stand picture's position on the map, and the offset of the map's origin from the main
// window's corner (1300 down until the map shows), then 150 down and 50 right.
QPoint fromStand(qint32 topStand, qint32 leftStand, int pictureTop, int pictureLeft,
                 QPoint mapOffset = QPoint(0, 1300));

struct Result {
    qint32 top = 0;
    qint32 left = 0;
    QPoint pointer;      // the pointer picture's place in the window (twips)
    QString pointerIcon; // "k2.ico", or "k1.ico" when the window moved up
};

// The window's edge rules: unset positions (0) default from 4000 and 7000; a window past the
// right limit 14450 moves left unless it would start at 0 or further left; a window past the
// bottom limit 9800 moves up above the given position by a shift chosen by the shelf count.
Result place(qint32 topStand, qint32 leftStand, qint16 shelfCount,
             int width = WindowWidth, int height = WindowHeight);

}
