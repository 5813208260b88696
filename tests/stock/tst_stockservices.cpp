/*
 * Runs the stock services' procedure members against test procedures in a test database and checks
 * both their results and the inputs they send. answeringCatalog registers procedures that log each
 * input into test_Call and answer with the code, message and quantity in test_Answer.
 * procedureMembers pairs each member with the procedure it must call and the exact inputs it must
 * send. answers runs every member under codes 0, 3 and -2, and failures runs them with the
 * session's connection cleared, expecting one error box each. The four services are shared globals
 * made in initTestCase and released in cleanupTestCase.
 */
#include "support/StockFixture.h"

#include "data/Session.h"
#include "services/stock/clsMagSurContent.h"
#include "services/stock/clsMagSurImput.h"
#include "services/stock/clsMagSurImputZelv.h"
#include "services/stock/clsMagSurOutput.h"
#include "suitedb/engine/ProcedureCall.h"
#include "support/RecordingReporter.h"

#include <QtTest>
#include <memory>

namespace {

// Stand-ins of the suite's procedures that answer with the code and message of test_Answer,
// record their inputs in test_Call, and set their further outputs: the issued quantity 12.5
// and, when they accept, the give-out document 77.
SuiteCatalog answeringCatalog()
{
    SuiteCatalog catalog = suiteObjects();
    catalog.addSchema(
        QStringLiteral("CREATE TABLE test_Answer (Code INT, Msg NVARCHAR(100) COLLATE Polish_CI_AS, Quantity FLOAT)"));
    catalog.addSchema(QStringLiteral("CREATE TABLE test_Call (Procedure NVARCHAR(100) COLLATE Polish_CI_AS, "
                                     "Name NVARCHAR(100) COLLATE Polish_CI_AS, Value NVARCHAR(100) COLLATE Polish_CI_AS)"));
    // The single answer row starts as a refusal with code 3. Tests that need another code or
    // message update it, and stagingSetsParametersByName relies on this default to get False.
    catalog.addSchema(QStringLiteral("INSERT INTO test_Answer VALUES (3, 'Odmowa', 12.5)"));
    // Capturing by reference is enough here because this lambda runs only while catalog is alive.
    // The procedure body below captures by value because it is kept in the catalog after this
    // function returns.
    auto answering = [&](const char* name, QStringList inputs, QStringList outputs) {
        QList<SuiteProcedureParam> params;
        for (const QString& in : inputs) params.append({in, ParameterDirection::Input, FieldType::VarWChar, Value()});
        // @ErrDesc is the only text output. Every other output, such as the issued quantity or a
        // document number, is declared Double.
        for (const QString& out : outputs)
            params.append({out, ParameterDirection::InputOutput,
                           out == "@ErrDesc" ? FieldType::VarWChar : FieldType::Double, Value()});
        const QString procedure = QString::fromLatin1(name);
        catalog.addProcedure({procedure, params, [=](ProcedureCall& call) {
                                  // An input the member leaves unset is logged as the text NULL,
                                  // which is the form MemberCall::sent uses for it.
                                  for (const QString& in : inputs)
                                      call.run("INSERT INTO test_Call VALUES (?, ?, ?)",
                                               {procedure, in, call.arg(in).isNull() ? Value("NULL") : call.arg(in)});
                                  const RecordSet answer = call.query("SELECT Code, Msg, Quantity FROM test_Answer");
                                  const int code = answer.value(0, 0).toInt32();
                                  // The message and @QuantityOrg are set whatever the code. Any
                                  // other output is set to 77 only on code 0, so on a refusal
                                  // GiveOutSurOnMag's document number stays unset and the member
                                  // must supply its own -1.
                                  for (const QString& out : outputs) {
                                      if (out == "@ErrDesc") call.setOutput(out, answer.value(0, 1));
                                      else if (out == "@QuantityOrg") call.setOutput(out, answer.value(0, 2));
                                      else if (code == 0) call.setOutput(out, 77);
                                  }
                                  // The code is also the return value, so the codes 3 and -2
                                  // exercise a positive and a negative refusal.
                                  return code;
                              }});
    };
    // Both staging procedures take these twelve inputs in this order. The members pass the user
    // before the number code, so only binding by name logs each value under the right name.
    const QStringList staging{"@DocEntry", "@DocNum", "@LineNum", "@BarCode", "@NumberCode", "@Quantity", "@UserSign",
                              "@LineGrd", "@DeleteLine", "@ItemCode", "@Aplication", "@Operation"};
    answering("Zelv_mag_BarCode_Add_Temp", staging, {});
    answering("Zelv_mag_BarCode_Input_Zelv_Temp", staging, {});
    answering("Zelv_mag_BarCode_Clear_Temp", {"@UserSign", "@Param", "@Aplication", "@Operation"}, {});
    answering("Zelv_mag_Prop_Location_Change", {"@UserSign", "@ID", "@IDCodeBar"}, {});
    answering("Zelv_mag_Add_Sur_On_Bufor", {"@UserSign", "@Aplication", "@Operation"}, {"@ErrDesc"});
    answering("Zelv_mag_Add_Sur_On_Location",
              {"@DocEntry", "@LineNum", "@BarCodeSur", "@BarCodeLoc", "@UserSign", "@Operation"}, {"@ErrDesc"});
    answering("Zelv_mag_Watch_Prop_Location_Confirm", {"@UserSign", "@Aplication", "@Operation"}, {"@ErrDesc"});
    answering("zelv_mag_Confirm_Quantity_Input_Zelv",
              {"@GiveOutDocNum", "@GiveOutLineNum", "@BarCode", "@ItemCode", "@Quantity", "@Aplication", "@Operation"},
              {"@ErrDesc", "@QuantityOrg"});
    answering("Zelv_mag_BarCode_Add_Temp_Out",
              {"@DocNum", "@ItemCode", "@QuantityProp", "@QuantityOut", "@UserSign", "@LineGrd", "@PropOrOut",
               "@DeleteLine", "@Aplication", "@Param", "@BarCode"},
              {"@ErrDesc"});
    answering("Zelv_mag_GiveOut_Sur_On_Location",
              {"@DocNumZelv", "@DocEntryZelv", "@LineNumZelv", "@UserSign", "@UserSignGiveOut", "@Aplication"},
              {"@GiveOutDocNum", "@ErrDesc"});
    answering("Zelv_mag_Confirm_Item_GiveOut", {"@ItemCode", "@Aplication"}, {"@ErrDesc"});
    answering("Zelv_mag_Add_PurchesOrders_GiveOut",
              {"@Aplication", "@UserSign", "@UserSignGiveOut", "@DocEntry", "@AddOrDelete"}, {"@ErrDesc"});
    answering("Zelv_mag_Add_ItemCode_GiveOut",
              {"@Aplication", "@UserSign", "@UserSignGiveOut", "@ItemCode", "@AddOrDelete"}, {"@ErrDesc"});
    answering("Zelv_mag_Clear_PurchesOrders_GiveOut", {"@Aplication", "@UserSign", "@Param"}, {});
    answering("Zelv_mag_Clear_ItemCode_GiveOut", {"@Aplication", "@UserSign", "@Param"}, {});
    return catalog;
}

// One member of a service: its class name, its call (true when it gave the expected result
// and message), what it reads back, and the procedure it runs with the inputs that procedure
// must receive, by name ("NULL" for one the member leaves unset). The arguments differ from
// one another, so inputs swapped between parameters show.
struct MemberCall {
    QString className;
    QString member;
    // When false, failures requires run to return true. For members that read a message, failures
    // checks only the box.
    bool readsMessage = true;
    // Receives whether the procedure accepts and the message it hands back. Returns true only when
    // the member's result equals that flag and every output it checks matches.
    std::function<bool(bool accepted, const QString& expectedMessage)> run;
    QString procedure;
    // Compared whole with the logged rows, so a missing input, an extra one or a swapped value
    // fails the row.
    QMap<QString, QString> sent;
};

// Shared by every row; the checks below read these pointers only when they run, after initTestCase
// has made them.
std::shared_ptr<clsMagSurImput> receipt;
std::shared_ptr<clsMagSurImputZelv> comeBack;
std::shared_ptr<clsMagSurOutput> issue;
std::shared_ptr<clsMagSurContent> content;

using Sent = QMap<QString, QString>;

// Every procedure member of the three services.
QList<MemberCall> procedureMembers()
{
    QList<MemberCall> calls;
    // Takes run last, while MemberCall's brace initialisation needs the fields' own order, which
    // puts run before procedure.
    auto add = [&](const QString& cls, const QString& member, bool readsMessage, const QString& procedure,
                   const Sent& sent, std::function<bool(bool, const QString&)> run) {
        calls.append({cls, member, readsMessage, run, procedure, sent});
    };
    const QString in = "clsMagSurInput", zelv = "clsMagSurInputZelv", out = "clsMagSurOutput";
    // Every staged value is distinct, for example user 7 against number code 42, so two arguments
    // bound to each other's parameters change the logged map.
    const Sent staged{{"@DocEntry", "812"}, {"@DocNum", "4700"},   {"@LineNum", "3"},     {"@BarCode", "B-1"},
                      {"@NumberCode", "42"}, {"@Quantity", "10.5"}, {"@UserSign", "7"},     {"@LineGrd", "-1"},
                      {"@DeleteLine", "N"},  {"@ItemCode", "M-1"},  {"@Aplication", "Z"}, {"@Operation", "P"}};
    const Sent userAndCodes{{"@UserSign", "7"}, {"@Aplication", "Z"}, {"@Operation", "P"}};
    // Takes a getter rather than a pointer, so one set of four checks serves all three classes and
    // the service is read when the check runs.
    auto receiptLike = [&](const QString& cls, auto service) {
        add(cls, "ClearBarCodeOnTemp", false, "Zelv_mag_BarCode_Clear_Temp",
            {{"@UserSign", "7"}, {"@Param", "3"}, {"@Aplication", "Z"}, {"@Operation", "P"}},
            [=](bool ok, const QString&) { return service()->ClearBarCodeOnTemp(7, 3, "Z", "P") == ok; });
        add(cls, "ChangeLocationOnAddSur", false, "Zelv_mag_Prop_Location_Change",
            {{"@UserSign", "7"}, {"@ID", "2"}, {"@IDCodeBar", "3"}},
            [=](bool ok, const QString&) { return service()->ChangeLocationOnAddSur(7, 2, 3) == ok; });
        add(cls, "AddSurOnMag", true, "Zelv_mag_Add_Sur_On_Bufor", userAndCodes, [=](bool ok, const QString& msg) {
            // Starts at -9 so the check proves the code is overwritten. With code 3 the message
            // must be Komunikat 3 and the code 3; with -2 both must carry -2.
            qint16 code = -9;
            QString m = "before";
            return service()->AddSurOnMag(7, "Z", "P", code, m) == ok && m == msg
                   && QStringLiteral("Komunikat %1").arg(code) == msg;
        });
        // Zelv_mag_Add_Sur_On_Location has no @Aplication input, so none is expected in the log.
        add(cls, "AddSurOnLocation", true, "Zelv_mag_Add_Sur_On_Location",
            {{"@DocEntry", "812"}, {"@LineNum", "3"}, {"@BarCodeSur", "S-1"}, {"@BarCodeLoc", "L-2"},
             {"@UserSign", "7"}, {"@Operation", "P"}},
            [=](bool ok, const QString& msg) {
                QString m = "before";
                return service()->AddSurOnLocation(812, 3, "S-1", "L-2", 7, "P", m) == ok && m == msg;
            });
    };
    receiptLike(in, [] { return receipt; });
    receiptLike(zelv, [] { return comeBack; });
    receiptLike(out, [] { return issue; });
    add(in, "AddBarCodeOnTemp", false, "Zelv_mag_BarCode_Add_Temp", staged, [](bool ok, const QString&) {
        return receipt->AddBarCodeOnTemp(812, 4700, 3, "B-1", 10.5, 7, 42, -1, "N", "M-1", "Z", "P") == ok;
    });
    add(in, "ConfirmPropozytionLocation", true, "Zelv_mag_Watch_Prop_Location_Confirm", userAndCodes,
        [](bool ok, const QString& msg) {
            QString m;
            return receipt->ConfirmPropozytionLocation(7, "Z", "P", m) == ok && m == msg;
        });
    add(zelv, "AddBarCodeOnTempInputZelv", false, "Zelv_mag_BarCode_Input_Zelv_Temp", staged,
        [](bool ok, const QString&) {
            return comeBack->AddBarCodeOnTempInputZelv(812, 4700, 3, "B-1", 10.5, 7, 42, -1, "N", "M-1", "Z", "P")
                   == ok;
        });
    add(zelv, "ConfirmPropozytionLocation", true, "Zelv_mag_Watch_Prop_Location_Confirm", userAndCodes,
        [](bool ok, const QString& msg) {
            QString m;
            return comeBack->ConfirmPropozytionLocation(7, "Z", "P", m) == ok && m == msg;
        });
    // The quantity must be 12.5 on a refusal too, because @QuantityOrg is set whatever the code.
    add(zelv, "ConfirmQuantityBarCodeComBackZelvarina", true, "zelv_mag_Confirm_Quantity_Input_Zelv",
        {{"@GiveOutDocNum", "77"}, {"@GiveOutLineNum", "4"}, {"@BarCode", "B-1"}, {"@ItemCode", "M-1"},
         {"@Quantity", "2.5"}, {"@Aplication", "Z"}, {"@Operation", "P"}},
        [](bool ok, const QString& msg) {
            QString m;
            double quantity = 0;
            return comeBack->ConfirmQuantityBarCodeComBackZelvarina(77, 4, "B-1", "M-1", 2.5, "Z", "P", m, quantity)
                       == ok
                   && m == msg && quantity == 12.5;
        });
    // The issue's own confirmation sends the user alone.
    add(out, "ConfirmPropozytionLocation", true, "Zelv_mag_Watch_Prop_Location_Confirm",
        {{"@UserSign", "7"}, {"@Aplication", "NULL"}, {"@Operation", "NULL"}}, [](bool ok, const QString& msg) {
            QString m;
            return issue->ConfirmPropozytionLocation(7, m) == ok && m == msg;
        });
    add(out, "AddBarCodeOnTemp", true, "Zelv_mag_BarCode_Add_Temp_Out",
        {{"@DocNum", "5100"}, {"@ItemCode", "M-1"}, {"@QuantityProp", "10.5"}, {"@QuantityOut", "5.25"},
         {"@UserSign", "7"}, {"@LineGrd", "-1"}, {"@PropOrOut", "O"}, {"@DeleteLine", "N"}, {"@Aplication", "Z"},
         {"@Param", "3"}, {"@BarCode", "B-1"}},
        [](bool ok, const QString& msg) {
            QString m;
            return issue->AddBarCodeOnTemp(5100, "M-1", 10.5, 5.25, 7, -1, "O", "N", "Z", 3, "B-1", m) == ok
                   && m == msg;
        });
    add(out, "GiveOutSurOnMag", true, "Zelv_mag_GiveOut_Sur_On_Location",
        {{"@DocNumZelv", "5100"}, {"@DocEntryZelv", "900"}, {"@LineNumZelv", "4"}, {"@UserSign", "7"},
         {"@UserSignGiveOut", "9"}, {"@Aplication", "Z"}},
        [](bool ok, const QString& msg) {
            QString m;
            qint32 number = 0;
            // The number is 77 only when accepted. On a refusal the procedure leaves
            // @GiveOutDocNum unset and the member must give -1.
            return issue->GiveOutSurOnMag(5100, 900, 4, 7, 9, "Z", m, number) == ok && m == msg
                   && number == (ok ? 77 : -1);
        });
    add(out, "TestItemSurOnMag", true, "Zelv_mag_Confirm_Item_GiveOut", {{"@ItemCode", "M-1"}, {"@Aplication", "Z"}},
        [](bool ok, const QString& msg) {
            QString m;
            return issue->TestItemSurOnMag("M-1", "Z", m) == ok && m == msg;
        });
    add(out, "AddPurchaseOrderTmpGiveOut", true, "Zelv_mag_Add_PurchesOrders_GiveOut",
        {{"@Aplication", "Z"}, {"@UserSign", "7"}, {"@UserSignGiveOut", "9"}, {"@DocEntry", "812"},
         {"@AddOrDelete", "A"}},
        [](bool ok, const QString& msg) {
            QString m;
            return issue->AddPurchaseOrderTmpGiveOut(7, 9, 812, "A", "Z", m) == ok && m == msg;
        });
    add(out, "AddItemCodeTmpGiveOut", true, "Zelv_mag_Add_ItemCode_GiveOut",
        {{"@Aplication", "Z"}, {"@UserSign", "7"}, {"@UserSignGiveOut", "9"}, {"@ItemCode", "M-1"},
         {"@AddOrDelete", "A"}},
        [](bool ok, const QString& msg) {
            QString m;
            return issue->AddItemCodeTmpGiveOut(7, 9, "M-1", "A", "Z", m) == ok && m == msg;
        });
    add(out, "ClearPurchersOrderGiveOut", false, "Zelv_mag_Clear_PurchesOrders_GiveOut",
        {{"@Aplication", "Z"}, {"@UserSign", "7"}, {"@Param", "3"}},
        [](bool ok, const QString&) { return issue->ClearPurchersOrderGiveOut(7, "Z", 3) == ok; });
    add(out, "ClearItemCodeGiveOut", false, "Zelv_mag_Clear_ItemCode_GiveOut",
        {{"@Aplication", "Z"}, {"@UserSign", "7"}, {"@Param", "3"}},
        [](bool ok, const QString&) { return issue->ClearItemCodeGiveOut(7, "Z", 3) == ok; });
    return calls;
}

// The contents service offers the executor alone.
template <class Service>
concept RunsProcedureCalls = requires(Service service, QString text) { service.EcexProcedureParam(text); };
// The concept asks whether EcexProcedureParam can be called with text. These asserts hold at
// compile time that the contents service lacks it and the receipt service has it.
static_assert(!RunsProcedureCalls<clsMagSurContent>);
static_assert(RunsProcedureCalls<clsMagSurImput>);

}

