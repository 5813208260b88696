#pragma once

#include <QIcon>

// The screens' small image list (imgSmall): the pictures the lists use by their numbers
// (39 the column-header marker, 40 and 42 the item-list row types). Other numbers give an
// empty icon.
QIcon SmallImage(int index);
