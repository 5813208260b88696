#include "data/DataServiceBase.h"
#include "data/Session.h"
#include "suitedb/engine/ProcedureCall.h"
#include "support/MsgBoxRecorder.h"
#include "support/TestDatabase.h"
#include "widgets/clsError.h"

#include <QtTest>

namespace {

SuiteProcedureParam input(const char* name, FieldType type)
{
    return {QString::fromLatin1(name), ParameterDirection::Input, type, Value()};
}
SuiteProcedureParam message()
{
    return {QStringLiteral("@Msg"), ParameterDirection::InputOutput, FieldType::VarWChar, Value()};
}
QString shown(const Value& v) { return v.isNull() ? QStringLiteral("<null>") : v.toText(); }

// Test-only procedures: a return value and message on demand, an echo of three texts, the
// shifting screen's proposal call, rows, and a raised error.
SuiteCatalog testCatalog()
{
    SuiteCatalog catalog = suiteObjects();
    catalog.addSchema(QStringLiteral("CREATE TABLE test_Item (ItemCode NVARCHAR(20) COLLATE Polish_CI_AS, Qty INTEGER)"));
    catalog.addSchema(QStringLiteral("INSERT INTO test_Item VALUES ('A', 1), ('B', 2)"));
    catalog.addProcedure({QStringLiteral("test_Return"),
                          {input("@Code", FieldType::Integer), input("@NullMsg", FieldType::SmallInt), message()},
                          [](ProcedureCall& call) {
                              const int code = call.arg("Code").toInt32();
                              call.setOutput("@Msg", call.arg("NullMsg").toInt32() == 1
                                                         ? Value::null()
                                                         : Value(QStringLiteral("Komunikat %1").arg(code)));
                              return code;
                          }});
    catalog.addProcedure({QStringLiteral("test_Echo"),
                          {input("@A", FieldType::VarWChar), input("@B", FieldType::VarWChar),
                           input("@C", FieldType::VarWChar), message()},
                          [](ProcedureCall& call) {
                              call.setOutput("@Msg", shown(call.arg("A")) + "|" + shown(call.arg("B")) + "|"
                                                         + shown(call.arg("C")));
                              return 0;
                          }});
    catalog.addProcedure({QStringLiteral("Zelv_mag_Watch_Prop_Location"),
                          {input("@UserSign", FieldType::SmallInt), input("@App", FieldType::VarWChar),
                           input("@Oper", FieldType::VarWChar), input("@Flag", FieldType::SmallInt), message()},
                          [](ProcedureCall& call) {
                              const bool expected = call.arg("UserSign") == Value(qint64(5)) && call.arg("App") == Value("Z")
                                                    && call.arg("Oper") == Value("S") && call.arg("Flag") == Value(qint64(0))
                                                    && call.arg("Msg") == Value("NULL");
                              return expected ? 0 : 1;
                          }});
    catalog.addProcedure({QStringLiteral("test_Rows"), {input("@Mode", FieldType::SmallInt)}, [](ProcedureCall& call) {
                              if (call.arg("Mode").toInt32() == 1)
                                  call.setResult(call.query(QStringLiteral("SELECT ItemCode, Qty FROM test_Item ORDER BY ItemCode")));
                              return 0;
                          }});
    catalog.addProcedure({QStringLiteral("test_Raise"), {message()}, [](ProcedureCall& call) -> int {
                              call.raise(QStringLiteral("Lokacja zajęta"));
                          }});
    return catalog;
}

// A data-service class as the screens write them.
class clsTest : public DataServiceBase {
public:
    clsTest() : DataServiceBase(QStringLiteral("clsTest")) {}

    // A procedure method: inputs by name, the message handed back by reference.
    bool ReturnCode(int code, QString& strMsg)
    {
        return trapProcedure(QStringLiteral("ReturnCode"), &strMsg, [&] {
            const ProcedureOutcome outcome =
                runProcedure(QStringLiteral("test_Return"), ProcedureInputs().set("@Code", code).set("@NullMsg", 0));
            strMsg = outcome.message;
            return outcome.succeeded();
        });
    }
};

}

