#pragma once

#include <QPixmap>
#include <QString>

// Pictures decoded from files, kept for the whole run: a file is decoded again only when its
// stamp changed (FileStamp), so redrawing a map does not read the icons again. Inside a
// FileCheckPass each file is checked once.
namespace PictureCache {

// The picture of the file. Fails with 53 "File not found" when there is no such file and
// with 481 "Invalid picture" when it cannot be decoded.
QPixmap load(const QString& path);

// How many files were decoded since the start (the benchmark and tests watch it).
int decodeCount();

// Forgets every picture.
void clear();

}
