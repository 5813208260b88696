#include "platform/AtomicFile.h"
#include "platform/RegularFile.h"
#include "support/FileBytes.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

// The program's small files: only a regular file of a sane size is read, so nothing waits on
// a FIFO or reads a device without end; a write that cannot finish keeps the old file.
class TestFiles : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    // Puts what the row names at the path.
    void make(const QString& kind, const QString& path)
    {
        QFile::remove(path);
        QDir(path).removeRecursively();
        if (kind == "regular" || kind == "link to a file") writeBytes(path + (kind == "regular" ? "" : ".target"), "abc\n");
        if (kind == "link to a file") QVERIFY(QFile::link(path + ".target", path));
        if (kind == "empty") writeBytes(path, "");
        if (kind == "at the limit") writeBytes(path, QByteArray(16, 'x'));
        if (kind == "over the limit") writeBytes(path, QByteArray(17, 'x'));
        if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == "link to /dev/zero") QVERIFY(QFile::link("/dev/zero", path));
        if (kind == "folder") QVERIFY(QDir().mkpath(path));
    }

private slots:
    void readsOnlyRegularFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("refusal");
        QTest::addColumn<QByteArray>("bytes");
        using R = RegularFile::Refusal;
        QTest::newRow("regular") << "regular" << int(R::None) << QByteArray("abc\n");
        QTest::newRow("link to a file") << "link to a file" << int(R::None) << QByteArray("abc\n");
        QTest::newRow("empty") << "empty" << int(R::None) << QByteArray("");
        QTest::newRow("at the limit") << "at the limit" << int(R::None) << QByteArray(16, 'x');
        QTest::newRow("over the limit") << "over the limit" << int(R::TooLarge) << QByteArray();
        QTest::newRow("missing") << "missing" << int(R::Missing) << QByteArray();
        QTest::newRow("fifo") << "fifo" << int(R::NotRegular) << QByteArray();
        QTest::newRow("link to /dev/zero") << "link to /dev/zero" << int(R::NotRegular) << QByteArray();
        QTest::newRow("folder") << "folder" << int(R::NotRegular) << QByteArray();
    }
    void readsOnlyRegularFiles()
    {
        QFETCH(QString, kind);
        QFETCH(int, refusal);
        QFETCH(QByteArray, bytes);
        const QString path = dir.filePath("file");
        make(kind, path);
        RegularFile::Refusal why = RegularFile::Refusal::None;
        const std::optional<QByteArray> read = RegularFile::read(path, 16, &why);
        QCOMPARE(int(why), refusal);
        QCOMPARE(read.has_value(), refusal == int(RegularFile::Refusal::None));
        if (read) QCOMPARE(*read, bytes);
    }

    void theDefaultLimitIsOneMegabyte()
    {
        const QString path = dir.filePath("big");
        writeBytes(path, QByteArray(RegularFile::DefaultLimit, 'x'));
        QVERIFY(RegularFile::read(path));
        writeBytes(path, QByteArray(RegularFile::DefaultLimit + 1, 'x'));
        QVERIFY(!RegularFile::read(path));
    }

    // A full disk, shown by a file size limit: the buffered bytes fail when they are written
    // out, and the old file stays with nothing of the new one beside it.
    void aWriteThatCannotFinishKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("reason");
        QTest::newRow("fits") << "regular" << 4096 << true << QString();
        QTest::newRow("full") << "regular" << 10 << false << QString("File too large");
        QTest::newRow("full, nothing fits") << "regular" << 0 << false << QString("File too large");
        QTest::newRow("fifo in its place") << "fifo" << 4096 << false << QString("Not a regular file");
        QTest::newRow("folder in its place") << "folder" << 4096 << false << QString("Not a regular file");
    }
    void aWriteThatCannotFinishKeepsTheOldFile()
    {
        QFETCH(QString, kind);
        QFETCH(int, limit);
        QFETCH(bool, written);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const QString path = folder.filePath("connect.txt");
        make(kind, path);
        const QByteArray before = fileBytes(path);
        const QByteArray bytes(100, 'n');
        QString error;
        bool ok = false;
        {
            const FileSizeLimit full(limit);
            ok = writeFileAtomically(path, bytes, true, &error);
        }
        QCOMPARE(ok, written);
        QCOMPARE(error, reason);
        QCOMPARE(fileBytes(path), written ? bytes : before);
        const QStringList left = QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        QCOMPARE(left, QStringList{"connect.txt"});
    }
};

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
