#include "data/Session.h"
#include "platform/Failure.h"
#include "suitedb/engine/EmbeddedError.h"
#include "suitedb/engine/ProcedureCall.h"
#include "support/TestDatabase.h"
#include "support/FailureOf.h"

#include <QSysInfo>
#include <QtTest>

namespace {

SuiteProcedureParam param(const char* name, FieldType type, Value defaultValue = Value(),
                          ParameterDirection direction = ParameterDirection::Input)
{
    return {QString::fromUtf8(name), direction, type, defaultValue};
}

// Procedures made to show each behaviour: one that echoes what it received, one that answers
// with a return value and a message, and ones that fail after changing data.
SuiteCatalog testCatalog()
{
    SuiteCatalog catalog;
    catalog.addSchema(QStringLiteral(
        "CREATE TABLE test_Location (Rank SMALLINT, ItemCode NVARCHAR(50) COLLATE Polish_CI_AS)"));
    catalog.addProcedure({QStringLiteral("test_Echo"),
                          {param("@Int", FieldType::Integer), param("@Small", FieldType::SmallInt, Value(3)),
                           param("@Text", FieldType::VarWChar, Value("def")), param("@Real", FieldType::Double),
                           param("@Flag", FieldType::Boolean),
                           param("@Msg", FieldType::VarWChar, Value(), ParameterDirection::InputOutput)},
                          [](ProcedureCall& call) -> int {
                              QList<RecordSet::Column> columns;
                              for (const char* name : {"Int", "Small", "Text", "Real", "Flag", "Msg"})
                                  columns.append({QString::fromUtf8(name), FieldType::VarWChar});
                              call.setResult(RecordSet(columns, {call.values()}));
                              return 0;
                          }});
    catalog.addProcedure({QStringLiteral("test_Answer"),
                          {param("@Code", FieldType::Integer),
                           param("@Msg", FieldType::VarWChar, Value(), ParameterDirection::Output)},
                          [](ProcedureCall& call) -> int {
                              const int code = call.arg("@Code").toInt32();
                              if (code == 1) call.setOutput("Msg", Value("Zła lokalizacja"));
                              if (code == 2) call.setOutput("@msg", Value::null());
                              return code;
                          }});
    catalog.addProcedure({QStringLiteral("test_PutThenRaise"),
                          {param("@Rank", FieldType::SmallInt), param("@Msg", FieldType::VarWChar, Value(), ParameterDirection::InputOutput)},
                          [](ProcedureCall& call) -> int {
                              call.run(QStringLiteral("INSERT INTO test_Location VALUES (?, 'A')"), {call.arg("Rank")});
                              call.run(QStringLiteral("UPDATE test_Location SET ItemCode = 'changed'"));
                              call.raise(QStringLiteral("Brak miejsca na lokalizacji\r\nWybierz inną"));
                          }});
    catalog.addProcedure({QStringLiteral("test_Read"), {param("@Rank", FieldType::SmallInt)},
                          [](ProcedureCall& call) -> int {
                              call.setResult(call.query(QStringLiteral("SELECT count(*) AS n FROM test_Location WHERE Rank = ?"),
                                                        {call.arg("Rank")}));
                              return 0;
                          },
                          ProcedureAccess::ReadsOnly});
    catalog.addProcedure({QStringLiteral("test_ReadButWrite"), {param("@Rank", FieldType::SmallInt)},
                          [](ProcedureCall& call) -> int {
                              call.run(QStringLiteral("INSERT INTO test_Location VALUES (?, 'A')"), {call.arg("Rank")});
                              return 0;
                          },
                          ProcedureAccess::ReadsOnly});
    catalog.addProcedure({QStringLiteral("test_PrepareAndList"),
                          {param("@Rank", FieldType::SmallInt), param("@PrepareFlag", FieldType::SmallInt)},
                          [](ProcedureCall& call) -> int {
                              if (call.arg("PrepareFlag").toInt32() == 0)
                                  call.run(QStringLiteral("INSERT INTO test_Location VALUES (?, 'P')"), {call.arg("Rank")});
                              else
                                  call.setResult(call.query(QStringLiteral("SELECT count(*) AS n FROM test_Location")));
                              return 0;
                          },
                          ProcedureAccess::ReadsOnlyToList});
    catalog.addProcedure({QStringLiteral("test_PutThenBadSql"),
                          {param("@Rank", FieldType::SmallInt)},
                          [](ProcedureCall& call) -> int {
                              call.run(QStringLiteral("INSERT INTO test_Location VALUES (?, 'A')"), {call.arg("Rank")});
                              call.run(QStringLiteral("INSERT INTO test_Missing VALUES (1)"));
                              return 0;
                          }});
    catalog.addProcedure({QStringLiteral("test_Short"),
                          {{QStringLiteral("@Code"), ParameterDirection::Input, FieldType::VarWChar, Value(), 3}},
                          [](ProcedureCall& call) -> int {
                              call.setResult(RecordSet({{QStringLiteral("Code"), FieldType::VarWChar}}, {{call.arg("@Code")}}));
                              return 0;
                          }});
    return catalog;
}

QStringList locations(EmbeddedDatabase& db)
{
    QStringList rows;
    const RecordSet all = db.query(QStringLiteral("SELECT Rank, ItemCode FROM test_Location ORDER BY Rank"));
    for (const auto& row : all.rows()) rows.append(row[0].toText() + QLatin1Char(':') + row[1].toText());
    return rows;
}

}

