#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The program's small files (connection file, INI profiles, language files) are read only when
// they are regular files of a sane size: a FIFO, a device, a folder or a huge file in their
// place is not read, so nothing blocks or fills the memory on them.
namespace RegularFile {

// Far above any of the program's files.
constexpr qint64 DefaultLimit = 1024 * 1024;

// Why a file was not read.
enum class Refusal { None, Missing, NoAccess, NotRegular, TooLarge };

// The whole file, or nothing (with the reason in *why) when it is missing, not readable, not
// a regular file (links are followed) or larger than limit bytes. Never blocks on the path.
std::optional<QByteArray> read(const QString& path, qint64 limit = DefaultLimit, Refusal* why = nullptr);

// The refusal in words ("Not a regular file").
QString reason(Refusal why);

}
