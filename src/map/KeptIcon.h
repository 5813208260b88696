#pragma once

#include "platform/FileStamp.h"

#include <QPixmap>
#include <QSize>
#include <QString>

class PictureArray;

// An icon the map shows on many pictures or again at every pass (a fill icon, a stand's
// marker): its file found in the icon folder (IconFiles::path) and its picture loaded for a
// picture array once, then kept from pass to pass while the folder, the array's largest picture
// and the file's stamp stay the same and the file has its exact name. What it hands out is what
// resolving and loading it again would give.
class KeptIcon {
public:
    // Whether what was made last still holds for the folder and the array (checked once a pass).
    bool holds(const QString& folder, const PictureArray& array);
    // Finds and loads the named icon; a failure (as IconFiles::path and PictureArray::picture
    // fail) leaves nothing kept.
    void make(const QString& folder, const QString& name, const PictureArray& array);

    const QString& path() const { return file; }
    const QPixmap& picture() const { return loaded; }

private:
    QString folder;
    QString file;
    QPixmap loaded;
    QSize largest;
    FileStamp stamp;
    bool exact = false;       // the file carries the exact name asked for
    quint64 checkedIn = 0;    // the pass that last found it holding
};
