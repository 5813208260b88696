/*
 * Tests how a stored-procedure call is prepared for ODBC. ProcedureCallPlan::make takes a
 * procedure name, the declared parameter list and the caller's inputs, and returns call escape
 * text, bindings and values; malformed input makes it throw Failure. ProcedureColumns::select
 * turns SQLProcedureColumns-shaped rows into that parameter list. ProcedureColumnsCache keeps one
 * such list per procedure until forget is called. The helpers build a fixed parameter list, print
 * bindings as a comparable string, and fake the catalogue's result set.
 */
#include "data/odbc/ProcedureCallPlan.h"
#include "data/odbc/ProcedureColumns.h"
#include "data/odbc/ProcedureColumnsCache.h"
#include "platform/Failure.h"

#include <QtTest>
#include <sqlext.h>

using Dir = ParameterDirection;

namespace {

// A procedure declared as (@UserSign int, @Aplication nvarchar(1), @Rank int = 0,
// @Stand int = 0, @Msg nvarchar(255) OUTPUT); SQL Server reports OUTPUT as input-output.
QList<ParameterInfo> declared()
{
    // Index in this list is the parameter number that setAt takes and that describeBindings
    // prints: 0 is the return value, 1 to 4 the inputs and 5 the output.
    return {
        {QStringLiteral("@RETURN_VALUE"), Dir::ReturnValue, FieldType::Integer, 10},
        {QStringLiteral("@UserSign"), Dir::Input, FieldType::Integer, 10},
        {QStringLiteral("@Aplication"), Dir::Input, FieldType::VarWChar, 1},
        {QStringLiteral("@Rank"), Dir::Input, FieldType::Integer, 10},
        {QStringLiteral("@Stand"), Dir::Input, FieldType::Integer, 10},
        {QStringLiteral("@Msg"), Dir::InputOutput, FieldType::VarWChar, 255},
    };
}

// Prints each binding as number:direction=value, joined by blanks, so a whole plan compares as one
// string; a null value prints as NULL, and an empty text prints as nothing after the equals sign.
QString describeBindings(const ProcedureCallPlan& plan)
{
    QStringList parts;
    for (const auto& b : plan.bindings) {
        // Any direction other than the first three prints as inout.
        const char* dir = b.direction == Dir::ReturnValue ? "ret"
                          : b.direction == Dir::Input     ? "in"
                          : b.direction == Dir::Output    ? "out"
                                                          : "inout";
        parts.append(QStringLiteral("%1:%2=%3").arg(b.parameter).arg(QLatin1String(dir))
                         .arg(b.value.isNull() ? QStringLiteral("NULL") : b.value.toText()));
    }
    return parts.join(QLatin1Char(' '));
}

// SQLProcedureColumns' result as SQL Server gives it: schema, name, column, column type, data
// type, size and ordinal in their places.
RecordSet procedureColumnRows(const QList<std::tuple<const char*, const char*, const char*, int, int, int, int>>& wanted)
{
    // Follows the ODBC SQLProcedureColumns layout of 19 columns; counted from zero, schema is 1,
    // name 2, column 3, column type 4, data type 5, size 7 and ordinal 17, and every other cell
    // stays null.
    QList<RecordSet::Column> columns;
    for (int i = 0; i < 19; ++i) columns.append({QStringLiteral("c%1").arg(i), FieldType::VarWChar});
    QList<RecordSet::Row> rows;
    for (const auto& [schema, name, column, columnType, dataType, size, ordinal] : wanted) {
        RecordSet::Row r(19, Value::null());
        r[1] = schema; r[2] = name; r[3] = column; r[4] = columnType; r[5] = dataType; r[7] = size;
        r[17] = ordinal;
        rows.append(r);
    }
    return RecordSet(columns, rows);
}

}

// QTest::addColumn and QFETCH can carry only types registered as metatypes.
Q_DECLARE_METATYPE(ProcedureInputs)
Q_DECLARE_METATYPE(Value)

