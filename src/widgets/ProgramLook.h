#pragma once

#include <QFont>

// The program's font and style, set once for the application. The windows' stored widths and
// heights (twips, at 15 to the pixel) were laid out for a Windows UI font of Arial's metrics at
// 8 points, 11 pixels, which Liberation Sans has, and for toolbars whose 20-pixel buttons fill
// a 330-twip bar.
namespace ProgramLook {

inline constexpr const char* FontFamily = "Liberation Sans";
inline constexpr int FontPixelSize = 11;

QFont font();
// True when the font found for the family is that family itself, not a substitute.
bool fontInstalled();
// Sets the font and the style for every widget. False (both set all the same) when the font's
// family is missing, so a caller can say so.
bool apply();

}
