#pragma once

#include <QStringList>

class EmbeddedDatabase;

// What the stock procedures keep true whatever they are sent: every package in exactly one
// place, a location's quantity the sum of the packages lying there, an item's stock the sum of
// its packages in the warehouse (on locations and in the buffer), nothing negative or not a
// finite number, and no barcode used twice (a numbered barcode is carried only by the package
// received under it). The faults found, one line each; empty when everything holds.
QStringList warehouseFaults(EmbeddedDatabase& db);
