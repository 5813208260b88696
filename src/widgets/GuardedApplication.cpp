#include "widgets/GuardedApplication.h"

#include "widgets/ErrorBoxes.h"

#include <QEvent>
#include <QMetaEnum>
#include <QWidget>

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
