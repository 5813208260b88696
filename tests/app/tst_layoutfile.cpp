#include "app/modINIModule.h"
#include "platform/Cp1250.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace modINIModule;

// The layout file: each section's lines parsed into the tables and written back normalised;
// a section whose reading stopped is left in the file as it was.
class TestLayoutFile : public QObject {
    Q_OBJECT

    QTemporaryDir cache;
    QTemporaryDir dir;

    QString path(const QString& name) const { return dir.filePath(name); }

    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QByteArray readFile(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private slots:
    void initTestCase()
    {
        qputenv("XDG_CACHE_HOME", cache.path().toUtf8());
    }

    void init()
    {
        data() = UserLayoutData{};
        data().TempPath = dir.path();
    }

    // One section at a time: the file's lines, the lines written back.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("forms with two values") << QByteArray("Forms") << QByteArray("F1=1,2\n") << QByteArray("F1=1,2,0,0\n");
        QTest::newRow("forms normalised") << QByteArray("Forms") << QByteArray("F2=07, +8 ,-3,4,99\n") << QByteArray("F2=7,8,-3,4\n");
        QTest::newRow("forms empty") << QByteArray("Forms") << QByteArray("F3=\n") << QByteArray("F3=0,0,0,0\n");
        QTest::newRow("forms key with place markers") << QByteArray("Forms") << QByteArray("%2 %9%1=1,2,3,4\n") << QByteArray("%2 %9%1=1,2,3,4\n");
        QTest::newRow("forms fraction to even") << QByteArray("Forms") << QByteArray("F4=2.5,3.5\n") << QByteArray("F4=2,4,0,0\n");
        QTest::newRow("grid example") << QByteArray("Grids") << QByteArray("G=2-3:0150001,0090002\n") << QByteArray("G=2-3:0150001,0090002\n");
        QTest::newRow("grid mode other than 2") << QByteArray("Grids") << QByteArray("G=x-7:0150001\n") << QByteArray("G=1-7:0150001\n");
        QTest::newRow("grid number not numeric") << QByteArray("Grids") << QByteArray("G=1-abc:0150001\n") << QByteArray("G=1-0:0150001\n");
        QTest::newRow("grid without columns") << QByteArray("Grids") << QByteArray("G=2-5:\n") << QByteArray("G=2-5:\n");
        QTest::newRow("grid without hyphen") << QByteArray("Grids") << QByteArray("G=2:12\n") << QByteArray("G=2-0:0001212\n");
        QTest::newRow("grid key with hyphen") << QByteArray("Grids") << QByteArray("a-b=2-3:\n") << QByteArray("a-b=2-0:\n");
        QTest::newRow("msflex without columns") << QByteArray("MSFlex") << QByteArray("M=\n") << QByteArray("M=\n");
        QTest::newRow("msflex items full width") << QByteArray("MSFlex") << QByteArray("M=150003,12\n") << QByteArray("M=1500003,0001212\n");
        QTest::newRow("extra filter empty texts") << QByteArray("ExtraFilter") << QByteArray("E=5:#\n") << QByteArray("E=5:#\n");
        QTest::newRow("extra filter rest to text2") << QByteArray("ExtraFilter") << QByteArray("E=6:a b#c#d:e\n") << QByteArray("E=6:a b#c#d:e\n");
        QTest::newRow("polish text") << QByteArray("ExtraFilter") << QByteArray("E\xB3=1:\xB9#\xBF\n") << QByteArray("E\xB3=1:\xB9#\xBF\n");
    }
    void roundTrip()
    {
        QFETCH(QByteArray, section);
        QFETCH(QByteArray, lines);
        QFETCH(QByteArray, written);
        writeFile("login.ini", "[" + section + "]\n" + lines);
        QCOMPARE(LoadLayoutFromIni("login"), 0);
        QCOMPARE(SaveLayoutToIni("user"), 0);
        QByteArray expected;
        for (const char* name : {"Forms", "Grids", "MSFlex", "ExtraFilter"})
            expected += "[" + QByteArray(name) + "]\n" + (section == name ? written : QByteArray());
        QCOMPARE(readFile("user.ini"), expected);
    }

