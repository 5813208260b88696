#include "widgets/BusyPointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>

static void initWidgetsResources() { Q_INIT_RESOURCE(widgets); }

namespace {

const QCursor& busyCursor()
{
    static const QCursor cursor = [] {
        initWidgetsResources();
        const QPixmap picture(QStringLiteral(":/widgets/busy.png"));
        return picture.isNull() ? QCursor(Qt::WaitCursor) : QCursor(picture, 15, 15);
    }();
    return cursor;
}

void clearOverrides()
{
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}

void SetMouseIcon(bool on)
{
    if (!on) {
        clearOverrides();
        return;
    }
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(busyCursor());
    else
        QGuiApplication::setOverrideCursor(busyCursor());
}

void SetMousePointer(bool on)
{
    SetMouseIcon(on);
}

PointerKind currentPointerKind()
{
    return QGuiApplication::overrideCursor() ? PointerKind::Custom : PointerKind::Default;
}

void setPointerKind(PointerKind kind)
{
    SetMouseIcon(kind == PointerKind::Custom);
}
