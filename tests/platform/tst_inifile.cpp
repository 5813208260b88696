#include "platform/Cp1250.h"
#include "platform/IniFile.h"
#include "platform/SafeFileName.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestIniFile : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString write(const QByteArray& bytes)
    {
        const QString path = dir.filePath(QStringLiteral("profile.ini"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write the fixture");
        file.write(bytes);
        return path;
    }

    QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void cp1250_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << "Login:sa;" << QByteArray("Login:sa;");
        QTest::newRow("polish") << QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ")
                                << QByteArray("\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF");
        QTest::newRow("euro and quotes") << QStringLiteral("€„”") << QByteArray("\x80\x84\x94");
        QTest::newRow("undefined bytes stay themselves") << QStringLiteral("\u0081\u0083\u0088\u0090\u0098")
                                                         << QByteArray("\x81\x83\x88\x90\x98");
    }
    void cp1250()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        bool ok = false;
        QCOMPARE(Cp1250::encode(text, &ok), bytes);
        QVERIFY(ok);
        QCOMPARE(Cp1250::decode(bytes), text);
    }

    void cp1250EveryByteRoundTrips()
    {
        QByteArray all;
        for (int b = 0; b < 256; ++b) all.append(char(b));
        const QString text = Cp1250::decode(all);
        QCOMPARE(text.size(), 256);
        QCOMPARE(Cp1250::encode(text), all);
        for (int b = 0; b < 256; ++b) QCOMPARE(Cp1250::code(Cp1250::character(uchar(b))), b);
    }

    void cp1250MissingCharacterBecomesQuestionMark()
    {
        bool ok = true;
        QCOMPARE(Cp1250::encode(QStringLiteral("a\u4E2Db"), &ok), QByteArray("a?b"));
        QVERIFY(!ok);
        QCOMPARE(Cp1250::code(QChar(0x4E2D)), -1);
    }

    void readsWithProfileRules()
    {
        const QString path = write("top=ignored\r\n"
                                   "[First]\r\n"
                                   "  Key One  =  value with blanks  \r\n"
                                   "; a comment\r\n"
                                   "key one=second wins nothing\r\n"
                                   "empty=\r\n"
                                   "bare line\r\n"
                                   "\r\n"
                                   "[ second ]\n"
                                   "x=\xB3\xF3\x64\x9F\n"
                                   "[FIRST]\n"
                                   "late=1\n");
        const IniFile ini(path);
        QVERIFY(ini.readable());
        QCOMPARE(ini.value("first", "KEY ONE"), QString("value with blanks"));
        QCOMPARE(ini.value("First", "empty", "default"), QString());
        QCOMPARE(ini.value("First", "missing", "default"), QString("default"));
        QCOMPARE(ini.value("Missing", "x", "d"), QString("d"));
        QCOMPARE(ini.value("First", "late", "d"), QString("d"));  // the first of two equal sections wins
        QCOMPARE(ini.value("SECOND", "x"), QStringLiteral("łódź"));
        QCOMPARE(ini.value("", "top", "d"), QString("d"));
        QCOMPARE(ini.section("first"),
                 QStringList({"Key One=value with blanks", "key one=second wins nothing", "empty=", "bare line"}));
        QCOMPARE(ini.sectionNames(), QStringList({"First", "second", "FIRST"}));
    }

    void missingFileIsEmpty()
    {
        const IniFile ini(dir.filePath(QStringLiteral("nothing.ini")));
        QVERIFY(!ini.readable());
        QVERIFY(!ini.hasSection("Forms"));
        QCOMPARE(ini.value("Forms", "a", "d"), QString("d"));
        QVERIFY(ini.section("Forms").isEmpty());
    }

    void setSectionKeepsOrderAndOtherSections()
    {
        const QString path = write("[A]\na=1\n; keep me\n[B]\nb=2\n[C]\nc=3\n");
        IniFile ini(path);
        ini.setSection("b", {"x=\xC5\x82", "y = 5 ", ""});
        ini.setSection("D", {});
        QVERIFY(ini.save());
        QCOMPARE(read(path), QByteArray("[A]\na=1\n; keep me\n[B]\nx=\xB3\ny=5\n[C]\nc=3\n[D]\n"));
        const IniFile again(path);
        QCOMPARE(again.section("B"), QStringList({QStringLiteral("x=ł"), "y=5"}));
        QVERIFY(again.hasSection("D"));
    }

    void failedSaveLeavesFileAlone()
    {
        const QString path = dir.filePath(QStringLiteral("no-such-folder/profile.ini"));
        IniFile ini(path);
        ini.setSection("A", {"a=1"});
        QString error;
        QVERIFY(!ini.save(&error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(path));
    }

    void safeFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "OrlavikSRV1Baza" << "OrlavikSRV1Baza";
        QTest::newRow("separators") << "../../etc/passwd" << ".._.._etc_passwd";
        QTest::newRow("backslash and colon") << "SRV\\INST:1433" << "SRV_INST_1433";
        QTest::newRow("reserved") << "a*b?c\"d<e>f|g" << "a_b_c_d_e_f_g";
        QTest::newRow("control") << QString("a\nb\tc") << "a_b_c";
        QTest::newRow("dot") << "." << "_";
        QTest::newRow("dot dot") << ".." << "__";
        QTest::newRow("empty stays empty") << "" << "";
        QTest::newRow("polish letters kept") << QStringLiteral("Łódź") << QStringLiteral("Łódź");
    }
    void safeFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(SafeFileName(name), expected);
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
