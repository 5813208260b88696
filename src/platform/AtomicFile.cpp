#include "platform/AtomicFile.h"

#include <QSaveFile>
#include <cerrno>
#include <sys/stat.h>

bool writeFileAtomically(const QString& path, const QByteArray& bytes, bool ownerOnly, QString* error)
{
    QSaveFile file(path);
    auto fail = [&] {
        if (error) *error = file.errorString();
        file.cancelWriting();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return fail();
    if (ownerOnly && ::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
        if (error) *error = qt_error_string(errno);
        file.cancelWriting();
        return false;
    }
    if (file.write(bytes) != bytes.size()) return fail();
    if (!file.commit()) {
        if (error) *error = file.errorString();
        return false;
    }
    return true;
}