class TestDataServiceBase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { startErrorReporter(); }

    void ecexProcedureParam_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("message");  // strErrDesc after the call: a trapped failure's text
        QTest::addColumn<QString>("box");      // the reporter's box text; empty: no box
        const QString itemNotFound =
            "3265\r\nItem cannot be found in the collection corresponding to the requested name or ordinal.";
        QTest::newRow("return 0") << "exec test_Return 0,0,NULL" << true << "Komunikat 0" << "";
        QTest::newRow("return 1") << "exec test_Return 1,0,NULL" << false << "Komunikat 1" << "";
        QTest::newRow("return -1") << "exec test_Return -1,0,NULL" << false << "Komunikat -1" << "";
        QTest::newRow("return 40000") << "exec test_Return 40000,0,NULL" << false << "Komunikat 40000" << "";
        QTest::newRow("return -2147483648") << "exec test_Return -2147483648,0,NULL" << false
                                            << "Komunikat -2147483648" << "";
        QTest::newRow("NULL message after 0") << "exec test_Return 0,1,NULL" << true << "" << "";
        QTest::newRow("NULL message after 1") << "exec test_Return 1,1,NULL" << false << "" << "";
        QTest::newRow("too many pieces") << "exec test_Return 0,0,NULL,5" << false << itemNotFound.mid(6) << itemNotFound;
        QTest::newRow("commas and quotes in literals") << "exec test_Echo N'a, b',N'O''Neil','N''x'" << true
                                                       << "a, b|O'Neil|N'x" << "";
        QTest::newRow("blank after the name") << "exec test_Echo " << true << "<null>|<null>|<null>" << "";
        QTest::newRow("no blank after the name") << "exec test_Echo" << false
                                                 << "Invalid procedure call or argument: exec test_Echo"
                                                 << "5\r\nInvalid procedure call or argument: exec test_Echo";
        QTest::newRow("piece of another form") << "exec test_Echo abc" << false
                                               << "Invalid procedure call or argument: abc"
                                               << "5\r\nInvalid procedure call or argument: abc";
        QTest::newRow("proposal call") << "exec Zelv_mag_Watch_Prop_Location 5,N'Z',N'S',0,NULL" << true
                                                  << "NULL" << "";
        QTest::newRow("raised error shows its ## text") << "exec test_Raise NULL" << false << "Lokacja zajęta"
                                                        << "Lokacja zajęta";
    }
    void ecexProcedureParam()
    {
        QFETCH(QString, text);
        QFETCH(bool, result);
        QFETCH(QString, message);
        QFETCH(QString, box);
        TestDatabase db(testCatalog());
        MsgBoxRecorder boxes;
        clsTest service;
        QVERIFY(service.EcexProcedure(QStringLiteral("exec test_Rows 1")));
        QString strErrDesc = QStringLiteral("before");
        QCOMPARE(service.EcexProcedureParam(text, 0, &strErrDesc), result);
        QCOMPARE(strErrDesc, message);
        QVERIFY(!service.recordSet().isOpen());  // closed by the call
        if (box.isEmpty()) {
            QCOMPARE(boxes.count(), 0);
        } else {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().text, box);
            QCOMPARE(boxes.last().style, 16);
            QCOMPARE(boxes.last().title, QStringLiteral("Error - clsTest [EcexProcedureParam]"));
        }
    }

    void ecexProcedure()
    {
        TestDatabase db(testCatalog());
        MsgBoxRecorder boxes;
        clsTest service;
        QVERIFY(service.EcexProcedure(QStringLiteral("exec test_Rows 1")));
        QCOMPARE(service.recordSet().recordCount(), 2);
        QCOMPARE(service.recordSet().value(1, QStringLiteral("itemcode")), Value("B"));
        QVERIFY(service.EcexProcedure(QStringLiteral("exec test_Rows 0")));  // the prepare step: no rows
        QVERIFY(!service.recordSet().isOpen());
        QVERIFY(service.EcexProcedure(QStringLiteral("SELECT Qty FROM test_Item (nolock) WHERE ItemCode = N'A'")));
        QCOMPARE(service.recordSet().recordCount(), 1);
        QCOMPARE(boxes.count(), 0);

        QVERIFY(!service.EcexProcedure(QStringLiteral("SELECT * FROM no_such_table")));
        QVERIFY(!service.recordSet().isOpen());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QStringLiteral("Error - clsTest [EcexProcedure]"));
        QCOMPARE(boxes.last().style, 16);
        QVERIFY(boxes.last().text.startsWith(QString::number(qint32(0x80040E14)) + "\r\n"));
    }

    void withoutConnectionABoxNotACrash()
    {
        MsgBoxRecorder boxes;
        Connection* saved = Session::connection();
        Session::setConnection(nullptr);
        clsTest service;
        QString msg = QStringLiteral("before");
        QVERIFY(!service.EcexProcedure(QStringLiteral("SELECT 1")));
        QVERIFY(!service.ReturnCode(0, msg));
        Session::setConnection(saved);
        QCOMPARE(boxes.count(), 2);
        QVERIFY(boxes.boxes()[0].text.startsWith(QStringLiteral("3709\r\n")));
        QCOMPARE(boxes.boxes()[1].title, QStringLiteral("Error - clsTest [ReturnCode]"));
        QVERIFY(msg.startsWith("The connection cannot be used"));
    }

    // Another client holds the write lock past the wait: the call fails, is reported, and the
    // message the screen shows in its "Komunikat" box is the lock's, never empty.
    void lockedDatabaseHandsBackItsMessage()
    {
        if (TestDatabase::backend() == TestDatabase::Backend::Wire)
            QSKIP("the endpoint's session waits its own busy time");
        TestDatabase db(testCatalog());
        MsgBoxRecorder boxes;
        const std::unique_ptr<EmbeddedConnection> other = db.openAnother();
        other->database().run(QStringLiteral("BEGIN IMMEDIATE"));
        db.database().run(QStringLiteral("PRAGMA busy_timeout = 50"));
        clsTest service;
        QString msg;
        QVERIFY(!service.ReturnCode(0, msg));
        QCOMPARE(msg, QStringLiteral("[Orlavik][Embedded]database is locked"));
        QCOMPARE(boxes.count(), 1);
        QVERIFY(boxes.last().text.endsWith(msg));
        other->database().run(QStringLiteral("ROLLBACK"));
        QVERIFY(service.ReturnCode(0, msg));
    }

    void procedureMethod()
    {
        TestDatabase db(testCatalog());
        MsgBoxRecorder boxes;
        clsTest service;
        QString msg;
        QVERIFY(service.ReturnCode(0, msg));
        QCOMPARE(msg, QStringLiteral("Komunikat 0"));
        QVERIFY(!service.ReturnCode(2, msg));  // a positive return value fails too, unreported
        QCOMPARE(msg, QStringLiteral("Komunikat 2"));
        QCOMPARE(boxes.count(), 0);
        QVERIFY(!service.ReturnCode(-40000, msg));  // a 32-bit return value: a failure, no Overflow
        QCOMPARE(msg, QStringLiteral("Komunikat -40000"));
        QCOMPARE(boxes.count(), 0);
    }
};

QTEST_MAIN(TestDataServiceBase)
#include "tst_dataservicebase.moc"
