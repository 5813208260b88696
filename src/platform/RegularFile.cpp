#include "platform/RegularFile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

std::optional<QByteArray> read(const QString& path, qint64 limit, Refusal* why)
{
    auto refuse = [why](Refusal reason) -> std::optional<QByteArray> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (why) *why = Refusal::None;
    if (path.isEmpty()) return refuse(Refusal::Missing);
    // O_NONBLOCK: opening a FIFO that has no writer would wait for one.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(errno == ENOENT || errno == ENOTDIR ? Refusal::Missing : Refusal::NoAccess);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(Refusal::NotRegular);
    }
    if (st.st_size > limit) {
        ::close(fd);
        return refuse(Refusal::TooLarge);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(Refusal::NoAccess);
    }
    // One byte more than allowed tells a file that grew since fstat.
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) return refuse(Refusal::NoAccess);
    if (bytes.size() > limit) return refuse(Refusal::TooLarge);
    return bytes;
}

QString reason(Refusal why)
{
    switch (why) {
    case Refusal::None: return {};
    case Refusal::Missing: return QStringLiteral("No such file or directory");
    case Refusal::NoAccess: return QStringLiteral("Permission denied");
    case Refusal::NotRegular: return QStringLiteral("Not a regular file");
    case Refusal::TooLarge: return QStringLiteral("File too large");
    }
    return {};
}

}
