#include "widgets/FittedToolBar.h"

#include <QEvent>
#include <QToolBar>

namespace {

class Fitter : public QObject {
public:
    Fitter(QToolBar* bar, FittedToolBar::Anchor anchor) : QObject(bar), bar(bar), anchor(anchor)
    {
        setObjectName(QLatin1String(Name));
    }

    static constexpr const char* Name = "toolBarFitter";

    void refit()
    {
        const QSize need = bar->sizeHint();
        QRect place = bar->geometry();
        const bool across = bar->orientation() == Qt::Horizontal;
        const int width = across ? need.width() : qMax(place.width(), need.width());
        const int height = across ? qMax(place.height(), need.height()) : need.height();
        if (anchor == FittedToolBar::Anchor::Right) place.setLeft(place.right() + 1 - width);
        place.setWidth(width);
        place.setHeight(height);
        if (place != bar->geometry()) bar->setGeometry(place);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A button's new size reaches the toolbar as a layout request; fitting before the
        // toolbar lays itself out leaves every button room.
        if (watched == bar && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
            refit();
        return QObject::eventFilter(watched, event);
    }

private:
    QToolBar* bar;
    FittedToolBar::Anchor anchor;
};

}

namespace FittedToolBar {

void fit(QToolBar* bar, Anchor anchor)
{
    if (bar->findChild<QObject*>(QLatin1String(Fitter::Name), Qt::FindDirectChildrenOnly)) return;
    auto* fitter = new Fitter(bar, anchor);
    bar->installEventFilter(fitter);
    fitter->refit();
}

void fitAll(QWidget* window)
{
    for (QToolBar* bar : window->findChildren<QToolBar*>())
        fit(bar);
}

}