class TestProcedureCallPlan : public QObject {
    Q_OBJECT
private slots:
    // In the expected call text a set input takes a ?, an unset input between set places takes an
    // empty place, and the output always takes a ? because its value is read back.
    void plan_data()
    {
        QTest::addColumn<ProcedureInputs>("inputs");
        QTest::addColumn<QString>("callText");
        QTest::addColumn<QString>("bindings");

        QTest::newRow("all set by name")
            << ProcedureInputs().set("@UserSign", 5).set("@Aplication", "Z").set("@Rank", 1).set("@Stand", 2)
            << "{? = call Zelv_mag_Test(?,?,?,?,?)}"
            << "0:ret=NULL 1:in=5 2:in=Z 3:in=1 4:in=2 5:inout=NULL";
        QTest::newRow("names without @ and in any case")
            << ProcedureInputs().set("usersign", 7).set("APLICATION", "W")
            << "{? = call Zelv_mag_Test(?,?,,,?)}"
            << "0:ret=NULL 1:in=7 2:in=W 5:inout=NULL";
        QTest::newRow("unset input in the middle gets an empty place")
            << ProcedureInputs().set("@UserSign", 1).set("@Stand", 4)
            << "{? = call Zelv_mag_Test(?,,,?,?)}"
            << "0:ret=NULL 1:in=1 4:in=4 5:inout=NULL";
        QTest::newRow("nothing set still reads the output")
            << ProcedureInputs()
            << "{? = call Zelv_mag_Test(,,,,?)}"
            << "0:ret=NULL 5:inout=NULL";
        QTest::newRow("by position, as the exec text pieces go")
            << ProcedureInputs().setAt(1, "5").setAt(2, "Z").setAt(3, "0").setAt(5, "NULL")
            << "{? = call Zelv_mag_Test(?,?,?,,?)}"
            << "0:ret=NULL 1:in=5 2:in=Z 3:in=0 5:inout=NULL";
        QTest::newRow("output given a value goes in with it")
            << ProcedureInputs().set("@Msg", "")
            << "{? = call Zelv_mag_Test(,,,,?)}"
            << "0:ret=NULL 5:inout=";
        // Value::null() counts as set and is bound as NULL; a default Value() counts as unset, so
        // @Rank gets an empty place.
        QTest::newRow("Null is sent, Empty is not")
            << ProcedureInputs().set("@UserSign", Value::null()).set("@Rank", Value())
            << "{? = call Zelv_mag_Test(?,,,,?)}"
            << "0:ret=NULL 1:in=NULL 5:inout=NULL";
        // Names match without regard to case, so @rank replaces the earlier @Rank.
        QTest::newRow("name set twice keeps the last")
            << ProcedureInputs().set("@Rank", 1).set("@rank", 3)
            << "{? = call Zelv_mag_Test(,,?,,?)}"
            << "0:ret=NULL 3:in=3 5:inout=NULL";
    }
    void plan()
    {
        QFETCH(ProcedureInputs, inputs);
        QFETCH(QString, callText);
        QFETCH(QString, bindings);
        const auto plan = ProcedureCallPlan::make(QStringLiteral("Zelv_mag_Test"), declared(), inputs);
        QCOMPARE(plan.callText, callText);
        QCOMPARE(describeBindings(plan), bindings);
        // values keeps one entry per declared parameter, return value included: 6 here.
        QCOMPARE(plan.values.size(), declared().size());
    }

    // Without the output, unset inputs after the last set one are dropped with their commas: only
    // @UserSign set gives (?), and nothing set gives no parentheses and a single return-value
    // binding.
    void trailingUnsetInputsAreLeftOut()
    {
        const QList<ParameterInfo> inputsOnly = declared().mid(0, 5);
        auto plan = ProcedureCallPlan::make(QStringLiteral("p"), inputsOnly, ProcedureInputs().set("@UserSign", 1));
        QCOMPARE(plan.callText, QStringLiteral("{? = call p(?)}"));
        plan = ProcedureCallPlan::make(QStringLiteral("dbo.p"), inputsOnly, ProcedureInputs());
        QCOMPARE(plan.callText, QStringLiteral("{? = call dbo.p}"));
        QCOMPARE(plan.bindings.size(), 1);
    }

