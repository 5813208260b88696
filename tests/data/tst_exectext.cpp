#include "data/DataServiceBase.h"
#include "data/ExecText.h"
#include "support/FailureOf.h"

#include <QtTest>

namespace {

// A connection that only tells a procedure's parameter list: texts of the given lengths.
class ListedConnection : public Connection {
public:
    explicit ListedConnection(const QList<int>& lengths)
    {
        list.append({QStringLiteral("@RETURN_VALUE"), ParameterDirection::ReturnValue, FieldType::Integer, 10});
        for (qsizetype i = 0; i < lengths.size(); ++i)
            list.append({QStringLiteral("@P%1").arg(i + 1), ParameterDirection::Input, FieldType::VarWChar, lengths[i]});
    }
    int asked = 0;

protected:
    QList<ParameterInfo> readParameters(const QString&) override
    {
        ++asked;
        return list;
    }
    RecordSet openText(const QString&) override { throw Failure(1, QStringLiteral("nothing is opened")); }
    ProcedureResult callProcedure(const QString&, const ProcedureInputs&) override
    {
        throw Failure(1, QStringLiteral("nothing is run"));
    }

private:
    QList<ParameterInfo> list;
};

}

// splitExecText: the literal-aware splitter of EcexProcedureParam.
class TestExecText : public QObject {
    Q_OBJECT
private slots:
    // An exec text that carries a caller's text is checked against the lengths its procedure
    // declares, by position, before it is sent: the server would cut a longer text without a
    // word. The list is asked only when a text is among the arguments.
    void checkedText_data()
    {
        QTest::addColumn<QStringList>("arguments");  // "#n" a number, anything else a text
        QTest::addColumn<QList<int>>("lengths");     // each parameter's declared length, 0 for none
        QTest::addColumn<QString>("refused");        // the parameter named in the failure
        QTest::addColumn<int>("asked");
        QTest::newRow("as long as declared") << QStringList{"2600"} << QList<int>{4} << "" << 1;
        QTest::newRow("longer than declared") << QStringList{"26000"} << QList<int>{4} << "@P1" << 1;
        QTest::newRow("a later text longer") << QStringList{"#1", "abc"} << QList<int>{1, 2} << "@P2" << 1;
        QTest::newRow("numbers alone") << QStringList{"#12345"} << QList<int>{2} << "" << 0;
        QTest::newRow("NULL for an empty text") << QStringList{""} << QList<int>{1} << "" << 0;
        QTest::newRow("no declared length") << QStringList{"abcdef"} << QList<int>{0} << "" << 1;
        QTest::newRow("more arguments than parameters") << QStringList{"a", "bcdef"} << QList<int>{1} << "" << 1;
    }
    void checkedText()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QList<int>, lengths);
        QFETCH(QString, refused);
        QFETCH(int, asked);
        ListedConnection connection(lengths);
        ExecText text(QStringLiteral("Zelv_X"));
        for (const QString& argument : arguments) {
            if (argument.startsWith(QLatin1Char('#'))) text.number(Value(argument.mid(1).toInt()));
            else text.string(Value(argument));
        }
        QString checked;
        const Failure failure = failureOf([&] { checked = text.checkedText(connection); });
        QCOMPARE(connection.asked, asked);
        if (refused.isEmpty()) {
            QCOMPARE(failure.description, QString());
            QCOMPARE(checked, text.text());
        } else {
            QVERIFY2(failure.description.startsWith(QStringLiteral("Zelv_X: the text for ") + refused),
                     qPrintable(failure.description));
        }
    }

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
