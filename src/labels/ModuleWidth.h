#pragma once

// The module widths the drawings allow: 1 or 2 units of the picture; anything else throws.
void checkModuleWidth(double moduleWidth);
