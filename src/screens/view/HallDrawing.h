#pragma once

class QGraphicsScene;

// The fixed drawing of the hall under the warehouse view's map: the walls with their two
// openings, the entrance labels and pictures, and the row letters. Drawn once, behind the map.
void drawHall(QGraphicsScene& scene);
