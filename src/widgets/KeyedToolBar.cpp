#include "widgets/KeyedToolBar.h"

#include "platform/Failure.h"

#include <QAction>
#include <QToolBar>

QToolBar* textToolBar(QWidget* parent, const QString& name)
{
    auto* bar = new QToolBar(parent);
    bar->setObjectName(name);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return bar;
}

QAction* addKeyButton(QToolBar* bar, const QString& key, const QString& caption)
{
    QAction* button = bar->addAction(caption);
    button->setObjectName(key);
    return button;
}

QAction* insertKeyButton(QToolBar* bar, QAction* before, const QString& key, const QString& caption)
{
    auto* button = new QAction(caption, bar);
    button->setObjectName(key);
    bar->insertAction(before, button);
    return button;
}

QAction* findButton(const QToolBar* bar, const QString& key)
{
    for (QAction* action : bar->actions())
        if (action->objectName() == key) return action;
    return nullptr;
}

QAction* buttonOf(const QToolBar* bar, const QString& key)
{
    if (QAction* button = findButton(bar, key)) return button;
    throw Failure(35601, QStringLiteral("Element not found"), bar->objectName());
}
