#include "platform/Helpers.h"

#include <QFile>
#include <QSysInfo>

QString GetLocalComputerName()
{
    return QSysInfo::machineHostName();
}

static const QString rowLetters = QStringLiteral("ABCDEF");

QString RankToLetter(qint16 rank)
{
    if (rank < 1 || rank > rowLetters.size()) return QString();
    return rowLetters.at(rank - 1);
}

qint16 LetterToRank(const QString& letter)
{
    if (letter.size() != 1) return 0;
    const qsizetype at = rowLetters.indexOf(letter.at(0));  // case-sensitive
    return at < 0 ? 0 : qint16(at + 1);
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
