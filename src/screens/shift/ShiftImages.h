#pragma once

#include <QIcon>

// The shifting screen's own small image list (imgSmall), by the numbers its lists and
// toolbar use: 1 funnel, 2 thumb up, 11 green arrow bent back, 14 red burst, 16 warning
// triangle, 37 list with a green arrow, 40 list with a red entry, 41 index card, 42 stack of
// cards, 43 black triangle down. Other numbers give an empty icon.
QIcon ShiftSmallImage(int index);
