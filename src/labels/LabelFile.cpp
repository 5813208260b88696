#include "labels/LabelFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::optional<QByteArray> readLabelFile(const QString& path, qint64 limit)
{
    // Non-blocking, so a pipe with no writer cannot hold the open; the type is checked on the
    // opened file itself, so a swap after a check cannot slip a device in.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    std::optional<QByteArray> bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= limit) {
        QByteArray data(qsizetype(info.st_size), Qt::Uninitialized);
        qsizetype done = 0;
        bool failed = false;
        while (done < data.size()) {
            const ssize_t got = ::read(fd, data.data() + done, size_t(data.size() - done));
            if (got < 0 && errno == EINTR) continue;
            failed = got < 0;
            if (got <= 0) break;
            done += got;
        }
        data.truncate(done);
        if (!failed) bytes = std::move(data);
    }
    ::close(fd);
    return bytes;
}
