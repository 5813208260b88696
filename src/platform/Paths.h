#pragma once

#include <QString>
#include <memory>

class QSettings;

// The install folder: $ORLAVIK_HOME when set, else /opt/orlavik.
// Paths under it are joined with "/".
QString InstallDir();

// The per-user private folder (mode 0700) under the user's cache location, for the program's
// temporary files. Made when missing; a failure to make it is a Failure (75).
// Returned without a trailing "/".
QString PrivateTempFolder();

// The per-user settings store: IniFormat, user scope, organisation "Orlavik",
// application "Zelvarina".
std::unique_ptr<QSettings> UserSettings();
