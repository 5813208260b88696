#include "widgets/BusyPointer.h"
#include "widgets/ErrorBoxes.h"
#include "widgets/GuardedApplication.h"
#include "platform/Helpers.h"
#include "platform/LocationAddress.h"
#include "widgets/MsgBox.h"
#include "platform/Paths.h"
#include "widgets/Twips.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

namespace {
struct Box {
    QString text;
    int style;
    QString title;
};

// Records every box while alive.
struct BoxRecorder {
    QList<Box> boxes;
    MsgBoxHandler previous;
    BoxRecorder()
    {
        previous = setMsgBoxHandler([this](const QString& text, int style, const QString& title) {
            boxes.append({text, style, title});
            return MsgBoxResult::Ok;
        });
    }
    ~BoxRecorder() { setMsgBoxHandler(previous); }
};

class Throwing : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) throw Failure(5, QStringLiteral("Invalid procedure call"), QStringLiteral("frmX"));
        if (e->type() == QEvent::User + 1) throw std::runtime_error("boom");
        return QObject::event(e);
    }
};
}

class TestPlatformHelpers : public QObject {
    Q_OBJECT
private slots:
    void rowLetters_data()
    {
        QTest::addColumn<int>("rank");
        QTest::addColumn<QString>("letter");
        QTest::newRow("1") << 1 << "A";
        QTest::newRow("6") << 6 << "F";
        QTest::newRow("0") << 0 << "";
        QTest::newRow("7") << 7 << "";
        QTest::newRow("-1") << -1 << "";
    }
    void rowLetters()
    {
        QFETCH(int, rank);
        QFETCH(QString, letter);
        QCOMPARE(RankToLetter(qint16(rank)), letter);
        if (!letter.isEmpty()) QCOMPARE(LetterToRank(letter), qint16(rank));
    }

    void letterToRank_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<int>("rank");
        QTest::newRow("F") << "F" << 6;
        QTest::newRow("small a") << "a" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("G") << "G" << 0;
        QTest::newRow("two letters") << "AB" << 0;
    }
    void letterToRank()
    {
        QFETCH(QString, letter);
        QFETCH(int, rank);
        QCOMPARE(LetterToRank(letter), qint16(rank));
    }

    void killFile()
    {
        QTemporaryDir dir;
        KillFile(dir.filePath(QStringLiteral("missing.txt")));  // quiet
        KillFile(QString());                                    // quiet
        const QString path = dir.filePath(QStringLiteral("readonly.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        KillFile(path);
        QVERIFY(!QFileInfo::exists(path));
    }

    void busyPointerDoesNotNest()
    {
        SetMouseIcon(true);
        SetMouseIcon(true);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(currentPointerKind(), PointerKind::Custom);
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::BitmapCursor);  // the bundled picture
        SetMouseIcon(false);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(currentPointerKind(), PointerKind::Default);
        SetMousePointer(true);
        setPointerKind(PointerKind::Default);
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void twips()
    {
        QCOMPARE(twipsToPixels(15450), 1030);
        QCOMPARE(twipsToPixels(22), 1);  // rounds to the nearest pixel
        QCOMPARE(pixelsToTwips(QPoint(2, 3)), QPoint(30, 45));
        QCOMPARE(twipsToPixels(QRect(150, 300, 1500, 15)), QRect(10, 20, 100, 1));
    }

    void installDir()
    {
        const QByteArray saved = qgetenv("ORLAVIK_HOME");
        qputenv("ORLAVIK_HOME", "/srv/orl/");
        QCOMPARE(InstallDir(), QStringLiteral("/srv/orl"));
        qunsetenv("ORLAVIK_HOME");
        QCOMPARE(InstallDir(), QStringLiteral("/opt/orlavik"));
        if (!saved.isEmpty()) qputenv("ORLAVIK_HOME", saved);
    }

    void privateFolderAndSettings()
    {
        QStandardPaths::setTestModeEnabled(true);
        const QString folder = PrivateTempFolder();
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(QFile::permissions(folder) & 0x0077,  // group and others have nothing
                 QFileDevice::Permissions());
        QVERIFY(QFile::permissions(folder).testFlag(QFileDevice::WriteOwner));
        const auto settings = UserSettings();
        QCOMPARE(settings->format(), QSettings::IniFormat);
        QCOMPARE(settings->organizationName(), QStringLiteral("Orlavik"));
        QCOMPARE(settings->applicationName(), QStringLiteral("Zelvarina"));
    }

    void screenErrorBoxes()
    {
        BoxRecorder recorder;
        const Failure failure(-2147217900, QStringLiteral("Bad text"), QStringLiteral("Microsoft OLE DB"));
        ScreenErrorBox(failure, QStringLiteral("frmMagCreate"), QStringLiteral("Form_Load"));
        KeyErrorBox(failure, QStringLiteral("frmMagWatch"), QStringLiteral("Form_KeyDown"));
        QCOMPARE(recorder.boxes.size(), 2);
        QCOMPARE(recorder.boxes[0].text, QStringLiteral("-2147217900\r\nBad textMicrosoft OLE DB"));
        QCOMPARE(recorder.boxes[0].style, 4112);
        QCOMPARE(recorder.boxes[0].title, QStringLiteral("frmMagCreate - Form_Load"));
        QCOMPARE(recorder.boxes[1].text, QStringLiteral("-2147217900\r\nBad text"));
        QCOMPARE(recorder.boxes[1].style, 16);
        QCOMPARE(recorder.boxes[1].title, QStringLiteral("frmMagWatch - Form_KeyDown"));
    }

    void trappedProcedures()
    {
        BoxRecorder recorder;
        bool after = false;
        QVERIFY(!trapped(QStringLiteral("frmA"), QStringLiteral("cmdGo_Click"), [&] {
            throw Failure(6, QStringLiteral("Overflow"));
            after = true;
        }));
        QVERIFY(!after);
        QVERIFY(!trapped(QStringLiteral("frmA"), QStringLiteral("cmdGo_Click"), [] { throw std::runtime_error("x"); }));
        QVERIFY(trapped(QStringLiteral("frmA"), QStringLiteral("cmdGo_Click"), [&] { after = true; }));
        QVERIFY(after);
        QCOMPARE(recorder.boxes.size(), 2);
        QCOMPARE(recorder.boxes[0].text, QStringLiteral("6\r\nOverflow"));
        QCOMPARE(recorder.boxes[1].text, QStringLiteral("51\r\nInternal error: x"));
    }

    void guardKeepsTheProgramAlive()
    {
        BoxRecorder recorder;
        Throwing receiver;
        receiver.setObjectName(QStringLiteral("frmX"));
        QEvent first(QEvent::User);
        QCoreApplication::sendEvent(&receiver, &first);
        QEvent second(QEvent::Type(QEvent::User + 1));
        QCoreApplication::sendEvent(&receiver, &second);
        QCOMPARE(recorder.boxes.size(), 2);
        QCOMPARE(recorder.boxes[0].text, QStringLiteral("5\r\nInvalid procedure callfrmX"));
        QCOMPARE(recorder.boxes[0].style, 4112);
        QVERIFY(recorder.boxes[0].title.startsWith(QStringLiteral("frmX - ")));
        QCOMPARE(recorder.boxes[1].text, QStringLiteral("51\r\nInternal error: boom"));
    }
};

int main(int argc, char* argv[])
{
    GuardedApplication app(argc, argv);
    TestPlatformHelpers test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_platform_helpers.moc"