class tst_Procedures : public QObject {
    Q_OBJECT

private slots:
    // "exec name args": each literal form, converted to the declared type; unset ones take
    // their default.
    void execArguments_data()
    {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("column");
        QTest::addColumn<Value>("expected");
        QTest::newRow("number") << "5" << "Int" << Value(qint64(5));
        QTest::newRow("negative number") << "-1" << "Int" << Value(qint64(-1));
        QTest::newRow("unicode text to int") << "N' 12 '" << "Int" << Value(qint64(12));
        QTest::newRow("decimal to int") << "1.9" << "Int" << Value(qint64(1));
        QTest::newRow("NULL") << "NULL" << "Int" << Value::null();
        QTest::newRow("unicode text") << "1,2,N'Z'" << "Text" << Value("Z");
        QTest::newRow("plain text") << "1,2,'Z'" << "Text" << Value("Z");
        QTest::newRow("quote and comma") << "1,2,N'it''s, N''x'''" << "Text" << Value("it's, N'x'");
        QTest::newRow("number to text") << "1,2,5" << "Text" << Value("5");
        QTest::newRow("text NULL") << "1,2,N'NULL'" << "Text" << Value("NULL");
        QTest::newRow("NULL text") << "1,2,NULL" << "Text" << Value::null();
        QTest::newRow("decimal") << "1,2,NULL,12.5" << "Real" << Value(12.5);
        QTest::newRow("text to float") << "1,2,NULL,N'-0.5'" << "Real" << Value(-0.5);
        QTest::newRow("bit") << "1,2,NULL,1,1" << "Flag" << Value(true);
        QTest::newRow("no arguments") << "" << "Int" << Value::null();
        QTest::newRow("default number") << "1" << "Small" << Value(qint64(3));
        QTest::newRow("default text") << "1" << "Text" << Value("def");
        QTest::newRow("blanks around") << " 1 , 2 , N'a b' " << "Text" << Value("a b");
    }
    void execArguments()
    {
        QFETCH(QString, arguments);
        QFETCH(QString, column);
        QFETCH(Value, expected);
        TestDatabase db(testCatalog());
        const RecordSet echoed = Session::requireConnection().open(QStringLiteral("exec test_Echo ") + arguments);
        QCOMPARE(echoed.recordCount(), 1);
        QCOMPARE(echoed.value(0, column), expected);
    }

