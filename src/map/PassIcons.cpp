#include "map/PassIcons.h"

#include "map/IconFiles.h"
#include "platform/FileStamp.h"
#include "widgets/PictureArray.h"

const PassIcons::Icon& PassIcons::icon(const QString& iconFolder, const QString& name, const PictureArray& on)
{
    const quint64 now = FileCheckPass::current();
    // Outside a pass nothing is kept from one ask to the next.
    if (now == 0 || now != pass || iconFolder != folder || on.largestPicture() != largest || &on != array) {
        kept.clear();
        lastName.clear();
        lastIcon = nullptr;
        pass = now;
        folder = iconFolder;
        largest = on.largestPicture();
        array = &on;
    }
    // A pass shows the same name many times in a row.
    if (lastIcon && name == lastName) return *lastIcon;
    auto found = kept.find(name);
    if (found == kept.end()) {
        Icon made;
        made.path = IconFiles::path(iconFolder, name);
        made.picture = on.picture(made.path);
        found = kept.insert(name, std::move(made));
    }
    lastName = name;
    lastIcon = &found.value();
    return *lastIcon;
}
