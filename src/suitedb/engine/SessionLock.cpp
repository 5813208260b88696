#include "suitedb/engine/SessionLock.h"

#include "suitedb/engine/EmbeddedError.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

// Open-file-description locks: they belong to the open file rather than to the process, so
// two sessions of one process see each other's locks, and closing one file keeps the other's.
// A session holds a read lock on its byte; asking whether a write lock could be taken there
// finds it.

namespace {

struct flock byteOf(int session, short type)
{
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(session);
    lock.l_len = 1;
    return lock;
}

Failure unusable(const QString& path)
{
    return EmbeddedError::make({QStringLiteral("Cannot use the session file \"%1\".").arg(path)});
}

}

QString SessionLock::fileOf(const QString& databasePath)
{
    return databasePath + QStringLiteral("-sessions");
}

SessionLock::SessionLock(const QString& databasePath, int session)
{
    const QString path = fileOf(databasePath);
    const QByteArray name = QFile::encodeName(path);
    fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);  // another user's file
    if (fd < 0) throw unusable(path);
    struct flock lock = byteOf(session, F_RDLCK);
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        ::close(fd);
        fd = -1;
        throw unusable(path);
    }
}

SessionLock::~SessionLock()
{
    if (fd >= 0) ::close(fd);
}

SessionLock::SessionLock(SessionLock&& other) noexcept : fd(std::exchange(other.fd, -1)) {}

SessionLock& SessionLock::operator=(SessionLock&& other) noexcept
{
    if (this != &other) {
        if (fd >= 0) ::close(fd);
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

bool SessionLock::isAlive(int session) const
{
    if (fd < 0 || session < 0) return true;
    struct flock probe = byteOf(session, F_WRLCK);
    // When the question cannot be asked the session counts as alive: its work is kept.
    if (::fcntl(fd, F_OFD_GETLK, &probe) != 0) return true;
    return probe.l_type != F_UNLCK;
}
