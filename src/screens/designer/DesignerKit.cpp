#include "screens/designer/DesignerKit.h"

#include "platform/Failure.h"
#include "widgets/MsgBox.h"

#include <QEvent>
#include <QLineEdit>
#include <QTimer>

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

void validateOnLeave(QLineEdit* box, std::function<void(bool& Cancel)> validate)
{
    new LeaveValidator(box, std::move(validate));
}

void info(const QString& text)
{
    MsgBox(text, MsgBoxStyle::Information, QStringLiteral("Komunikat"));
}

}
