#include "app/clsLanguage.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Language texts: a text or title from the language file, else the built-in one.
class TestLanguage : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        QFile file(dir.filePath("English.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[mdiZelvarinaMsgBox]\n"
                   "ExitText=Quit now?\n"
                   "EmptyText=\n"
                   "EmptyTitle=   \n"
                   "[otherMsgBox]\n"
                   "ExitTitle=Other\n");
        file.close();
        clsLanguage::setFolder(dir.path());
    }

    void lookUps_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("text found, title missing") << "English" << "mdiZelvarina" << "Exit" << "Quit now?" << "built-in title";
        QTest::newRow("section case-insensitive") << "English" << "MDIZELVARINA" << "exit" << "Quit now?" << "built-in title";
        QTest::newRow("empty values") << "English" << "mdiZelvarina" << "Empty" << "built-in text" << "built-in title";
        QTest::newRow("other window's section") << "English" << "other" << "Exit" << "built-in text" << "Other";
        QTest::newRow("missing file") << "Germany" << "mdiZelvarina" << "Exit" << "built-in text" << "built-in title";
        QTest::newRow("no language chosen") << "" << "mdiZelvarina" << "Exit" << "built-in text" << "built-in title";
    }
    void lookUps()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, form);
        QFETCH(QString, message);
        QFETCH(QString, text);
        QFETCH(QString, title);
        clsLanguage language;
        language.setFileName(fileName);
        QCOMPARE(language.GetMsgBoxText(form, message, "built-in text"), text);
        QCOMPARE(language.GetMsgBoxTitle(form, message, "built-in title"), title);
    }

    void noLanguagesFolder()
    {
        clsLanguage::setFolder(dir.filePath("missing"));
        clsLanguage language;
        language.setFileName("English");
        QCOMPARE(language.GetMsgBoxText("mdiZelvarina", "Exit", "built-in"), QString("built-in"));
        clsLanguage::setFolder(dir.path());
    }

    // The file is read when the language is chosen, not at every text: a change of the file
    // shows at the next switch.
    void readOncePerSwitch()
    {
        QTemporaryDir folder;
        clsLanguage::setFolder(folder.path());
        auto write = [&](const QByteArray& text) {
            QFile file(folder.filePath("English.ini"));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("[mdiZelvarinaMsgBox]\nExitText=" + text + "\n");
        };
        write("Quit?");
        clsLanguage language;
        language.setFileName("English");
        QCOMPARE(language.GetMsgBoxText("mdiZelvarina", "Exit", "x"), QString("Quit?"));
        write("Leave?");
        QCOMPARE(language.GetMsgBoxText("mdiZelvarina", "Exit", "x"), QString("Quit?"));
        language.setFileName("English");
        QCOMPARE(language.GetMsgBoxText("mdiZelvarina", "Exit", "x"), QString("Leave?"));
        clsLanguage::setFolder(dir.path());
    }

    void shippedFiles_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("text");
        QTest::newRow("Polish") << "Polish" << QStringLiteral("Czy na pewno chcesz zakończyć pracę z programem?");
        QTest::newRow("English") << "English" << QStringLiteral("Do you really want to quit the program?");
    }
    void shippedFiles()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, text);
        clsLanguage::setFolder(QStringLiteral(ORLAVIK_LANGUAGES_DIR));
        clsLanguage language;
        language.setFileName(fileName);
        QCOMPARE(language.GetMsgBoxText("mdiZelvarina", "Exit", "x"), text);
        QCOMPARE(language.GetMsgBoxTitle("mdiZelvarina", "Exit", "x"), QString("Info..."));
        clsLanguage::setFolder(dir.path());
    }
};

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
