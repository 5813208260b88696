#include "platform/FileStamp.h"
#include "support/FileBytes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <unistd.h>

// Stamps are kept from pass to pass while nothing is reported changed: whatever way a file is
// replaced between two passes, the next pass sees the file as it is now.
class TestFileStamp : public QObject {
    Q_OBJECT

    using Step = std::function<void(const QString& root)>;

    static void rename(const QString& from, const QString& to)
    {
        QCOMPARE(::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
    }

private slots:
    void theNextPassSeesTheFileAsItIs_data()
    {
        QTest::addColumn<QString>("file");  // under the root
        QTest::addColumn<Step>("setUp");
        QTest::addColumn<Step>("change");

        const Step plain = [](const QString& root) {
            QVERIFY(QDir().mkpath(root + "/icons"));
            writeBytes(root + "/icons/a.ico", "one");
        };
        QTest::newRow("rewritten in place")
            << "icons/a.ico" << plain << Step([](const QString& root) { writeBytes(root + "/icons/a.ico", "three"); });
        QTest::newRow("times set") << "icons/a.ico" << plain << Step([](const QString& root) {
            QFile file(root + "/icons/a.ico");
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        });
        QTest::newRow("renamed over") << "icons/a.ico" << plain << Step([](const QString& root) {
            writeBytes(root + "/icons/new.ico", "four");
            rename(root + "/icons/new.ico", root + "/icons/a.ico");
        });
        QTest::newRow("removed")
            << "icons/a.ico" << plain << Step([](const QString& root) { QVERIFY(QFile::remove(root + "/icons/a.ico")); });
        QTest::newRow("created") << "icons/b.ico" << plain
                                 << Step([](const QString& root) { writeBytes(root + "/icons/b.ico", "two"); });
        QTest::newRow("written through a link made elsewhere")
            << "icons/a.ico" << Step([plain](const QString& root) {
                   plain(root);
                   QCOMPARE(::link(QFile::encodeName(root + "/icons/a.ico").constData(),
                                   QFile::encodeName(root + "/other.ico").constData()),
                            0);
               })
            << Step([](const QString& root) { writeBytes(root + "/other.ico", "three"); });
        QTest::newRow("the file a link leads to rewritten")
            << "icons/a.ico" << Step([](const QString& root) {
                   QVERIFY(QDir().mkpath(root + "/icons"));
                   writeBytes(root + "/target.ico", "one");
                   QVERIFY(QFile::link(root + "/target.ico", root + "/icons/a.ico"));
               })
            << Step([](const QString& root) { writeBytes(root + "/target.ico", "three"); });
        QTest::newRow("a link on the way to the file turned elsewhere")
            << "icons/a.ico" << Step([](const QString& root) {
                   QVERIFY(QDir().mkpath(root + "/icons"));
                   writeBytes(root + "/one.ico", "one");
                   writeBytes(root + "/two.ico", "three");
                   QVERIFY(QFile::link(root + "/one.ico", root + "/middle.ico"));
                   QVERIFY(QFile::link(root + "/middle.ico", root + "/icons/a.ico"));
               })
            << Step([](const QString& root) {
                   QVERIFY(QFile::remove(root + "/middle.ico"));
                   QVERIFY(QFile::link(root + "/two.ico", root + "/middle.ico"));
               });
        QTest::newRow("the folder replaced") << "icons/a.ico" << plain << Step([](const QString& root) {
            rename(root + "/icons", root + "/old");
            QVERIFY(QDir().mkpath(root + "/icons"));
            writeBytes(root + "/icons/a.ico", "three");
        });
        QTest::newRow("a folder above replaced") << "up/icons/a.ico" << Step([](const QString& root) {
            QVERIFY(QDir().mkpath(root + "/up/icons"));
            writeBytes(root + "/up/icons/a.ico", "one");
        }) << Step([](const QString& root) {
            rename(root + "/up", root + "/old");
            QVERIFY(QDir().mkpath(root + "/up/icons"));
            writeBytes(root + "/up/icons/a.ico", "three");
        });
        QTest::newRow("the folder's link turned elsewhere") << "icons/a.ico" << Step([](const QString& root) {
            QVERIFY(QDir().mkpath(root + "/first"));
            QVERIFY(QDir().mkpath(root + "/second"));
            writeBytes(root + "/first/a.ico", "one");
            writeBytes(root + "/second/a.ico", "three");
            QVERIFY(QFile::link(root + "/first", root + "/icons"));
        }) << Step([](const QString& root) {
            QVERIFY(QFile::remove(root + "/icons"));
            QVERIFY(QFile::link(root + "/second", root + "/icons"));
        });
    }

    void theNextPassSeesTheFileAsItIs()
    {
        QFETCH(QString, file);
        QFETCH(Step, setUp);
        QFETCH(Step, change);
        QTemporaryDir dir;
        const QString path = dir.path() + "/" + file;
        setUp(dir.path());
        FileStamp before;
        for (int pass = 0; pass < 2; ++pass) {
            const FileCheckPass checks;
            if (pass == 0) before = FileStamp::of(path);
            QVERIFY(FileStamp::of(path) == before);
        }
        change(dir.path());
        const FileStamp now = FileStamp::of(path);  // outside a pass: read afresh
        QVERIFY(!(now == before));
        {
            const FileCheckPass checks;
            QVERIFY(FileStamp::of(path) == now);
        }
    }

    void insideAPassAStampIsReadOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.ico");
        writeBytes(path, "one");
        const FileCheckPass checks;
        const FileStamp first = FileStamp::of(path);
        writeBytes(path, "three");
        QVERIFY(FileStamp::of(path) == first);
    }
};

QTEST_GUILESS_MAIN(TestFileStamp)
#include "tst_filestamp.moc"
