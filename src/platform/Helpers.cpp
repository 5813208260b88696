#include "platform/Helpers.h"

#include <QFile>
#include <QSysInfo>

QString GetLocalComputerName()
{
    return QSysInfo::machineHostName();
}

void KillFile(const QString& path)
{
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.exists()) return;
    // Deleting needs write access to the folder, not to the file; making the file writable
    // first mirrors "also when it is read-only" on file systems that care.
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner | QFileDevice::WriteUser);
    file.remove();
}

QString ExtractMarked(const QString& text, const QString& marker)
{
    if (marker.isEmpty() || !text.contains(marker)) return text;
    QString result;
    qsizetype position = 0;
    while (position < text.size() - 1) {
        const qsizetype lineFeed = text.indexOf(QLatin1Char('\n'), position);
        const qsizetype end = lineFeed < 0 ? text.size() : lineFeed;
        const QString line = text.mid(position, end - position);
        const qsizetype at = line.indexOf(marker);
        if (at >= 0) {
            if (!result.isEmpty()) result += QStringLiteral("\r\n");
            result += line.mid(at + marker.size());
        }
        position = end + 1;
    }
    return result.isEmpty() ? text : result;
}
