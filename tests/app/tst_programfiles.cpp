#include "app/ConnectFile.h"
#include "app/DsnFile.h"
#include "app/clsLanguage.h"
#include "app/modINIModule.h"
#include "platform/Failure.h"
#include "platform/Paths.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// The program's own files where the file system works against them: a full disk keeps the
// old file and says why; a FIFO, a device or a huge file in a file's place is not read (and
// nothing waits on it), as if the file were missing.
class TestProgramFiles : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Layout files live in the private temporary folder, the others here.
    QString pathOf(const QString& file) const
    {
        return QDir(file.endsWith(".ini") && file != "English.ini" ? PrivateTempFolder() : dir.path()).filePath(file);
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_CACHE_HOME", dir.path().toUtf8());
    }

    void init()
    {
        modINIModule::data() = UserLayoutData{};
        modINIModule::data().TempPath = PrivateTempFolder();
        clsLanguage::setFolder(dir.path());
    }

    void fullDiskKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("connection file") << "connect.txt";
        QTest::newRow("layout file") << "manager.ini";
        QTest::newRow("DSN file") << "OrlavikSRV1Prod.dsn";
    }
    void fullDiskKeepsTheOldFile()
    {
        QFETCH(QString, file);
        const QString path = pathOf(file);
        const QByteArray before("[Forms]\nMain=1,2,3,4\n");
        writeBytes(path, before);
        modINIModule::data().FormLayouts = {FormLayout{"Main", 5, 6, 7, 8}};

        QString reported;
        {
            const FileSizeLimit full(8);
            if (file == "connect.txt") {
                try {
                    SaveConnectFile(path, {"sa", "secret", "SRV1", "Prod", "", ""});
                    QFAIL("the write should fail");
                } catch (const Failure& failure) {
                    QCOMPARE(failure.number, 75);
                    reported = failure.description;
                }
            } else if (file == "manager.ini") {
                QCOMPARE(modINIModule::SaveLayoutToIni("manager", &reported), -1);
            } else {
                // The DSN file's failure is told by the path it gives: none, so nothing is
                // deleted at exit either.
                QCOMPARE(CreateDsnFileIn(dir.path(), "SRV1", "Prod", "sa"), QString());
            }
        }
        if (file != "OrlavikSRV1Prod.dsn") QVERIFY2(reported.contains("File too large"), qPrintable(reported));
        QCOMPARE(fileBytes(path), before);
        QCOMPARE(QFileInfo(path).dir().entryList(QDir::Files), QStringList{file});
        QFile::remove(path);
    }

    // Start-up reads the connection file and the layout file, the exit question a language
    // file: none of them waits or reads without end, and each behaves as for a missing file.
    void specialFilesAreNotRead_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("kind");
        for (const char* file : {"connect.txt", "sa.ini", "English.ini"})
            for (const char* kind : {"fifo", "link to /dev/zero", "oversize"})
                QTest::newRow(qPrintable(QString("%1, %2").arg(file, kind))) << QString(file) << QString(kind);
    }
    void specialFilesAreNotRead()
    {
        QFETCH(QString, file);
        QFETCH(QString, kind);
        const QString path = pathOf(file);
        QFile::remove(path);
        if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == "link to /dev/zero") QVERIFY(QFile::link("/dev/zero", path));
        // Read as a regular file, these would give each reader its values.
        if (kind == "oversize") {
            const QByteArray line = file == "connect.txt" ? QByteArray("##Mphjo;tb<#")
                                    : file == "sa.ini"    ? QByteArray("[Forms]\nMain=1,2,3,4\n")
                                                          : QByteArray("[mdiZelvarinaMsgBox]\nExitText=Quit?\n");
            writeBytes(path, line + QByteArray(2 * 1024 * 1024, ' ') + "\n");
        }
        const QByteArray before = fileBytes(path);

        QElapsedTimer clock;
        clock.start();
        if (file == "connect.txt") {
            ConnectFileValues values{"a", "b", "c", "d", "e", "f"};
            QVERIFY(!ReadConnectFile(path, values));
            QCOMPARE(values.Login, QString("a"));
        } else if (file == "sa.ini") {
            QVERIFY(modINIModule::IniFileExists("sa") != 0);
            QCOMPARE(modINIModule::LoadUserLayout("sa"), 0);
            QVERIFY(modINIModule::data().FormLayouts.isEmpty());
            // Nor is it written over at exit: it stays as it was.
            QCOMPARE(modINIModule::SaveLayoutToIni("sa"), -1);
        } else {
            clsLanguage language;
            language.setFileName("English");
            QCOMPARE(language.GetMsgBoxText("mdiZelvarina", "Exit", "built-in"), QString("built-in"));
        }
        QVERIFY2(clock.elapsed() < 5000, "the reader waited on the file");
        QCOMPARE(fileBytes(path), before);
        QFile::remove(path);
    }
};

QTEST_GUILESS_MAIN(TestProgramFiles)
#include "tst_programfiles.moc"
