#pragma once

#include <QImage>
#include <QString>

// The demo's icon pictures, drawn pixel by pixel so they stay sharp at their small sizes:
// a location is a bin on a shelf, a stand the foot of a steel rack with its label.
namespace DemoIconArt {

// Pixel sizes: a location slot of the layout (LA 195, LB 405, LC 600 twips wide, 165 high)
// and a stand picture (615 by 270 twips).
QSize locationSize(const QString& sizeCode);
QSize standSize();

// A bin filled to the percentage, green when empty turning red when full.
QImage fillBin(const QString& sizeCode, int percent);
// A location's own icon by what it stores: "Metal", "Opak", "Gran", "Prof", "Pal", "Multi",
// "Pusta" (empty); anything else a plain grey bin.
QImage storedBin(const QString& sizeCode, const QString& kind);
// The placeholder a location shows while the map is being built.
QImage placeholderBin(const QString& sizeCode);
// No icon stored: a bin crossed out in red.
QImage errorBin(const QString& sizeCode);
// Several materials: a bin of coloured stripes.
QImage severalBin(const QString& sizeCode);

// A stand's foot with its label ("A-01"); an empty label for the default stand icon.
QImage stand(const QString& label);
// A stand holding none of the searched material: the same, greyed out.
QImage standMarker(const QString& label);

}
