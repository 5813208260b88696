#include "app/CommandLine.h"

#include <QtTest>

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("user");
        QTest::newRow("nothing") << "" << false << "" << 0;
        QTest::newRow("windows example") << "-D:\\conn\\connect.txt -12" << true << "D:\\conn\\connect.txt" << 12;
        QTest::newRow("path with blanks") << "-/home/a b/connect.txt -3" << true << "/home/a b/connect.txt" << 3;
        QTest::newRow("path alone") << "-/opt/orlavik/connect.txt" << false << "" << 0;
        QTest::newRow("user not a number") << "-/p/connect.txt -abc" << false << "/p/connect.txt" << 0;
        QTest::newRow("path holding blank hyphen") << "-/my -dir/connect.txt -2" << false << "/my" << 0;
        QTest::newRow("later parts ignored") << "-/p -12 -99" << true << "/p" << 12;
        QTest::newRow("text before the first part") << "x -/p -5" << true << "/p" << 5;
        QTest::newRow("user overflows 16 bits") << "-/p -40000" << false << "/p" << 0;
        QTest::newRow("blanks around the number") << "-/p - 7 " << true << "/p" << 7;
        QTest::newRow("half to even") << "-/p -2.5" << true << "/p" << 2;
        QTest::newRow("negative user") << "-/p --4" << true << "/p" << -4;
        QTest::newRow("no leading hyphen") << "/p -1" << false << "" << 0;
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, taken);
        QFETCH(QString, path);
        QFETCH(int, user);
        QString connectFilePath;
        qint16 userSign = 0;
        QCOMPARE(ParseCommandLine(text, connectFilePath, userSign), taken);
        QCOMPARE(connectFilePath, path);
        if (taken) QCOMPARE(int(userSign), user);
    }

    void split()
    {
        QCOMPARE(SplitCommandLine("-a -b"), QStringList({"", "a", "b"}));
        QCOMPARE(SplitCommandLine(""), QStringList({""}));
        QCOMPARE(SplitCommandLine("x-y -z"), QStringList({"x-y", "z"}));
    }

    void joinsArgumentsWithoutProgram()
    {
        char program[] = "orlavik";
        char first[] = "-/home/a b/connect.txt";
        char second[] = "-12";
        char* argv[] = {program, first, second, nullptr};
        QCOMPARE(joinArguments(3, argv), QString("-/home/a b/connect.txt -12"));
        QCOMPARE(joinArguments(1, argv), QString());
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
