#pragma once

#include <QHash>
#include <QPixmap>
#include <QSize>
#include <QString>

class PictureArray;

// The icons a map pass puts on many pictures of one array (a placeholder, a location's stored
// icon): each name is found in the icon folder (IconFiles::path) and loaded for the array
// (PictureArray::picture) once a pass, not once a picture. Inside one pass both give the same
// again for the same folder and fitted size, so what it hands out is what they would give; a
// new pass, folder or fitted size starts afresh. A failure is not kept: the next ask fails again.
class PassIcons {
public:
    struct Icon {
        QString path;
        QPixmap picture;
    };
    // Valid until the next ask.
    const Icon& icon(const QString& folder, const QString& name, const PictureArray& array);

private:
    quint64 pass = 0;
    QString folder;
    QSize largest;
    const PictureArray* array = nullptr;
    QHash<QString, Icon> kept;
    QString lastName;
    const Icon* lastIcon = nullptr;
};
