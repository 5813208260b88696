#pragma once

#include <QString>

// How the suite sizes locations: the size code of location j on a shelf of count locations
// (one wide "LC", two "LA" and "LB", three "LA"), the capacity of each size, and the label a
// row's stands carry ("A" to "F", otherwise the row's number).
namespace LocationSizes {

QString sizeCode(int count, int location);
int capacity(const QString& sizeCode);
QString rowLabel(int rank);

}
