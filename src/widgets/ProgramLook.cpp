#include "widgets/ProgramLook.h"

#include <QApplication>
#include <QFontInfo>
#include <QProxyStyle>
#include <QStyleFactory>

namespace {

// Fusion, with toolbars as thin as the windows' layout expects: no margin around the buttons
// and a one-pixel frame.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_ToolBarItemMargin) return 0;
        if (metric == PM_ToolBarFrameWidth) return 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

}

namespace ProgramLook {

QFont font()
{
    QFont f(QString::fromLatin1(FontFamily));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(FontPixelSize);
    return f;
}

bool fontInstalled()
{
    return QFontInfo(font()).family().compare(QLatin1String(FontFamily), Qt::CaseInsensitive) == 0;
}

bool apply()
{
    QApplication::setStyle(new ProgramStyle);
    QApplication::setFont(font());
    return fontInstalled();
}

}
