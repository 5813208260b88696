#pragma once

#include <QByteArray>
#include <QString>

// Writes a whole file through a temporary file renamed over the old one, so a failed write
// leaves the old file as it was. ownerOnly gives the file mode 0600 before any byte is
// written. Returns false with the reason in *error.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, bool ownerOnly,
                         QString* error = nullptr);
