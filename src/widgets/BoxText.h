#pragma once

#include <QString>

class QLineEdit;

// A text box's limit limits typing only, as a Windows text box's does. QLineEdit::setText cuts
// a text to maxLength, so every text the program or the database puts into a box goes in
// through setBoxText and shows whole; typing never makes a text longer than the limit, or than
// a longer text already is.
namespace BoxText {

// The most characters typing may bring the box to; set it before the box's text.
void setTypingLimit(QLineEdit* box, int limit);

// Shows text whole, whatever the box's typing limit.
void setBoxText(QLineEdit* box, const QString& text);

}