    void readsIntoTables()
    {
        writeFile("login.ini", "[Grids]\nG=x-7:0150001\n[ExtraFilter]\nE=5:a#b#c\n[MSFlex]\nM=12\n");
        QCOMPARE(LoadLayoutFromIni("login"), 0);
        const UserLayoutData& d = data();
        QCOMPARE(d.GridLayouts.size(), 1);
        QCOMPARE(d.GridLayouts[0].Name, QString("G"));
        QCOMPARE(d.GridLayouts[0].Mode, 1);
        QCOMPARE(d.GridLayouts[0].Number, 7);
        QCOMPARE(d.GridLayouts[0].Columns.size(), 1);
        QCOMPARE(d.GridLayouts[0].Columns[0].TwoDigitValue, 1);
        QCOMPARE(d.GridLayouts[0].Columns[0].FiveDigitValue, 1500);
        QCOMPARE(d.MSFlexLayouts[0].Columns[0].TwoDigitValue, 12);
        QCOMPARE(d.MSFlexLayouts[0].Columns[0].FiveDigitValue, 12);
        QCOMPARE(d.ExtraFilters[0].Number, 5);
        QCOMPARE(d.ExtraFilters[0].Text1, QString("a"));
        QCOMPARE(d.ExtraFilters[0].Text2, QString("b#c"));
        QVERIFY(d.FormLayouts.isEmpty());
    }

    // The reading stops at the bad line: the sections before it are written back normalised,
    // the stopped section and the ones after it stay as they are in the file.
    void stoppedReadingLeavesTheRestAlone_data()
    {
        QTest::addColumn<QByteArray>("badLine");
        QTest::addColumn<QByteArray>("section");
        QTest::newRow("grid trailing comma") << QByteArray("B=2-3:0150001,") << QByteArray("Grids");
        QTest::newRow("grid without colon") << QByteArray("B=2-3") << QByteArray("Grids");
        QTest::newRow("grid key with colon") << QByteArray("a:b=2-3:0150001") << QByteArray("Grids");
        QTest::newRow("grid number overflow") << QByteArray("B=2-99999999999:") << QByteArray("Grids");
        QTest::newRow("grid item not a number") << QByteArray("B=2-1:01x0001") << QByteArray("Grids");
        QTest::newRow("msflex trailing comma") << QByteArray("B=0150001,") << QByteArray("MSFlex");
        QTest::newRow("msflex line without equals") << QByteArray("B") << QByteArray("MSFlex");
        QTest::newRow("filter without hash") << QByteArray("B=5:abc") << QByteArray("ExtraFilter");
        QTest::newRow("filter number empty") << QByteArray("B=:a#b") << QByteArray("ExtraFilter");
        QTest::newRow("filter key with colon") << QByteArray("a:b=5:x#y") << QByteArray("ExtraFilter");
    }
    void stoppedReadingLeavesTheRestAlone()
    {
        QFETCH(QByteArray, badLine);
        QFETCH(QByteArray, section);
        QByteArray file = "[Forms]\nF=07,2\n";
        QByteArray expectedRest;
        bool reached = false;
        for (const char* name : {"Grids", "MSFlex", "ExtraFilter"}) {
            QByteArray lines = name == QByteArray("Grids") ? "A=2-1:0000101\n"
                             : name == QByteArray("MSFlex") ? "A=0000101\n" : "A=1:x#y\n";
            if (section == name) {
                lines += badLine + "\nC=" + (name == QByteArray("Grids") ? "1-1:\n" : name == QByteArray("MSFlex") ? "\n" : "1:#\n");
                reached = true;
            }
            file += "[" + QByteArray(name) + "]\n" + lines;
            if (reached) expectedRest += "[" + QByteArray(name) + "]\n" + lines;
        }
        writeFile("same.ini", file);
        QVERIFY(LoadLayoutFromIni("same") != 0);
        QCOMPARE(data().FormLayouts.size(), 1);
        QCOMPARE(SaveLayoutToIni("same"), 0);
        const QByteArray written = readFile("same.ini");
        QVERIFY2(written.startsWith("[Forms]\nF=7,2,0,0\n"), written.constData());
        QVERIFY2(written.endsWith(expectedRest), written.constData());
    }

