#include "platform/ChangeWatch.h"

#include <QFile>
#include <cerrno>
#include <linux/magic.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

int watcher()
{
    static const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return fd;
}

bool add(const QString& path, uint32_t mask)
{
    const int fd = watcher();
    return fd >= 0 && !path.isEmpty() && inotify_add_watch(fd, QFile::encodeName(path).constData(), mask) >= 0;
}

}

namespace ChangeWatch {

bool seesEveryChange(const QString& folder)
{
    struct statfs fs {};
    if (folder.isEmpty() || ::statfs(QFile::encodeName(folder).constData(), &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4 alike
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case F2FS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

bool watchFolder(const QString& folder)
{
    return add(folder, IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF
                           | IN_MOVE_SELF | IN_ONLYDIR);
}

bool watchFile(const QString& file)
{
    return add(file, IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF);
}

bool changedSinceAsked()
{
    const int fd = watcher();
    if (fd < 0) return true;
    bool changed = false;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            changed = true;
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        // EAGAIN: nothing more queued. Any other failure: the reports cannot be trusted.
        if (got < 0 && errno != EAGAIN) changed = true;
        return changed;
    }
}

}
