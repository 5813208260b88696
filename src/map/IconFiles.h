#pragma once

#include <QString>

// Where the map finds an icon file of its folder.
namespace IconFiles {

// The path of the named icon in the folder. The name is a plain file name: one holding a path
// separator or ".." fails as a missing file (53). The exact name is taken when it exists,
// otherwise a file whose name differs only in letter case (names were stored on a
// case-insensitive file system); failing both, the exact path, whose loading then fails.
QString path(const QString& folder, const QString& name);

}
