#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStyle>

// Pictures of Qt's own styles read as what they are. A style reads its pictures (a group box's
// frame, a child window's title-bar icon, the "contents view" icon) from PNG files without
// naming the format, and the first such read makes Qt's image reader ask every image-format
// plugin whether it reads PNG, loading all of them. Named, the built-in PNG reader alone reads
// them; the pictures are the style's own.
namespace StandardIcons {

// The picture file read as PNG; a null picture when it cannot be read.
QPixmap png(const QString& path);
// The standard icon the windows show that base reads from PNG files, made of the same pictures
// once for the run; a null icon for any other (base's own then serves).
QIcon icon(QStyle::StandardPixmap icon, const QStyle& base);

// Where Qt keeps its styles' pictures.
inline const QString CommonImages = QStringLiteral(":/qt-project.org/styles/commonstyle/images/");

}
