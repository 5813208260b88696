#pragma once

#include "services/MapLocationService.h"

// The map data service every map screen creates at load.
class clsMagWatch : public MapLocationService {
public:
    clsMagWatch() : MapLocationService(QStringLiteral("clsMagWatch")) {}
};
