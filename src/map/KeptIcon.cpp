#include "map/KeptIcon.h"

#include "map/IconFiles.h"
#include "widgets/PictureArray.h"

bool KeptIcon::holds(const QString& iconFolder, const PictureArray& array)
{
    if (file.isNull() || folder != iconFolder || largest != array.largestPicture()) return false;
    const quint64 pass = FileCheckPass::current();
    if (pass != 0 && checkedIn == pass) return true;
    // A file found under another letter case is looked for again: a file with the exact name
    // may have come.
    if (!exact || !(FileStamp::of(file) == stamp)) return false;
    checkedIn = pass;
    return true;
}

void KeptIcon::make(const QString& iconFolder, const QString& name, const PictureArray& array)
{
    file.clear();
    loaded = QPixmap();
    QString path = IconFiles::path(iconFolder, name);
    loaded = array.picture(path);
    const quint64 pass = FileCheckPass::current();
    // Inside a pass the stamp is the one the picture was loaded under.
    stamp = FileStamp::of(path);
    exact = pass != 0 && stamp.isFile && path.size() == iconFolder.size() + 1 + name.size()
        && path.startsWith(iconFolder) && path.endsWith(name);
    folder = iconFolder;
    largest = array.largestPicture();
    checkedIn = pass;
    file = std::move(path);
}