    // A pure output is bound as Output while unset; given a value, it is bound as InputOutput and
    // carries that value.
    void pureOutputBindsAsOutputUntilSet()
    {
        QList<ParameterInfo> list = {{"@RETURN_VALUE", Dir::ReturnValue, FieldType::Integer, 10},
                                     {"@Code", Dir::Output, FieldType::Integer, 10}};
        auto plan = ProcedureCallPlan::make("p", list, {});
        QCOMPARE(plan.bindings.at(1).direction, Dir::Output);
        plan = ProcedureCallPlan::make("p", list, ProcedureInputs().set("@Code", 3));
        QCOMPARE(plan.bindings.at(1).direction, Dir::InputOutput);
        QCOMPARE(plan.bindings.at(1).value, Value(3));
    }

    void valuesKeepWhatWasSet()
    {
        const auto plan = ProcedureCallPlan::make("p", declared(), ProcedureInputs().set("@Rank", 9));
        // Index 1 (@UserSign) was not set, so it stays empty; index 3 holds the 9 set for @Rank.
        QVERIFY(plan.values.at(1).isEmpty());
        QCOMPARE(plan.values.at(3), Value(9));
    }

    // 3265 marks names or positions that match no settable parameter: position 0 is the return
    // value and 6 lies past the five parameters. 0x80040E14 marks text that is too long and
    // procedure names the call text cannot hold as they are.
    void refused_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<ProcedureInputs>("inputs");
        QTest::addColumn<int>("number");
        QTest::newRow("unknown name") << "p" << ProcedureInputs().set("@Nope", 1) << 3265;
        QTest::newRow("return value by name") << "p" << ProcedureInputs().set("@RETURN_VALUE", 1) << 3265;
        QTest::newRow("position 0") << "p" << ProcedureInputs().setAt(0, 1) << 3265;
        QTest::newRow("more pieces than parameters") << "p" << ProcedureInputs().setAt(6, 1) << 3265;
        // The server would cut it to nvarchar(1) without a word.
        QTest::newRow("text longer than its parameter") << "p" << ProcedureInputs().set("@Aplication", "ZW")
                                                         << int(0x80040E14);
        QTest::newRow("name closing the escape") << "p} drop table x --" << ProcedureInputs() << int(0x80040E14);
        QTest::newRow("name with a blank") << "exec p" << ProcedureInputs() << int(0x80040E14);
        QTest::newRow("empty name") << "" << ProcedureInputs() << int(0x80040E14);
    }
    // make must throw a Failure carrying the row's number; returning at all fails the row.
    void refused()
    {
        QFETCH(QString, procedure);
        QFETCH(ProcedureInputs, inputs);
        QFETCH(int, number);
        try {
            ProcedureCallPlan::make(procedure, declared(), inputs);
            QFAIL("the plan was made");
        } catch (const Failure& failure) {
            QCOMPARE(failure.number, number);
        }
    }

    void textLengthsChecked_data()
    {
        // Only text is measured, in characters; a declared size of 0 takes any length.
        QTest::addColumn<int>("declared");  // 0: nvarchar(max)
        QTest::addColumn<Value>("value");
        QTest::addColumn<bool>("refused");
        QTest::newRow("as long as declared") << 3 << Value("abc") << false;
        QTest::newRow("one longer") << 3 << Value("abcd") << true;
        QTest::newRow("unlimited") << 0 << Value(QString(9000, 'x')) << false;
        QTest::newRow("a number is no text") << 3 << Value(123456) << false;
    }
    void textLengthsChecked()
    {
        QFETCH(int, declared);
        QFETCH(Value, value);
        QFETCH(bool, refused);
        const QList<ParameterInfo> list{{"@RETURN_VALUE", Dir::ReturnValue, FieldType::Integer, 10},
                                        {"@Code", Dir::Input, FieldType::VarWChar, declared}};
        try {
            ProcedureCallPlan::make("zelv_p", list, ProcedureInputs().set("@Code", value));
            QVERIFY(!refused);
        } catch (const Failure& failure) {
            QVERIFY(refused);
            // Only the one-longer row reaches here, so the message's 4 and 3 are fixed.
            QCOMPARE(failure.description, QStringLiteral("zelv_p: the text for @Code has 4 characters, the parameter "
                                                         "takes at most 3."));
        }
    }

    // The server sends outputs of unlimited size after the others; a driver that hands values
    // over in arrival order would swap them when such an output is declared first.
    void outputOrder_data()
    {
        // Outputs are named @Out followed by the list size at the moment they are added; the first
        // one is always @Out2. In the unlimited-first row @Out2 is the unlimited output and is
        // refused.
        QTest::addColumn<QList<int>>("outputSizes");  // in declared order; 0: unlimited
        QTest::addColumn<bool>("refusedInArrivalOrder");
        QTest::newRow("limited only") << QList<int>{10, 4000} << false;
        // Unlimited outputs placed after every limited one are accepted even in arrival order.
        QTest::newRow("unlimited last") << QList<int>{4000, 0, 0} << false;
        QTest::newRow("unlimited first") << QList<int>{0, 4000} << true;
    }
    void outputOrder()
    {
        QFETCH(QList<int>, outputSizes);
        QFETCH(bool, refusedInArrivalOrder);
        QList<ParameterInfo> list{{"@RETURN_VALUE", Dir::ReturnValue, FieldType::Integer, 10},
                                  {"@In", Dir::Input, FieldType::VarWChar, 0}};
        for (const int size : outputSizes)
            list.append({QStringLiteral("@Out%1").arg(list.size()), Dir::InputOutput, FieldType::VarWChar, size});
        // The default mode accepts every row; a throw here fails the test.
        ProcedureCallPlan::make("p", list, {});  // a driver that matches outputs by parameter
        try {
            // With InArrivalOrder, an unlimited output declared before a limited one is refused,
            // and the message names it.
            ProcedureCallPlan::make("p", list, {}, ProcedureCallPlan::Outputs::InArrivalOrder);
            QVERIFY(!refusedInArrivalOrder);
        } catch (const Failure& failure) {
            QVERIFY(refusedInArrivalOrder);
            QVERIFY2(failure.description.contains("@Out2"), qPrintable(failure.description));
        }
    }

    // SQLProcedureColumns matches names as patterns; only the procedure's own rows count.
    void selectsTheProcedureOwnRows()
    {
        // Rows are out of ordinal order; ZelvAmag_X would match the name if _ were read as a
        // pattern wildcard; and schema old repeats the name.
        const RecordSet rows = procedureColumnRows({
            {"dbo", "Zelv_mag_X;1", "@Msg", SQL_PARAM_INPUT_OUTPUT, SQL_WVARCHAR, 255, 2},
            {"dbo", "Zelv_mag_X;1", "@RETURN_VALUE", SQL_RETURN_VALUE, SQL_INTEGER, 10, 0},
            {"dbo", "ZelvAmag_X;1", "@Other", SQL_PARAM_INPUT, SQL_INTEGER, 10, 1},
            {"dbo", "Zelv_mag_X;1", "@Rank", SQL_PARAM_INPUT, SQL_SMALLINT, 5, 1},
            {"old", "Zelv_mag_X;1", "@Old", SQL_PARAM_INPUT, SQL_INTEGER, 10, 1},
        });
        // A lower-case name still matches, the ;1 suffix is ignored, and the result is sorted by
        // ordinal, so the return value comes first and @Msg last.
        const auto list = ProcedureColumns::select(rows, QStringLiteral("zelv_mag_x"));
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0].info.name, QStringLiteral("@RETURN_VALUE"));
        QCOMPARE(list[0].info.direction, Dir::ReturnValue);
        QCOMPARE(list[1].info.name, QStringLiteral("@Rank"));
        // SQL_SMALLINT maps to FieldType::SmallInt.
        QCOMPARE(list[1].info.type, FieldType::SmallInt);
        QCOMPARE(list[2].info.name, QStringLiteral("@Msg"));
        QCOMPARE(list[2].info.direction, Dir::InputOutput);
        QCOMPARE(list[2].info.type, FieldType::VarWChar);
        QCOMPARE(list[2].info.size, 255);

        // nvarchar(max) as a catalogue reports it: no length, or the long kind's.
        const auto unlimited = ProcedureColumns::select(procedureColumnRows({
            {"dbo", "p;1", "@A", SQL_PARAM_INPUT, SQL_WVARCHAR, 0, 1},
            {"dbo", "p;1", "@B", SQL_PARAM_INPUT, SQL_WLONGVARCHAR, 1073741823, 2},
            {"dbo", "p;1", "@C", SQL_PARAM_INPUT, SQL_VARCHAR, 8000, 3},
        }), QStringLiteral("p"));
        // A length of 0 and the wide long type both give size 0; a plain varchar keeps its 8000.
        QCOMPARE(unlimited[1].info.size, 0);
        QCOMPARE(unlimited[2].info.size, 0);
        QCOMPARE(unlimited[3].info.size, 8000);

        // Naming the schema selects old's row alone, and a return value is added before it.
        const auto old = ProcedureColumns::select(rows, QStringLiteral("old.Zelv_mag_X"));
        QCOMPARE(old.size(), 2);
        QCOMPARE(old[0].info.direction, Dir::ReturnValue);  // added: the driver reported none
        QCOMPARE(old[1].info.name, QStringLiteral("@Old"));
    }

    // A connection asks the server for a procedure's list once; another connection asks for
    // its own; a failed call or a failed read leaves nothing stale behind.
    void parameterListsReadOncePerConnection()
    {
        // The reader captures server by reference, so assigning it later changes what later reads
        // return.
        RecordSet server = procedureColumnRows({
            {"dbo", "Zelv_mag_X;1", "@RETURN_VALUE", SQL_RETURN_VALUE, SQL_INTEGER, 10, 0},
            {"dbo", "Zelv_mag_X;1", "@Rank", SQL_PARAM_INPUT, SQL_SMALLINT, 5, 1},
        });
        bool serverDown = false;
        // Counts every call to the reader, failed ones included.
        int reads = 0;
        const auto reader = [&](const QString& procedure) {
            ++reads;
            if (serverDown) throw Failure(-2147467259, QStringLiteral("[Microsoft][ODBC] Communication link failure"));
            return ProcedureColumns::select(server, procedure);
        };
        // Two caches sharing one reader stand for two connections.
        ProcedureColumnsCache first(reader), second(reader);

        QCOMPARE(first.columns("Zelv_mag_X").size(), 2);
        QCOMPARE(first.columns("Zelv_mag_X").size(), 2);
        // The second request on first was answered from its cache.
        QCOMPARE(reads, 1);
        QCOMPARE(second.columns("Zelv_mag_X")[1].info.name, QStringLiteral("@Rank"));
        QCOMPARE(reads, 2);

        // The procedure gains a parameter; after a failed call the connection reads it again.
        server = procedureColumnRows({
            {"dbo", "Zelv_mag_X;1", "@RETURN_VALUE", SQL_RETURN_VALUE, SQL_INTEGER, 10, 0},
            {"dbo", "Zelv_mag_X;1", "@Rank", SQL_PARAM_INPUT, SQL_SMALLINT, 5, 1},
            {"dbo", "Zelv_mag_X;1", "@Msg", SQL_PARAM_INPUT_OUTPUT, SQL_WVARCHAR, 255, 2},
        });
        // Still 2: the cache keeps the old list until forget drops it, and the next request then
        // reads 3.
        QCOMPARE(first.columns("Zelv_mag_X").size(), 2);
        first.forget("Zelv_mag_X");
        QCOMPARE(first.columns("Zelv_mag_X").size(), 3);
        QCOMPARE(reads, 3);

        serverDown = true;
        // The failed read throws and stores nothing, so the next request reads again; reads goes
        // from 3 to 5.
        QVERIFY_THROWS_EXCEPTION(Failure, first.columns("Zelv_mag_Y"));
        serverDown = false;
        // Zelv_mag_Y has no rows, so only the added return value comes back.
        QCOMPARE(first.columns("Zelv_mag_Y").size(), 1);  // the return value alone: no such procedure
        QCOMPARE(reads, 5);
    }
};

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestProcedureCallPlan)
#include "tst_procedurecallplan.moc"
