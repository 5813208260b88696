#include "widgets/StandardIcons.h"

#include <QImageReader>
#include <QStringList>

namespace {

// The files of an icon, one a size, beside the pictures it starts with; a null icon when one
// cannot be read.
QIcon pngIcon(const QStringList& paths, QIcon icon = QIcon())
{
    for (const QString& path : paths) {
        const QPixmap picture = StandardIcons::png(path);
        if (picture.isNull()) return {};
        icon.addPixmap(picture);
    }
    return icon;
}

}

namespace StandardIcons {

QPixmap png(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

QIcon icon(QStyle::StandardPixmap icon, const QStyle& base)
{
    const auto sizes = [](const QString& name, std::initializer_list<const char*> sizes) {
        QStringList paths;
        for (const char* size : sizes) paths.append(CommonImages + name.arg(QLatin1String(size)));
        return paths;
    };
    switch (icon) {
    case QStyle::SP_TitleBarMenuButton: {
        // A drawn picture of the base style's and Qt's logo.
        static const QIcon menu = pngIcon({QStringLiteral(":/qt-project.org/qmessagebox/images/qtlogo-64.png")},
                                          QIcon(base.standardPixmap(icon, nullptr, nullptr)));
        return menu;
    }
    case QStyle::SP_TitleBarMaxButton: {
        static const QIcon max = pngIcon(sizes(QStringLiteral("titlebar-max-%1.png"), {"16", "32", "48"}));
        return max;
    }
    case QStyle::SP_FileDialogContentsView: {
        static const QIcon contents = pngIcon(sizes(QStringLiteral("filecontents-%1.png"), {"16", "32", "128"}));
        return contents;
    }
    default:
        return {};
    }
}

}
