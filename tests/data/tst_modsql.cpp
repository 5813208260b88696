#include "data/modSQL.h"
#include "platform/Failure.h"

#include <QtTest>

class TestModSql : public QObject {
    Q_OBJECT
private slots:
    void toSqlString_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quote doubled") << Value("O'Neil") << "N'O''Neil'";
        QTest::newRow("leading blank kept") << Value(" ab ") << "N' ab '";
        QTest::newRow("three blanks") << Value("   ") << "NULL";
        QTest::newRow("empty text") << Value("") << "NULL";
        QTest::newRow("Empty") << Value() << "NULL";
        QTest::newRow("Null") << Value::null() << "NULL";
        QTest::newRow("number 5") << Value(5) << "N'5'";
        QTest::newRow("decimal") << Value(12.5) << "N'12.5'";
        QTest::newRow("Polish text") << Value("Łódź") << "N'Łódź'";
        QTest::newRow("tab is no blank") << Value("\t") << "N'\t'";
    }
    void toSqlString()
    {
        QFETCH(Value, value);
        QFETCH(QString, expected);
        QCOMPARE(ToSqlString(value), expected);
    }

    void toSqlNumber_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("expected");  // "!" = fails
        QTest::newRow("whole 7") << Value(7) << "7";
        QTest::newRow("negative") << Value(-32768) << "-32768";
        QTest::newRow("text 12,5") << Value("12,5") << "12.5";
        QTest::newRow("text 12.5 blanks") << Value(" 12.5 ") << "12.5";
        QTest::newRow("double") << Value(0.25) << "0.25";
        QTest::newRow("empty text") << Value("") << "NULL";
        QTest::newRow("Null") << Value::null() << "NULL";
        QTest::newRow("Empty") << Value() << "0";
        QTest::newRow("True") << Value(true) << "-1";
        QTest::newRow("letter") << Value("a") << "!";
        QTest::newRow("blanks only") << Value("   ") << "!";
        QTest::newRow("grouping") << Value("1.234,5") << "!";
    }
    void toSqlNumber()
    {
        QFETCH(Value, value);
        QFETCH(QString, expected);
        if (expected != QLatin1String("!")) {
            QCOMPARE(ToSqlNumber(value), expected);
            return;
        }
        try {
            ToSqlNumber(value);
            QFAIL("no failure");
        } catch (const Failure& f) {
            QCOMPARE(f.number, qint32(0x80040201));
            QCOMPARE(f.description, QStringLiteral("Nieprawidłowy format liczby."));
            QCOMPARE(f.source, QStringLiteral("modSQL"));
        }
    }

    void checkBoxes()
    {
        QCOMPARE(YNToCheck(QStringLiteral("Y")), qint16(1));
        QCOMPARE(YNToCheck(QStringLiteral("y")), qint16(0));
        QCOMPARE(YNToCheck(QStringLiteral("N")), qint16(0));
        QCOMPARE(YNToCheck(QStringLiteral(" Y")), qint16(0));
        QCOMPARE(CheckToYN(1), QStringLiteral("Y"));
        for (qint16 other : {0, 2, -1}) QCOMPARE(CheckToYN(other), QStringLiteral("N"));
    }

    void nullToValue_data()
    {
        QTest::addColumn<Value>("value");
        QTest::addColumn<bool>("withDefault");
        QTest::addColumn<Value>("expected");
        QTest::newRow("Null, no default") << Value::null() << false << Value("");
        QTest::newRow("Null, default 0") << Value::null() << true << Value(0);
        QTest::newRow("empty text, default 0") << Value("") << true << Value("");
        QTest::newRow("Empty stays Empty") << Value() << true << Value();
        QTest::newRow("number unchanged") << Value(3) << false << Value(3);
    }
    void nullToValue()
    {
        QFETCH(Value, value);
        QFETCH(bool, withDefault);
        QFETCH(Value, expected);
        QCOMPARE(withDefault ? NullToValue(value, Value(0)) : NullToValue(value), expected);
    }
};

QTEST_GUILESS_MAIN(TestModSql)
#include "tst_modsql.moc"
