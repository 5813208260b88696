#include "widgets/ProgramLook.h"

#include "widgets/StandardIcons.h"

#include <QApplication>
#include <qdrawutil.h>
#include <QFontInfo>
#include <QGroupBox>
#include <QStyleOption>
#include <QIconEngine>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

#include <functional>
#include <optional>

namespace {

// An icon made when it is first drawn or measured: the style's own icon, loaded from its files
// only then. A window's menu bar and toolbars ask for their overflow arrows when they are made,
// and such an arrow shows only on a window too narrow for its bar.
class IconOnFirstUse : public QIconEngine {
public:
    explicit IconOnFirstUse(std::function<QIcon()> make) : make(std::move(make)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QIconEngine* clone() const override { return new IconOnFirstUse(*this); }

private:
    const QIcon& icon()
    {
        if (!made) made = make();
        return *made;
    }

    std::function<QIcon()> make;
    std::optional<QIcon> made;
};

// Fusion, with toolbars as thin as the windows' layout expects (no margin around the buttons
// and a one-pixel frame); the pictures the windows show of it read as PNG (StandardIcons).
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_ToolBarItemMargin) return 0;
        if (metric == PM_ToolBarFrameWidth) return 1;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_FrameGroupBox && drawGroupBoxFrame(option, painter, widget)) return;
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override
    {
        if (const QIcon read = StandardIcons::icon(icon, *baseStyle()); !read.isNull()) return read;
        if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        // The base style draws these from its files alone, whatever the option and widget.
        return QIcon(new IconOnFirstUse([this, icon] { return QProxyStyle::standardIcon(icon, nullptr, nullptr); }));
    }

private:
    // Fusion's group box frame, as Fusion draws it from its picture.
    bool drawGroupBoxFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const
    {
        static const QPixmap frame = StandardIcons::png(StandardIcons::CommonImages + QStringLiteral("fusion_groupbox.png"));
        if (frame.isNull()) return false;
        constexpr int TopMargin = 3;
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        const int top = box && !box->isCheckable() && box->title().isEmpty()
            ? TopMargin
            : qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height()) + TopMargin;
        qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0), QMargins(6, 6, 6, 6), frame);
        return true;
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
