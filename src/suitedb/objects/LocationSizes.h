#pragma once

#include <QString>

// How the suite sizes locations: the size code of location j on a shelf of count locations
// (one wide "LC", two "LA" and "LB", three "LA"), and the capacity of each size.
namespace LocationSizes {

QString sizeCode(int count, int location);
int capacity(const QString& sizeCode);

}
