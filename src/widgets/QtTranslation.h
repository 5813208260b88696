#pragma once

#include <QString>

// Qt's own texts (the buttons of message boxes, the standard dialogs) in Polish, as the rest of
// the program speaks. False when the translation file is not there: Qt's English texts stay and
// the program runs on.
bool LoadQtPolishTranslation();
bool LoadQtPolishTranslation(const QString& folder);
