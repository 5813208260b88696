#pragma once

#include <QString>

// A file name built from outside values (server, database, login, user code) made safe to
// join to a folder: path separators, control characters and the characters Windows refuses
// in names become "_", and "." or ".." alone become underscores, so the result never
// leaves its folder.
QString SafeFileName(const QString& name);
