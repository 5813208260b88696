#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The bytes of a regular file of at most `limit` bytes; nothing for anything else (a pipe, a
// device, a folder, a larger file), found without waiting on it. Templates and what they show
// are read this way.
std::optional<QByteArray> readLabelFile(const QString& path, qint64 limit);