// Registers MemberCall as a meta-type so it can be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(MemberCall)

class tst_StockServices : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this before any test's data function, so every row finds its service already
    // made.
    void initTestCase()
    {
        receipt = std::make_shared<clsMagSurImput>();
        comeBack = std::make_shared<clsMagSurImputZelv>();
        issue = std::make_shared<clsMagSurOutput>();
        content = std::make_shared<clsMagSurContent>();
    }
    void cleanupTestCase()
    {
        // Releases the services when the tests end, rather than when the program's globals are
        // destroyed.
        receipt.reset();
        comeBack.reset();
        issue.reset();
        content.reset();
    }

    // A procedure's refusal (positive or negative) gives False and its message, never a box;
    // its acceptance True with the message it hands back.
    void answers_data()
    {
        QTest::addColumn<MemberCall>("call");
        QTest::addColumn<int>("code");
        // Each member gets three rows, for example clsMagSurOutput GiveOutSurOnMag 0, 3 and -2: 0
        // accepts, 3 and -2 refuse.
        for (const MemberCall& call : procedureMembers())
            for (int code : {0, 3, -2})
                QTest::addRow("%s %s %d", qPrintable(call.className), qPrintable(call.member), code) << call << code;
    }
    void answers()
    {
        QFETCH(MemberCall, call);
        QFETCH(int, code);
        // Builds this row's database from the answering catalog. The answer is then set to this
        // row's code and to the message Komunikat followed by the code, for example Komunikat -2.
        TestDatabase db(answeringCatalog());
        db.database().run("UPDATE test_Answer SET Code = ?, Msg = ?", {code, QStringLiteral("Komunikat %1").arg(code)});
        RecordingReporter reporter;
        // Acceptance is code 0 alone. No box may appear for either outcome.
        QVERIFY(call.run(code == 0, QStringLiteral("Komunikat %1").arg(code)));
        QCOMPARE(reporter.reports.size(), 0);
        const RecordSet sent = db.database().query("SELECT Procedure, Name, Value FROM test_Call");
        QMap<QString, QString> byName;
        // Each logged row must name the expected procedure, so a member that calls another
        // procedure fails even when its inputs are right.
        for (const auto& row : sent.rows()) {
            QCOMPARE(row.at(0).toText(), call.procedure);
            byName.insert(row.at(1).toText(), row.at(2).toText());
        }
        QCOMPARE(byName, call.sent);
    }

    // Without a connection every member shows a box titled with its class and its name and
    // gives False (-1 for the numbers).
    void failures_data()
    {
        QTest::addColumn<MemberCall>("call");
        for (const MemberCall& call : procedureMembers())
            QTest::addRow("%s %s", qPrintable(call.className), qPrintable(call.member)) << call;
        // Query members have no procedure or inputs. Their run ignores its arguments and reports
        // whether the failure value came back, and readsMessage is false so failures checks that
        // result.
        auto query = [](const char* cls, const char* member, std::function<bool()> gaveFailureValue) {
            QTest::addRow("%s %s", cls, member)
                << MemberCall{cls, member, false, [=](bool, const QString&) { return gaveFailureValue(); }};
        };
        query("clsMagSurInput", "GetDocNum", [] { return receipt->GetDocNum(1) == -1; });
        query("clsMagSurInputZelv", "GetDocNum", [] { return comeBack->GetDocNum(1) == -1; });
        query("clsMagSurOutput", "GetDocNumZlecZelv", [] { return issue->GetDocNumZlecZelv(1) == -1; });
        query("clsMagSurInput", "CheckExistRecordOnAdd", [] { return !receipt->CheckExistRecordOnAdd(1); });
        query("clsMagSurOutput", "TestExistsDataOnTmpOutput", [] { return !issue->TestExistsDataOnTmpOutput(1); });
        query("clsMagSurOutput", "TestExistsDataTemPurhcaseAndItemCodeGiveOut",
              [] { return !issue->TestExistsDataTemPurhcaseAndItemCodeGiveOut(1); });
        query("clsMagSurInputZelv", "LoadParamFormLocationChange", [] {
            QString a = "a", b = "b", c = "c";
            double d = 1, e = 2;
            // The outputs must be left as they were: a still holds a and e still holds 2.
            return !comeBack->LoadParamFormLocationChange(1, 1, a, b, c, d, e) && a == "a" && e == 2;
        });
        query("clsMagSurOutput", "GetDataGivOutListPrint", [] {
            QStringList lines{""}, codes{""};
            // The list must still hold its single empty entry, so nothing was cleared or appended.
            return !issue->GetDataGivOutListPrint(1, lines, codes) && lines == QStringList{""};
        });
        query("clsMagSurOutput", "GetDocEntryCheckedPurchaseOrders", [] {
            QStringList entries{""};
            return !issue->GetDocEntryCheckedPurchaseOrders(1, entries);
        });
        query("clsMagSurOutput", "GetDocItemCodeChecked", [] {
            QStringList items{""};
            return !issue->GetDocItemCodeChecked(1, items);
        });
        // The executor reports under each service's own class name.
        const QString text = QStringLiteral("select 1");
        query("clsMagSurInput", "EcexProcedure", [=] { return !receipt->EcexProcedure(text); });
        query("clsMagSurInputZelv", "EcexProcedure", [=] { return !comeBack->EcexProcedure(text); });
        query("clsMagSurOutput", "EcexProcedure", [=] { return !issue->EcexProcedure(text); });
        // The contents service is included because it has EcexProcedure, although it has no
        // EcexProcedureParam.
        query("clsMagSurContent", "EcexProcedure", [=] { return !content->EcexProcedure(text); });
    }
    void failures()
    {
        QFETCH(MemberCall, call);
        RecordingReporter reporter;
        // The connection is restored right after the call and before any check. A failing check
        // returns at once and would otherwise leave later rows without a connection.
        Connection* saved = Session::connection();
        Session::setConnection(nullptr);
        // Procedure members whose message is checked compare it with before, so their result is
        // ignored below.
        const bool result = call.run(false, QStringLiteral("before"));
        Session::setConnection(saved);
        // Members without a message, and every query, must give their failure value here.
        if (!call.readsMessage) QVERIFY(result);  // False, or the failure value of a query
        QCOMPARE(reporter.reports.size(), 1);
        // The title uses the class name as written in MemberCall, for example Error -
        // clsMagSurOutput [GiveOutSurOnMag].
        QCOMPARE(reporter.reports.last().box.title, QStringLiteral("Error - %1 [%2]").arg(call.className, call.member));
    }

    // A return confirmed without the quantity the procedure issued is a failure, whatever
    // the procedure answered: no quantity is no "nothing issued". The message is kept.
    void confirmedQuantityIsNeeded_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("accepted") << 0;
        QTest::newRow("refused") << 3;
    }
    void confirmedQuantityIsNeeded()
    {
        QFETCH(int, code);
        TestDatabase db(answeringCatalog());
        // A NULL quantity leaves @QuantityOrg without a value. With code 0 as well as code 3, the
        // member must then give False and show one box.
        db.database().run("UPDATE test_Answer SET Code = ?, Msg = 'Komunikat', Quantity = NULL", {code});
        RecordingReporter reporter;
        QString message;
        // Starts at -1 so the final check shows that the output was left untouched.
        double quantity = -1;
        QVERIFY(!comeBack->ConfirmQuantityBarCodeComBackZelvarina(77, 1, "1", "M-1", 2, "Z", "Z", message, quantity));
        QCOMPARE(reporter.reports.size(), 1);
        QCOMPARE(reporter.reports.last().box.title,
                 QStringLiteral("Error - clsMagSurInputZelv [ConfirmQuantityBarCodeComBackZelvarina]"));
        QCOMPARE(message, QStringLiteral("Komunikat"));
        QCOMPARE(quantity, -1.0);
    }

    // The staging procedures get @NumberCode and @UserSign from their own arguments whatever
    // the argument order.
    void stagingSetsParametersByName()
    {
        TestDatabase db(answeringCatalog());
        RecordingReporter reporter;
        // The answer row still holds the initial refusal, code 3, so False is expected; only the
        // logged inputs matter here.
        QVERIFY(!receipt->AddBarCodeOnTemp(812, 4700, 3, "123", 10, 7, 42, -1, "N", "M-1", "Z", "P"));
        const RecordSet sent = db.database().query("SELECT Name, Value FROM test_Call ORDER BY Name");
        QHash<QString, QString> byName;
        for (const auto& row : sent.rows()) byName.insert(row.at(0).toText(), row.at(1).toText());
        // Number code 42 and user 7 are passed in the opposite order to the procedure's inputs, so
        // a positional binding would swap these two values.
        QCOMPARE(byName.value("@NumberCode"), QStringLiteral("42"));
        QCOMPARE(byName.value("@UserSign"), QStringLiteral("7"));
        QCOMPARE(byName.value("@LineGrd"), QStringLiteral("-1"));
        QCOMPARE(byName.value("@Quantity"), QStringLiteral("10"));
    }
};

// Runs the tests with a non-GUI application object. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_GUILESS_MAIN(tst_StockServices)
#include "tst_stockservices.moc"
