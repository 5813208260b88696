#include "widgets/FormKit.h"

#include "widgets/KeyedToolBar.h"
#include "widgets/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace FormKit {

namespace {

template <class W>
W* placed(W* widget, const QString& name, Place twips)
{
    if (!name.isEmpty()) widget->setObjectName(name);
    placeTwips(widget, twips.left, twips.top, twips.width, twips.height);
    return widget;
}

}

QLabel* label(QWidget* parent, const QString& caption, Place twips, const QString& name)
{
    return placed(new QLabel(caption, parent), name, twips);
}

QLabel* valueLabel(QWidget* parent, const QString& name, Place twips)
{
    return placed(new QLabel(parent), name, twips);
}

QGroupBox* groupBox(QWidget* parent, const QString& name, Place twips, Backdrop backdrop, const QString& caption)
{
    auto* box = placed(new QGroupBox(caption, parent), name, twips);
    box->setAutoFillBackground(backdrop == Backdrop::Own);
    return box;
}

QToolBar* keyedToolBar(QWidget* parent, const QString& name, Place twips, std::initializer_list<KeyButton> buttons)
{
    QToolBar* bar = textToolBar(parent, name);
    for (const KeyButton& button : buttons) {
        if (button.key.isEmpty()) bar->addSeparator();
        else addKeyButton(bar, button.key, button.caption);
    }
    return placed(bar, name, twips);
}

QLineEdit* hiddenBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->hide();
    return box;
}

}
