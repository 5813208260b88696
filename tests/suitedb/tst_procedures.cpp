#include "data/Session.h"
#include "platform/Failure.h"
#include "suitedb/ProcedureCall.h"
#include "support/TestDatabase.h"

#include <QtTest>

namespace {

// A small catalog: a table of locations and procedures that change and read it.
SuiteCatalog testCatalog()
{
    SuiteCatalog catalog = SuiteCatalog::instance();
    catalog.addSchema(QStringLiteral(
        "CREATE TABLE test_Location (Rank SMALLINT, Stand SMALLINT, ItemCode NVARCHAR(50) COLLATE Polish_CI_AS,"
        " Quantity FLOAT)"));
    catalog.addProcedure({QStringLiteral("test_Put"),
                          {{QStringLiteral("@Rank"), ParameterDirection::Input, FieldType::SmallInt, Value()},
                           {QStringLiteral("@Stand"), ParameterDirection::Input, FieldType::SmallInt, Value(1)},
                           {QStringLiteral("@ItemCode"), ParameterDirection::Input, FieldType::VarWChar, Value()},
                           {QStringLiteral("@Msg"), ParameterDirection::InputOutput, FieldType::VarWChar, Value()}},
                          [](ProcedureCall& call) {
                              call.run(QStringLiteral("INSERT INTO test_Location (Rank, Stand, ItemCode) VALUES (?, ?, ?)"),
                                       {call.arg("Rank"), call.arg("@stand"), call.arg("ITEMCODE")});
                              if (call.arg("ItemCode").isNull()) call.raise(QStringLiteral("Nie wybrano materiału"));
                              return 0;
                          }});
    catalog.addProcedure({QStringLiteral("test_List"),
                          {{QStringLiteral("@Rank"), ParameterDirection::Input, FieldType::Integer, Value()}},
                          [](ProcedureCall& call) {
                              call.setResult(call.query(QStringLiteral("SELECT ItemCode, Stand FROM test_Location WHERE Rank = ?"),
                                                        {call.arg("Rank")}));
                              return 0;
                          }});
    return catalog;
}

}

class tst_Procedures : public QObject {
    Q_OBJECT

private slots:
    void execTextRunsProcedure()
    {
        TestDatabase db(testCatalog());
        Connection& c = Session::requireConnection();
        QVERIFY(!c.open(QStringLiteral("exec test_Put 1,2,N'A''B'")).isOpen());
        const RecordSet rows = c.open(QStringLiteral("exec test_List 1"));
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.value(0, "ItemCode"), Value("A'B"));
        QCOMPARE(rows.value(0, "Stand"), Value(qint64(2)));
    }
};

QTEST_GUILESS_MAIN(tst_Procedures)
#include "tst_procedures.moc"
