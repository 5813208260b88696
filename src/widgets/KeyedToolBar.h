#pragma once

#include <QString>

class QAction;
class QToolBar;
class QWidget;

// Toolbars whose buttons are addressed by their keys, as the handlers name them: a
// button's key is its object name ("key_ReBulid").

// A toolbar of text buttons under its control name.
QToolBar* textToolBar(QWidget* parent, const QString& name);

// Adds a text button under its key.
QAction* addKeyButton(QToolBar* bar, const QString& key, const QString& caption);

// Puts a text button under its key before the given button.
QAction* insertKeyButton(QToolBar* bar, QAction* before, const QString& key, const QString& caption);

// The button of the key, or none.
QAction* findButton(const QToolBar* bar, const QString& key);

// The button of the key; a key the toolbar lacks fails as the toolbar's button list does.
QAction* buttonOf(const QToolBar* bar, const QString& key);
