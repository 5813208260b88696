#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// Pictures decoded from files: a file is decoded again only when its stamp changed
// (FileStamp), so redrawing a map does not read the icons again. Inside a FileCheckPass each
// file is checked once. What is kept is bounded by a budget of bytes; the pictures used least
// recently go first (whoever still shows one keeps it).
namespace PictureCache {

// Far above what an icon set takes (a demo map: under 1 MB).
constexpr qint64 BudgetBytes = 32 * 1024 * 1024;

// The picture of the file. A picture larger than largest (pixels) in either direction is
// decoded scaled down to fit into it, keeping its aspect ratio; a smaller one, or any with no
// largest given, as it is. Fails with 53 "File not found" when there is no such file and with
// 481 "Invalid picture" when it cannot be decoded.
QPixmap load(const QString& path, QSize largest = QSize());

// How many files were decoded since the start (the benchmark and tests watch it).
int decodeCount();
// The bytes of the pictures kept now.
qint64 keptBytes();

// Forgets every picture.
void clear();

}
