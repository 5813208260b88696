#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file through a temporary file renamed over the old one once every byte is on
// the disk, so a failed write (a full disk included) leaves the old file as it was. A path
// that holds something other than a regular file is not written. ownerOnly gives the file
// mode 0600 before any byte is written. Returns false with the system's reason in *error.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, bool ownerOnly,
                         QString* error = nullptr);
