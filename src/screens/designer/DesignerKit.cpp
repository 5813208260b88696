#include "screens/designer/DesignerKit.h"

#include "platform/Failure.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>

namespace DesignerKit {

namespace {

class LeaveValidator : public QObject {
public:
    LeaveValidator(QLineEdit* box, std::function<void(bool&)> validate) : QObject(box), validate(std::move(validate))
    {
        box->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            bool cancel = false;
            validate(cancel);
            if (cancel) {
                auto* box = static_cast<QWidget*>(watched);
                QTimer::singleShot(0, box, [box] { box->setFocus(); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(bool&)> validate;
};

}

QLabel* label(QWidget* parent, const QString& caption, int left, int top, int width)
{
    auto* l = new QLabel(caption, parent);
    placeTwips(l, left, top, width, 255);
    return l;
}

QToolBar* textToolBar(QWidget* parent, const char* name)
{
    auto* bar = named(new QToolBar(parent), name);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return bar;
}

QAction* addKeyButton(QToolBar* bar, const QString& key, const QString& caption)
{
    QAction* button = bar->addAction(caption);
    button->setObjectName(key);
    return button;
}

QAction* buttonOf(QToolBar* bar, const QString& key)
{
    for (QAction* action : bar->actions())
        if (action->objectName() == key) return action;
    throw Failure(35601, QStringLiteral("Element not found"), bar->objectName());
}

void validateOnLeave(QLineEdit* box, std::function<void(bool& Cancel)> validate)
{
    new LeaveValidator(box, std::move(validate));
}

void info(const QString& text)
{
    MsgBox(text, MsgBoxStyle::Information, QStringLiteral("Komunikat"));
}

}
