#include "DemoBuilder.h"

#include "app/ConnectFile.h"
#include "platform/Failure.h"
#include "suitedb/engine/EmbeddedDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

namespace {

void addUsers(EmbeddedDatabase& db)
{
    db.run(QStringLiteral("INSERT INTO OUSR (UserID, User_Code, U_NAME) VALUES (?, ?, ?)"),
           {1, QStringLiteral("manager"), QStringLiteral("Administrator")});
    db.run(QStringLiteral("INSERT INTO OUSR (UserID, User_Code, U_NAME) VALUES (?, ?, ?)"),
           {2, QStringLiteral("magazyn"), QStringLiteral("Magazynier")});
}

void addSettings(EmbeddedDatabase& db, const QString& folder)
{
    db.run(QStringLiteral("INSERT INTO Zelv_setup (PathFile, PathBitmapMagSur, PathBitmapPlanZelv) VALUES (?, ?, ?)"),
           {folder, QDir(folder).filePath(QStringLiteral("Ikony")), QDir(folder).filePath(QStringLiteral("Plan"))});
}

// The rights the main window reads: the dictionary group (its presence switches the rights
// on), the designer, the view, and the warehouse group "MagSur" whose digits 1, 2, 5 and 7
// open the view, the designer, the shifting and the barcode screens.
void addRights(EmbeddedDatabase& db)
{
    const struct {
        const char* form;
        int number;
        const char* name;
    } rights[] = {
        {"frmSlownikGrupa", 1, "Słownik grup"},
        {"frmMagCreate", 2, "Zarządzanie magazynem"},
        {"frmMagWatch", 3, "Podgląd magazynu"},
        {"MagSur", 11, "Podgląd magazynu"},
        {"MagSur", 12, "Zarządzanie magazynem"},
        {"MagSur", 13, "Przyjęcie"},
        {"MagSur", 14, "Wydanie"},
        {"MagSur", 15, "Przesunięcia"},
        {"MagSur", 16, "Inwentaryzacja"},
        {"MagSur", 17, "Kody kreskowe"},
    };
    for (const auto& r : rights)
        db.run(QStringLiteral("INSERT INTO zelv_RightsName (FormName, LpShow, RightsName) VALUES (?, ?, ?)"),
               {QString::fromUtf8(r.form), r.number, QString::fromUtf8(r.name)});

    const QString numbers = QStringLiteral("1,2,3,11,12,13,14,15,16,17");
    // The administrator holds every right; the storekeeper has no designer.
    db.run(QStringLiteral("INSERT INTO zelv_user (UserID, RightsNumber, RightsUser) VALUES (?, ?, ?)"),
           {1, numbers, QStringLiteral("1,1,1,1,1,1,1,1,1,1")});
    db.run(QStringLiteral("INSERT INTO zelv_user (UserID, RightsNumber, RightsUser) VALUES (?, ?, ?)"),
           {2, numbers, QStringLiteral("1,0,1,1,0,1,1,1,0,1")});
}

void copyLanguages(const QString& folder)
{
    const QString target = QDir(folder).filePath(QStringLiteral("Languages"));
    QDir().mkpath(target);
    QDirIterator files(QStringLiteral(":/Languages"), QDir::Files);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString copy = QDir(target).filePath(QFileInfo(source).fileName());
        QFile::remove(copy);
        if (!QFile::copy(source, copy))
            throw Failure(75, QStringLiteral("Path/File access error"), copy);
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

}

void buildShellDemo(DemoContext& context)
{
    EmbeddedDatabase& db = context.database;
    addUsers(db);
    addSettings(db, context.folder);
    addRights(db);
    QDir().mkpath(QDir(context.folder).filePath(QStringLiteral("Ikony")));
    copyLanguages(context.folder);

    ConnectFileValues values;
    values.Login = QStringLiteral("demo");
    values.Haslo = QStringLiteral("demo");
    values.Server = QStringLiteral("embedded:") + context.folder;
    values.Baza = context.databaseName;
    // The demo's account, which the embedded database and the TDS endpoint (--account) log in.
    db.addLogin(values.Login, values.Haslo);
    // The same demo over SQL Server's wire, through the TDS test endpoint serving this folder.
    ConnectFileValues wire = values;
    wire.Server = QStringLiteral("127.0.0.1,14330");
    SaveConnectFile(QDir(context.folder).filePath(QStringLiteral("connect-tds.txt")), wire);
    SaveConnectFile(QDir(context.folder).filePath(QStringLiteral("connect.txt")), values);
}