    void stoppedSectionKeepsItsLength()
    {
        writeFile("login.ini", "[Grids]\nA=2-1:0000101\nB=2-4:x\nC=2-5:\n");
        QVERIFY(LoadLayoutFromIni("login") != 0);
        const UserLayoutData& d = data();
        QCOMPARE(d.GridLayouts.size(), 3);
        QCOMPARE(d.GridLayouts[1].Name, QString("B"));
        QCOMPARE(d.GridLayouts[1].Number, 4);
        QCOMPARE(d.GridLayouts[2].Name, QString());
        QVERIFY(!d.gridsComplete && !d.msFlexComplete && !d.extraFilterComplete && d.formsComplete);
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << "sa" << "sa.ini";
        QTest::newRow("already ini") << "sa.ini" << "sa.ini";
        QTest::newRow("upper-case suffix") << "sa.INI" << "sa.INI.ini";
        QTest::newRow("empty user code") << "" << ".ini";
        QTest::newRow("separators") << "../x/y" << ".._x_y.ini";
    }
    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, file);
        QCOMPARE(LayoutFileName(name), file);
    }

    void otherSectionsOfTheFileStay()
    {
        writeFile("user.ini", "[Other]\nkeep=1\n[Forms]\nold=1,1,1,1\n");
        data().FormLayouts = {FormLayout{"F", 1, 2, 3, 4}};
        QCOMPARE(SaveLayoutToIni("user"), 0);
        QCOMPARE(readFile("user.ini"), QByteArray("[Other]\nkeep=1\n[Forms]\nF=1,2,3,4\n[Grids]\n[MSFlex]\n[ExtraFilter]\n"));
    }

    void negativeAndWideColumnValues()
    {
        QCOMPARE(ColumnItem({1, 1500}), QString("0150001"));
        QCOMPARE(ColumnItem({-2, -15}), QString("-00015-02"));
        QCOMPARE(ColumnItem({123, 1234567}), QString("1234567123"));
    }

    void unwritableFolderGivesMinusOne()
    {
        data().TempPath = dir.filePath(QStringLiteral("missing-folder"));
        QCOMPARE(SaveLayoutToIni("user"), -1);
    }

    // Start-up reads the login's file from the private folder; exit writes the user code's
    // file, leaving the login's file as it was.
    void startUpAndExitUseThePrivateFolder()
    {
        data() = UserLayoutData{};
        QCOMPARE(IniFileExists("nobody"), 53);
        const QString folder = data().TempPath;
        QVERIFY(folder.startsWith(cache.path()));
        QCOMPARE(QFile::permissions(folder) & 0x0777, QFileDevice::ExeUser | QFileDevice::ReadUser | QFileDevice::WriteUser);

        QFile login(folder + "/sa.ini");
        QVERIFY(login.open(QIODevice::WriteOnly));
        login.write("[Forms]\nF=1\n");
        login.close();
        QCOMPARE(LoadUserLayout("sa"), 0);
        QCOMPARE(SaveUserLayout("manager"), 0);
        QFile user(folder + "/manager.ini");
        QVERIFY(user.open(QIODevice::ReadOnly));
        QCOMPARE(user.readAll(), QByteArray("[Forms]\nF=1,0,0,0\n[Grids]\n[MSFlex]\n[ExtraFilter]\n"));
        QVERIFY(login.open(QIODevice::ReadOnly));
        QCOMPARE(login.readAll(), QByteArray("[Forms]\nF=1\n"));
    }
};

QTEST_GUILESS_MAIN(TestLayoutFile)
#include "tst_layoutfile.moc"
