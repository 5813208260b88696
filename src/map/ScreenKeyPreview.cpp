#include "map/ScreenKeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QWidget>

ScreenKeyPreview::ScreenKeyPreview(QWidget* screen, Handler handler, Claim claims)
    : QObject(screen), screen(screen), handler(std::move(handler)), claims(std::move(claims))
{
    qApp->installEventFilter(this);
}

ScreenKeyPreview::~ScreenKeyPreview()
{
    if (qApp) qApp->removeEventFilter(this);
}

int ScreenKeyPreview::shiftState(Qt::KeyboardModifiers modifiers)
{
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift += 1;
    if (modifiers & Qt::ControlModifier) shift += 2;
    if (modifiers & Qt::AltModifier) shift += 4;
    return shift;
}

int ScreenKeyPreview::keyCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    default: return qtKey;  // letters and digits share their codes
    }
}

bool ScreenKeyPreview::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    const bool shortcutOverride = event->type() == QEvent::ShortcutOverride;
    if ((!press && !shortcutOverride) || !screen || !watched->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(watched);
    // A key travels from the focus widget up to its parents; the screen sees it once, at the start.
    QWidget* focus = QApplication::focusWidget();
    if (focus ? target != focus : !target->isWindow()) return false;
    QWidget* area = screen;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(screen->parentWidget())) area = frame;
    if (target != area && !area->isAncestorOf(target)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = keyCode(key->key());
    const int shift = shiftState(key->modifiers());
    if (shortcutOverride) {
        // Accepted here, the key is no shortcut: it comes to the screen as a key press.
        if (!claims || !claims(code, shift)) return false;
        event->accept();
        return true;
    }
    handler(code, shift);
    return false;
}
