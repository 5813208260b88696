#include "platform/AtomicFile.h"

#include "platform/RegularFile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

bool writeFileAtomically(const QString& path, const QByteArray& bytes, bool ownerOnly, QString* error)
{
    auto failWith = [error](const QString& reason) {
        if (error) *error = reason;
        return false;
    };
    // Only files are replaced: a FIFO, a device or a folder in the file's place stays as it is.
    const QFileInfo existing(path);
    if (existing.exists() && !existing.isFile()) return failWith(RegularFile::reason(RegularFile::Refusal::NotRegular));

    QSaveFile file(path);
    auto fail = [&](const QString& reason) {
        file.cancelWriting();
        return failWith(reason);
    };
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    if (ownerOnly && ::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) return fail(qt_error_string(errno));
    // Written straight to the descriptor and synced, so a full disk is seen with its reason
    // before the new file replaces the old one: commit() writes out what Qt still buffers but
    // does not report that write failing, and would put a cut or empty file in its place.
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(file.handle(), data, size_t(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return fail(qt_error_string(written < 0 ? errno : EIO));
        data += written;
        left -= written;
    }
    if (::fsync(file.handle()) != 0) return fail(qt_error_string(errno));
    if (!file.commit()) return failWith(file.errorString());
    return true;
}
