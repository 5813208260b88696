#include "widgets/GuardedApplication.h"

#include "data/UserAction.h"
#include "widgets/ErrorBoxes.h"

#include <QEvent>
#include <QMetaEnum>
#include <QScopeGuard>
#include <QWidget>
#include <optional>

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

static QString receiverName(QObject* receiver)
{
    QObject* named = receiver;
    if (auto* widget = qobject_cast<QWidget*>(receiver)) named = widget->window();
    if (!named) return QString();
    return named->objectName().isEmpty() ? QString::fromLatin1(named->metaObject()->className())
                                         : named->objectName();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    // An event the event loop hands out is an action, and so is one from outside the program
    // (the user's input, a timer's tick) handed out while another waits in a box or a dialog.
    static int depth = 0;
    std::optional<UserAction> action;
    if (depth == 0 || event->spontaneous() || event->type() == QEvent::Timer) action.emplace();
    ++depth;
    const auto out = qScopeGuard([] { --depth; });
    bool handled = false;
    const bool ran = trapWith(
        [&](const Failure& failure) {
            const char* type = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
            try {
                ScreenErrorBox(failure, receiverName(receiver),
                               type ? QString::fromLatin1(type) : QString::number(int(event->type())));
            } catch (...) {
                // The box itself failed: nothing more can be shown.
            }
        },
        [&] { handled = QApplication::notify(receiver, event); });
    return ran ? handled : true;
}
