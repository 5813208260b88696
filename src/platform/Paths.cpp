#include "platform/Paths.h"

#include "platform/Failure.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

QString InstallDir()
{
    QString folder = qEnvironmentVariable("ORLAVIK_HOME");
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) folder.chop(1);
    return folder.isEmpty() ? QStringLiteral("/opt/orlavik") : folder;
}

QString PrivateTempFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString folder = QDir(cache.isEmpty() ? QDir::homePath() + QStringLiteral("/.cache") : cache)
                               .filePath(QStringLiteral("orlavik"));
    const auto privateMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                             | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, privateMode))
        throw Failure(75, QStringLiteral("Path/File access error"), folder);
    return folder;
}

std::unique_ptr<QSettings> UserSettings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Orlavik"), QStringLiteral("Zelvarina"));
}
