#pragma once

#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

// What the designer window and its panels make their controls with.
namespace DesignerKit {

// The widget under its control name, by which tests and the label templates find it.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Runs validate when the focus leaves the box; a Cancel set there puts the focus back.
void validateOnLeave(QLineEdit* box, std::function<void(bool& Cancel)> validate);

// A notice titled "Komunikat" with the information icon.
void info(const QString& text);

}
