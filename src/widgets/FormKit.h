#pragma once

#include <QString>
#include <initializer_list>

class QGroupBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QWidget;

// The controls of the window designs: placed in twips and named by their control name, by
// which handlers, tests and the label templates find them.
namespace FormKit {

// One line of text in the designs (twips).
constexpr int LineHeight = 255;

// A place in twips; one line high unless told.
struct Place {
    int left;
    int top;
    int width;
    int height = LineHeight;
};

// A caption; it needs a name only when something reads it.
QLabel* label(QWidget* parent, const QString& caption, Place twips, const QString& name = QString());

// An empty label the screen writes its values into.
QLabel* valueLabel(QWidget* parent, const QString& name, Place twips);

// Whether a group box paints its own background: one that lies over the map or over another
// panel must, or what is under it shows through.
enum class Backdrop { Parent, Own };

QGroupBox* groupBox(QWidget* parent, const QString& name, Place twips, Backdrop backdrop = Backdrop::Parent,
                    const QString& caption = QString());

// A toolbar button under its key; one without a key is a separator.
struct KeyButton {
    QString key;
    QString caption;
};

// A toolbar of text buttons addressed by their keys.
QToolBar* keyedToolBar(QWidget* parent, const QString& name, Place twips, std::initializer_list<KeyButton> buttons);

// A text box nobody sees, holding a value the handlers pass on.
QLineEdit* hiddenBox(QWidget* parent, const QString& name);

}
