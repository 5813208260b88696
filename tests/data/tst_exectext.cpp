#include "data/DataServiceBase.h"

#include <QtTest>

// splitExecText: the literal-aware splitter of EcexProcedureParam.
class TestExecText : public QObject {
    Q_OBJECT
private slots:
    void split_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("procedure");   // "!" = fails
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("the shifting screen's call")
            << "exec Zelv_mag_Watch_Prop_Location 5,N'Z',N'S',0,NULL" << "Zelv_mag_Watch_Prop_Location"
            << QStringList{"5", "Z", "S", "0", "NULL"};
        QTest::newRow("blank after the name") << "exec X " << "X" << QStringList{};
        QTest::newRow("no blank after the name") << "exec X" << "!" << QStringList{};
        QTest::newRow("comma and quote inside") << "exec X N'a, b',N'O''Neil', 'x'" << "X"
                                                << QStringList{"a, b", "O'Neil", "x"};
        QTest::newRow("N' inside a literal") << "exec X N'N''x',n'y'" << "X" << QStringList{"N'x", "y"};
        QTest::newRow("blanks around pieces") << "exec X  -1 , 12.5 ,null" << "X" << QStringList{"-1", "12.5", "NULL"};
        QTest::newRow("empty literal") << "exec X N''" << "X" << QStringList{""};
        QTest::newRow("bare word") << "exec X abc" << "!" << QStringList{};
        QTest::newRow("empty piece") << "exec X 1,,2" << "!" << QStringList{};
        QTest::newRow("trailing comma") << "exec X 1," << "!" << QStringList{};
        QTest::newRow("unclosed literal") << "exec X N'abc" << "!" << QStringList{};
        QTest::newRow("junk after literal") << "exec X N'a'b" << "!" << QStringList{};
        QTest::newRow("no blank at all") << "execX" << "!" << QStringList{};
    }
    void split()
    {
        QFETCH(QString, text);
        QFETCH(QString, procedure);
        QFETCH(QStringList, arguments);
        if (procedure == QLatin1String("!")) {
            try {
                splitExecText(text);
                QFAIL("no failure");
            } catch (const Failure& f) {
                QCOMPARE(f.number, 5);
            }
            return;
        }
        const ExecCall call = splitExecText(text);
        QCOMPARE(call.procedure, procedure);
        QCOMPARE(call.arguments, arguments);
    }
};

QTEST_GUILESS_MAIN(TestExecText)
#include "tst_exectext.moc"
