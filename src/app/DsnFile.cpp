#include "app/DsnFile.h"

#include "platform/AtomicFile.h"
#include "platform/Cp1250.h"
#include "platform/IniFile.h"
#include "platform/SafeFileName.h"

#include <QCoreApplication>
#include <QDir>

namespace {
const QString ProgramTitle = QStringLiteral("Orlavik");

QString odbcinstIniPath()
{
    const QString folder = qEnvironmentVariable("ODBCSYSINI", QStringLiteral("/etc"));
    const QString name = qEnvironmentVariable("ODBCINSTINI", QStringLiteral("odbcinst.ini"));
    return QDir(folder).filePath(name);
}
}

QString GetDefaultDsnDir()
{
    return IniFile(odbcinstIniPath()).value(QStringLiteral("ODBC"), QStringLiteral("FileDSNPath"));
}

QString DsnFileName(const QString& server, const QString& database)
{
    return SafeFileName(ProgramTitle + server.trimmed() + database.trimmed() + QStringLiteral(".dsn"));
}

QByteArray DsnFileText(const QString& server, const QString& database, const QString& login)
{
    const QString text = QStringLiteral("[ODBC]\n"
                                        "DRIVER=SQL Server\n"
                                        "UID=%1\n"
                                        "Network=DBMSSOCN\n"
                                        "LANGUAGE=us_english\n"
                                        "DATABASE=%2\n"
                                        "SERVER=%3\n"
                                        "\n")
                             .arg(login, database, server);
    return Cp1250::encode(text);
}

QString CreateDsnFileIn(const QString& folder, const QString& server, const QString& database,
                        const QString& login)
{
    const QString path = QDir(folder).filePath(DsnFileName(server, database));
    return writeFileAtomically(path, DsnFileText(server, database, login), false) ? path : QString();
}

QString CreateDsnFile(const QString& server, const QString& database, const QString& login)
{
    QString folder = GetDefaultDsnDir();
    if (folder.isEmpty()) folder = QCoreApplication::applicationDirPath();
    return CreateDsnFileIn(folder, server, database, login);
}
