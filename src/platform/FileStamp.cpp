#include "platform/FileStamp.h"

#include <QFile>
#include <QHash>
#include <sys/stat.h>

namespace {

struct PassState {
    int depth = 0;
    quint64 number = 0;
    quint64 passes = 0;
    QHash<QString, FileStamp> stamps;
};

PassState& state()
{
    static PassState s;
    return s;
}

qint64 nanoseconds(const timespec& t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

FileStamp readStamp(const QString& path)
{
    FileStamp stamp;
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return stamp;
    stamp.isFile = S_ISREG(st.st_mode);
    stamp.size = qint64(st.st_size);
    stamp.modifiedNs = nanoseconds(st.st_mtim);
    stamp.changedNs = nanoseconds(st.st_ctim);
    stamp.inode = quint64(st.st_ino);
    stamp.device = quint64(st.st_dev);
    return stamp;
}

}

FileStamp FileStamp::of(const QString& path)
{
    PassState& s = state();
    if (s.depth == 0) return readStamp(path);
    const auto found = s.stamps.constFind(path);
    if (found != s.stamps.constEnd()) return *found;
    const FileStamp stamp = readStamp(path);
    s.stamps.insert(path, stamp);
    return stamp;
}

FileCheckPass::FileCheckPass()
{
    PassState& s = state();
    if (s.depth++ == 0) s.number = ++s.passes;
}

FileCheckPass::~FileCheckPass()
{
    PassState& s = state();
    if (--s.depth == 0) {
        s.stamps.clear();
        s.number = 0;
    }
}

quint64 FileCheckPass::current()
{
    return state().number;
}

