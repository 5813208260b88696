#include "widgets/WindowLifecycle.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QWidget>

WindowLifecycle::WindowLifecycle(QWidget* window, UnloadOn unloadOn, std::function<void()> load,
                                 std::function<void()> unload)
    : QObject(window), unloadOn(unloadOn), load(std::move(load)), unload(std::move(unload))
{
    window->installEventFilter(this);
}

bool WindowLifecycle::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type ends = unloadOn == UnloadOn::Close ? QEvent::Close : QEvent::Hide;
    if (event->type() == QEvent::Show && !loaded) {
        loaded = true;
        load();
    } else if (event->type() == ends) {
        if (unload) unload();
        loaded = false;
    }
    return QObject::eventFilter(watched, event);
}

void WindowLifecycle::close(QWidget* window)
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->close();
    else
        window->close();
}