    void execFailures_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("text for int") << "exec test_Echo N'abc'" << "Error converting data type nvarchar to int.";
        QTest::newRow("varchar for int") << "exec test_Echo 'abc'" << "Error converting data type varchar to int.";
        QTest::newRow("text with point for int") << "exec test_Echo N'1.5'" << "Error converting data type nvarchar to int.";
        QTest::newRow("smallint overflow") << "exec test_Echo 1,40000" << "Arithmetic overflow error converting int to data type smallint.";
        QTest::newRow("text for float") << "exec test_Echo 1,2,NULL,N'12,5'" << "Error converting data type nvarchar to float.";
        QTest::newRow("float beyond double") << "exec test_Echo 1,2,NULL,-1.5e309"
                                             << "The floating point value '1.5e309' is out of the range of computer representation (8 bytes).";
        QTest::newRow("too many") << "exec test_Echo 1,2,3,4,5,6,7" << "Procedure or function test_Echo has too many arguments specified.";
    }
    void execFailures()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        TestDatabase db(testCatalog());
        const Failure failure = failureOf([&] { db.connection().open(text); });
        QCOMPARE(failure.number, EmbeddedError::Number);
        QCOMPARE(failure.description, EmbeddedError::Prefix + message);
    }

    void execOpensRowsOrClosed()
    {
        TestDatabase db(testCatalog());
        QVERIFY(db.connection().open(QStringLiteral("exec dbo.test_Echo 1")).isOpen());
        QVERIFY(!db.connection().open(QStringLiteral("exec TEST_ANSWER 1")).isOpen());
        QVERIFY(!db.connection().open(QStringLiteral(" execute [test_Answer] 0 ;")).isOpen());
    }

    void parametersShape()
    {
        TestDatabase db(testCatalog());
        const QList<ParameterInfo> list = db.connection().parameters(QStringLiteral("TEST_answer"));
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0].name, QStringLiteral("@RETURN_VALUE"));
        QCOMPARE(list[0].direction, ParameterDirection::ReturnValue);
        QCOMPARE(list[0].type, FieldType::Integer);
        QCOMPARE(list[1].name, QStringLiteral("@Code"));
        QCOMPARE(list[1].direction, ParameterDirection::Input);
        QCOMPARE(list[2].name, QStringLiteral("@Msg"));
        QCOMPARE(list[2].direction, ParameterDirection::Output);
        QCOMPARE(list[2].type, FieldType::VarWChar);

        const Failure unknown = failureOf([&] { db.connection().parameters(QStringLiteral("zelv_mag_Nothing")); });
        QCOMPARE(unknown.description, EmbeddedError::Prefix + QStringLiteral("Could not find stored procedure 'zelv_mag_Nothing'."));
    }

    // Inputs by name (any case, with or without "@") or by position; the result holds every
    // parameter's value in list order.
    void executeInputs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("position");
        QTest::addColumn<Value>("value");
        QTest::addColumn<Value>("expected");
        QTest::newRow("by name") << "@Int" << 0 << Value(7) << Value(qint64(7));
        QTest::newRow("other case") << "@iNT" << 0 << Value(7) << Value(qint64(7));
        QTest::newRow("without @") << "int" << 0 << Value(7) << Value(qint64(7));
        QTest::newRow("by position") << "" << 1 << Value(7) << Value(qint64(7));
        QTest::newRow("text converted") << "@Int" << 0 << Value("7") << Value(qint64(7));
        QTest::newRow("Empty takes the default") << "@Int" << 0 << Value() << Value::null();
    }
    void executeInputs()
    {
        QFETCH(QString, name);
        QFETCH(int, position);
        QFETCH(Value, value);
        QFETCH(Value, expected);
        TestDatabase db(testCatalog());
        ProcedureInputs inputs;
        if (position) inputs.setAt(position, value);
        else inputs.set(name, value);
        const ProcedureResult result = db.connection().execute(QStringLiteral("test_Echo"), inputs);
        QCOMPARE(result.parameters.size(), 7);
        QCOMPARE(result.values.size(), 7);
        QCOMPARE(result.returnValue(), Value(0));
        QCOMPARE(result.value("@Int"), expected);
        QCOMPARE(result.value("Small"), Value(qint64(3)));
        QCOMPARE(result.value("@Text"), Value("def"));
    }

    void executeInputFailures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("position");
        QTest::addColumn<Value>("value");
        QTest::addColumn<int>("number");
        QTest::newRow("unknown name") << "@Nothing" << 0 << Value(1) << FailureNumber::ItemNotFound;
        QTest::newRow("position 0") << "" << 0 << Value(1) << FailureNumber::ItemNotFound;
        QTest::newRow("position past the end") << "" << 7 << Value(1) << FailureNumber::ItemNotFound;
        QTest::newRow("text for int") << "@Int" << 0 << Value("abc") << EmbeddedError::Number;
    }
    void executeInputFailures()
    {
        QFETCH(QString, name);
        QFETCH(int, position);
        QFETCH(Value, value);
        QFETCH(int, number);
        TestDatabase db(testCatalog());
        ProcedureInputs inputs;
        if (name.isEmpty()) inputs.setAt(position, value);
        else inputs.set(name, value);
        const Failure failure = failureOf([&] { db.connection().execute(QStringLiteral("test_Echo"), inputs); });
        QCOMPARE(failure.number, number);
    }

    // As on the server, an exec text's argument is cut to its parameter's declared length; a
    // call refuses it before the procedure runs.
    void textsLongerThanTheirParameter()
    {
        TestDatabase db(testCatalog());
        QCOMPARE(db.connection().parameters(QStringLiteral("test_Short")).at(1).size, 3);
        QCOMPARE(db.connection().open(QStringLiteral("exec test_Short N'abcd'")).value(0, 0), Value("abc"));
        const Failure failure = failureOf([&] {
            db.connection().execute(QStringLiteral("test_Short"), ProcedureInputs().set("@Code", "abcd"));
        });
        QCOMPARE(failure.number, FailureNumber::CommandFailed);
        QCOMPARE(failure.description, QStringLiteral("test_Short: the text for @Code has 4 characters, the parameter "
                                                     "takes at most 3."));
        QCOMPARE(db.connection().execute(QStringLiteral("test_Short"), ProcedureInputs().set("@Code", "abc")).returnValue(),
                 Value(0));
    }

    // The return value comes first; a message the body leaves unset is "" (never NULL), one
    // it sets to NULL stays NULL.
    void returnValueAndMessage_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<Value>("message");
        QTest::newRow("success") << 0 << Value("");
        QTest::newRow("refused with a message") << 1 << Value("Zła lokalizacja");
        QTest::newRow("message set to NULL") << 2 << Value::null();
        QTest::newRow("negative") << -1 << Value("");
        QTest::newRow("beyond 16 bits") << 40000 << Value("");
    }
    void returnValueAndMessage()
    {
        QFETCH(int, code);
        QFETCH(Value, message);
        TestDatabase db(testCatalog());
        const ProcedureResult result = db.connection().execute(QStringLiteral("test_Answer"),
                                                               ProcedureInputs().set(QStringLiteral("@Code"), code));
        QCOMPARE(result.returnValue(), Value(code));
        QCOMPARE(result.last(), message);
    }

    // A procedure that fails after changing data leaves nothing changed, by either call style,
    // and the connection goes on working.
    void failureChangesNothing_data()
    {
        QTest::addColumn<QString>("execText");
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("lines");
        const QStringList raised = {QStringLiteral("[Orlavik][Embedded]##Brak miejsca na lokalizacji"),
                                    QStringLiteral("[Orlavik][Embedded]##Wybierz inną")};
        QTest::newRow("raised, exec text") << "exec test_PutThenRaise 2,NULL" << "" << raised;
        QTest::newRow("raised, command") << "" << "test_PutThenRaise" << raised;
        QTest::newRow("SQL error, exec text") << "exec test_PutThenBadSql 2" << ""
                                              << QStringList{QStringLiteral("[Orlavik][Embedded]no such table: test_Missing")};
        QTest::newRow("SQL error, command") << "" << "test_PutThenBadSql"
                                            << QStringList{QStringLiteral("[Orlavik][Embedded]no such table: test_Missing")};
    }
    void failureChangesNothing()
    {
        QFETCH(QString, execText);
        QFETCH(QString, procedure);
        QFETCH(QStringList, lines);
        TestDatabase db(testCatalog());
        db.database().run(QStringLiteral("INSERT INTO test_Location VALUES (1, 'kept')"));

        const Failure failure = failureOf([&] {
            if (!execText.isEmpty()) db.connection().open(execText);
            else db.connection().execute(procedure, ProcedureInputs().set(QStringLiteral("@Rank"), 2));
        });
        QCOMPARE(failure.number, EmbeddedError::Number);
        QCOMPARE(failure.description.split(QLatin1Char('\n')), lines);
        QCOMPARE(locations(db.database()), QStringList{QStringLiteral("1:kept")});

        // No transaction is left open: the next call commits.
        db.connection().execute(QStringLiteral("test_Answer"), ProcedureInputs().set(QStringLiteral("@Code"), 0));
        db.database().run(QStringLiteral("INSERT INTO test_Location VALUES (3, 'new')"));
        const auto other = db.openAnother();
        QCOMPARE(locations(other->database()), (QStringList{QStringLiteral("1:kept"), QStringLiteral("3:new")}));
    }

    // Each open connection is its own session: SPIDs differ, @@SPID and the procedures see it.
    // A procedure that only reads runs while another client holds the write lock; one declared
    // so that writes all the same fails and leaves nothing; prepare writes, list reads.
    void readingProceduresTakeNoWriteLock()
    {
        TestDatabase db(testCatalog());
        Connection& c = db.connection();
        auto writer = db.openAnother();
        writer->database().run(QStringLiteral("BEGIN IMMEDIATE; INSERT INTO test_Location VALUES (1, 'W')"));
        QCOMPARE(c.open(QStringLiteral("exec test_Read 1")).value(0, "n"), Value(qint64(0)));
        QCOMPARE(c.open(QStringLiteral("exec test_PrepareAndList 1, 1")).value(0, "n"), Value(qint64(0)));
        writer->database().run(QStringLiteral("COMMIT"));

        QCOMPARE(failureOf([&] { c.open(QStringLiteral("exec test_ReadButWrite 2")); }).number, EmbeddedError::Number);
        QCOMPARE(c.open(QStringLiteral("exec test_Read 2")).value(0, "n"), Value(qint64(0)));
        c.open(QStringLiteral("exec test_PrepareAndList 2, 0"));
        QCOMPARE(c.open(QStringLiteral("exec test_PrepareAndList 2, 1")).value(0, "n"), Value(qint64(2)));
        // The connection writes again after a reading procedure.
        db.database().run(QStringLiteral("INSERT INTO test_Location VALUES (3, 'X')"));
        QCOMPARE(c.open(QStringLiteral("exec test_Read 3")).value(0, "n"), Value(qint64(1)));
    }

    void sessions()
    {
        TestDatabase db(testCatalog());
        auto second = db.openAnother();
        const int first = db.database().spid();
        QVERIFY(first > 0);
        QVERIFY(second->database().spid() != first);
        QCOMPARE(db.connection().open(QStringLiteral("select @@SPID as s")).value(0, "s"), Value(qint64(first)));
        QCOMPARE(second->open(QStringLiteral("select -@@spid as s")).value(0, "s"), Value(qint64(-second->database().spid())));

        const int secondSpid = second->database().spid();
        second.reset();
        QVERIFY(db.openAnother()->database().spid() != secondSpid);  // numbers are not reused

        QCOMPARE(db.database().hostName(), QSysInfo::machineHostName());
        QCOMPARE(db.connection().open(QStringLiteral("select host_name() as h")).value(0, "h"),
                 Value(QSysInfo::machineHostName()));
    }
};

QTEST_GUILESS_MAIN(tst_Procedures)
#include "tst_procedures.moc"
