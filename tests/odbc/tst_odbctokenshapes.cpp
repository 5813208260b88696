// The ODBC back end, through FreeTDS, against the token streams SQL Server sends as MS-TDS
// defines them, replayed by a scripted responder: row counts and messages before rows, errors
// after rows or beside a return value of 0, outputs of unlimited size sent last, values of
// each kind, single-byte Polish text, errors that end a batch or do not.
#include "data/odbc/OdbcConnection.h"
#include "platform/Failure.h"
#include "support/ScriptedTds.h"

#include <QtTest>
#include <sqlext.h>

using namespace TdsScript;

namespace {

const QString Polish = QStringLiteral("Zażółć gęślą jaźń");
const QDateTime Moment(QDate(2024, 3, 5), QTime(7, 8, 9, 123));

QString longText(qsizetype length)
{
    QString text;
    while (text.size() < length) text += Polish;
    return text.left(length);
}

// One parameter as sp_sproc_columns describes it (ODBC 3): its column type (1 input, 2
// input-output, 5 return value), ODBC data type, type name, precision, length and scale.
struct Param {
    const char* name;
    int columnType;
    int dataType;
    const char* typeName;
    int precision;
    int length;
    int scale;
};

const Param ReturnValue{"@RETURN_VALUE", SQL_RETURN_VALUE, SQL_INTEGER, "int", 10, 4, 0};

Param nvarcharParam(const char* name, int columnType, int characters)
{
    return {name, columnType, SQL_WVARCHAR, "nvarchar", characters, 2 * characters, -1};
}

// sp_sproc_columns' answer to an RPC: its result set, then the procedure's end.
QByteArray catalogue(const QString& procedure, const QList<Param>& params)
{
    const Typed sysname = nvarcharNull(128), smallint = intNull(2), integer = intNull(4);
    QByteArray out = columns({{"PROCEDURE_QUALIFIER", sysname}, {"PROCEDURE_OWNER", sysname},
                              {"PROCEDURE_NAME", nvarcharNull(134)}, {"COLUMN_NAME", sysname},
                              {"COLUMN_TYPE", smallint}, {"DATA_TYPE", smallint}, {"TYPE_NAME", sysname},
                              {"PRECISION", integer}, {"LENGTH", integer}, {"SCALE", smallint}, {"RADIX", smallint},
                              {"NULLABLE", smallint}, {"REMARKS", varcharPolish(254, {})},
                              {"COLUMN_DEF", nvarcharNull(4000)}, {"SQL_DATA_TYPE", smallint},
                              {"SQL_DATETIME_SUB", smallint}, {"CHAR_OCTET_LENGTH", integer},
                              {"ORDINAL_POSITION", integer}, {"IS_NULLABLE", varcharPolish(254, {})},
                              {"SS_DATA_TYPE", intNull(1)}});
    for (int i = 0; i < params.size(); ++i) {
        const Param& p = params[i];
        const bool text = p.dataType == SQL_WVARCHAR || p.dataType == SQL_VARCHAR;
        out += row({nvarchar(128, "Scripted"), nvarchar(128, "dbo"), nvarchar(134, procedure + ";1"),
                    nvarchar(128, QString::fromUtf8(p.name)), intN(2, p.columnType), intN(2, p.dataType),
                    nvarchar(128, QString::fromLatin1(p.typeName)), intN(4, p.precision), intN(4, p.length),
                    p.scale < 0 ? intNull(2) : intN(2, p.scale), text ? intNull(2) : intN(2, 10),
                    intN(2, p.columnType == SQL_RETURN_VALUE ? 0 : 1), varcharPolish(254, {}), nvarcharNull(4000),
                    intN(2, p.dataType == SQL_TYPE_TIMESTAMP ? SQL_DATETIME : p.dataType),
                    p.dataType == SQL_TYPE_TIMESTAMP ? intN(2, 3) : intNull(2), text ? intN(4, p.length) : intNull(4),
                    intN(4, i), varcharPolish(254, p.columnType == SQL_RETURN_VALUE ? "NO" : "YES"),
                    intN(1, text ? 39 : 38)});
    }
    return out + done(DoneInProc, More | Count, Select, quint64(params.size())) + returnStatus(0)
           + done(DoneProc, 0, Execute, 0);
}

QByteArray procedureEnd(qint32 status, const QByteArray& outputs = {})
{
    return returnStatus(status) + outputs + done(DoneProc, 0, Execute, 0);
}

QString render(const Value& value)
{
    if (value.isNull()) return QStringLiteral("NULL");
    if (value.isDate()) return value.date().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    if (value.isBool()) return value.boolean() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isDouble()) return QString::number(value.floating(), 'g', 15);
    return value.toText();
}

QString render(const RecordSet& rows)
{
    QStringList lines;
    for (int r = 0; r < rows.recordCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rows.columnCount(); ++c) cells.append(render(rows.value(r, c)));
        lines.append(cells.join(QLatin1Char('|')));
    }
    return lines.join(QLatin1Char(';'));
}

QString render(const ProcedureResult& result)
{
    QStringList parts{QStringLiteral("return=") + render(result.returnValue())};
    for (qsizetype i = 1; i < result.parameters.size(); ++i)
        if (result.parameters[i].direction != ParameterDirection::Input)
            parts.append(result.parameters[i].name + QLatin1Char('=') + render(result.values.at(i)));
    return parts.join(QLatin1Char(' '));
}

using Answers = QList<ScriptedTds::Answer>;

}

Q_DECLARE_METATYPE(Answers)

class TestOdbcTokenShapes : public QObject {
    Q_OBJECT

    std::unique_ptr<ScriptedTds> server;

private slots:
    void initTestCase() { server = std::make_unique<ScriptedTds>(); }
    void cleanupTestCase() { server.reset(); }

    // call: "open:<text>", "execute:<procedure>" (inputs: @In = "x" when declared) or
    // "each:<text>|<text>|..."; outcome: the rows, outputs or texts handed over, then
    // " failed <number>" when the call failed, its text holding says.
    void shapes_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("says");
        QTest::addColumn<bool>("sent");  // whether the call reached the server

        const QByteArray twoRows = columns({{"Lp", intNull(4)}, {"Opis", nvarcharNull(50)}})
                                   + row({intN(4, 1), nvarchar(50, "jeden")}) + row({intN(4, 2), nvarchar(50, "dwa")});
        QTest::newRow("row counts of a procedure before its rows")
            << "open:exec test_Rows"
            << Answers{{"test_Rows", done(DoneInProc, More | Count, Insert, 2) + done(DoneInProc, More | Count, Insert, 1)
                                         + twoRows + done(DoneInProc, More | Count, Select, 2) + procedureEnd(0)}}
            << "1|jeden;2|dwa" << "" << true;
        QTest::newRow("row count of a batch statement before rows")
            << "open:insert into t values (1); select Lp, Opis from t"
            << Answers{{"insert into t", done(Done, More | Count, Insert, 1) + twoRows + done(Done, Count, Select, 2)}}
            << "1|jeden;2|dwa" << "" << true;
        QTest::newRow("INFO 5701, 5703 and 8153 before rows")
            << "open:select sum(Ile) as Ile from t"
            << Answers{{"sum(Ile)", message(5701, 2, 0, "Changed database context to 'Zelv'.")
                                        + message(5703, 1, 0, "Changed language setting to Polski.")
                                        + message(8153, 1, 10, "Warning: Null value is eliminated by an aggregate or "
                                                               "other SET operation.")
                                        + columns({{"Ile", intNull(4)}}) + row({intN(4, 3)}) + done(Done, Count, Select, 1)}}
            << "3" << "" << true;

        const QByteArray raisedAfterRows =
            columns({{"Lp", intNull(4)}}) + row({intN(4, 1)}) + done(DoneInProc, More | Count, Select, 1)
            + message(50000, 1, 16, "##Półka jest pełna", "test_RaiseAfterRows", 7) + done(DoneInProc, More | Error, 0, 0);
        QTest::newRow("RAISERROR after a result set")
            << "open:exec test_RaiseAfterRows" << Answers{{"test_RaiseAfterRows", raisedAfterRows + procedureEnd(0)}}
            << " failed 80040e14" << "##Półka jest pełna" << true;
        QTest::newRow("RAISERROR after a result set, by command")
            << "execute:test_RaiseAfterRows"
            << Answers{{"sp_sproc_columns",
                        catalogue("test_RaiseAfterRows", {ReturnValue, nvarcharParam("@Msg", SQL_PARAM_INPUT_OUTPUT, 4000)})},
                       {"test_RaiseAfterRows", raisedAfterRows + procedureEnd(0, returnValue(0, "@Msg", nvarchar(4000, "")))}}
            << " failed 80040e14" << "##Półka jest pełna" << true;
        const QByteArray raisedAlone = message(50000, 1, 16, "##Brak uprawnień", "test_RaiseZero", 3)
                                       + done(DoneInProc, More | Error, 0, 0);
        QTest::newRow("RAISERROR alone with return 0")
            << "execute:test_RaiseZero"
            << Answers{{"sp_sproc_columns",
                        catalogue("test_RaiseZero", {ReturnValue, {"@Code", SQL_PARAM_INPUT, SQL_INTEGER, "int", 10, 4, 0},
                                                     nvarcharParam("@Msg", SQL_PARAM_INPUT_OUTPUT, 4000)})},
                       {"test_RaiseZero", raisedAlone + procedureEnd(0, returnValue(1, "@Msg", nvarchar(4000, "")))}}
            << " failed 80040e14" << "##Brak uprawnień" << true;
        QTest::newRow("RAISERROR alone with return 0, as a text")
            << "open:exec test_RaiseZero" << Answers{{"test_RaiseZero", raisedAlone + procedureEnd(0)}}
            << " failed 80040e14" << "##Brak uprawnień" << true;

        const QString long6000 = longText(6000);
        QTest::newRow("outputs of unlimited size after the others")
            << "execute:test_LobLast"
            << Answers{{"sp_sproc_columns",
                        catalogue("test_LobLast", {ReturnValue, nvarcharParam("@In", SQL_PARAM_INPUT, 0),
                                                   nvarcharParam("@Msg", SQL_PARAM_INPUT_OUTPUT, 4000),
                                                   nvarcharParam("@Long", SQL_PARAM_INPUT_OUTPUT, 0)})},
                       {"test_LobLast", procedureEnd(0, returnValue(1, "@Msg", nvarchar(4000, "gotowe"))
                                                            + returnValue(2, "@Long", nvarchar(0, long6000)))}}
            << "return=0 @Msg=gotowe @Long=" + long6000 << "" << true;
        // The server sends @Msg first; FreeTDS would hand it to @Long.
        QTest::newRow("an output of unlimited size declared before a smaller one is refused")
            << "execute:test_LobFirst"
            << Answers{{"sp_sproc_columns",
                        catalogue("test_LobFirst", {ReturnValue, nvarcharParam("@In", SQL_PARAM_INPUT, 0),
                                                    nvarcharParam("@Long", SQL_PARAM_INPUT_OUTPUT, 0),
                                                    nvarcharParam("@Msg", SQL_PARAM_INPUT_OUTPUT, 4000)})},
                       {"test_LobFirst", procedureEnd(0, returnValue(2, "@Msg", nvarchar(4000, "gotowe"))
                                                             + returnValue(1, "@Long", nvarchar(0, long6000)))}}
            << " failed 80040e14" << "test_LobFirst" << false;

        const Typed when = dateTimeN(Moment), exact = dateTime2N(Moment, 7, 4567), amount = decimalN(19, 6, 1234500000),
                    flag = bitN(true), few = intN(2, -7);
        QTest::newRow("datetime, datetime2(7), decimal(19,6), bit and smallint in rows")
            << "open:select Kiedy, Dokladnie, Kwota, Jest, Ile from t"
            << Answers{{"Dokladnie", columns({{"Kiedy", when}, {"Dokladnie", exact}, {"Kwota", amount}, {"Jest", flag},
                                              {"Ile", few}})
                                         + row({when, exact, amount, flag, few})
                                         + row({intNull(8), {{}, QByteArray(1, '\0')}, {{}, QByteArray(1, '\0')},
                                                {{}, QByteArray(1, '\0')}, intNull(2)})
                                         + done(Done, Count, Select, 2)}}
            << "2024-03-05 07:08:09.123|2024-03-05 07:08:09.123|1234.5|true|-7;NULL|NULL|NULL|NULL|NULL" << "" << true;
        QTest::newRow("datetime, decimal(19,6), bit and smallint as outputs")
            << "execute:test_Kinds"
            << Answers{{"sp_sproc_columns",
                        catalogue("test_Kinds", {ReturnValue,
                                                 {"@Kiedy", SQL_PARAM_INPUT_OUTPUT, SQL_TYPE_TIMESTAMP, "datetime", 23, 16, 3},
                                                 {"@Kwota", SQL_PARAM_INPUT_OUTPUT, SQL_DECIMAL, "decimal", 19, 21, 6},
                                                 {"@Jest", SQL_PARAM_INPUT_OUTPUT, SQL_BIT, "bit", 1, 1, -1},
                                                 {"@Ile", SQL_PARAM_INPUT_OUTPUT, SQL_SMALLINT, "smallint", 5, 2, 0}})},
                       {"test_Kinds", procedureEnd(0, returnValue(0, "@Kiedy", when) + returnValue(1, "@Kwota", amount)
                                                          + returnValue(2, "@Jest", flag) + returnValue(3, "@Ile", few))}}
            << "return=0 @Kiedy=2024-03-05 07:08:09.123 @Kwota=1234.5 @Jest=true @Ile=-7" << "" << true;
        QTest::newRow("a varchar parameter with Polish text")
            << "execute:test_Name"
            << Answers{{"sp_sproc_columns",
                        catalogue("test_Name", {ReturnValue, {"@In", SQL_PARAM_INPUT, SQL_VARCHAR, "varchar", 50, 50, -1},
                                                {"@Echo", SQL_PARAM_INPUT_OUTPUT, SQL_VARCHAR, "varchar", 50, 50, -1}})},
                       {"test_Name", procedureEnd(0, returnValue(1, "@Echo", varcharPolish(50, Polish)))}}
            << "return=0 @Echo=" + Polish << "" << true;

        const QByteArray first = columns({{"a", nvarcharNull(1)}}) + row({nvarchar(1, "A")}) + done(Done, More | Count, Select, 1);
        const QByteArray invalid = message(207, 1, 16, "Invalid column name 'x'.");
        const Answers alone{{"select x", invalid + done(Done, Error, 0, 0)}};
        QTest::newRow("an error that ends the batch")
            << "each:select 'A' as a|select x as b|select 'C' as c"
            << Answers{{"select 'A'", first + invalid + done(Done, Error, 0, 0)}} + alone << "0:A failed 80040e14"
            << "Invalid column name 'x'." << true;
        QTest::newRow("an error the batch goes on after")
            << "each:select 'A' as a|select x as b|select 'C' as c"
            << Answers{{"select 'A'", first + invalid + done(Done, More | Error, 0, 0) + columns({{"c", nvarcharNull(1)}})
                                          + row({nvarchar(1, "C")}) + done(Done, Count, Select, 1)}} + alone
            << "0:A failed 80040e14" << "Invalid column name 'x'." << true;
    }
    void shapes()
    {
        QFETCH(QString, call);
        QFETCH(Answers, answers);
        QFETCH(QString, outcome);
        QFETCH(QString, says);
        QFETCH(bool, sent);
        server->setAnswers(answers);
        OdbcOptions options;  // the driver of the setting's default
        options.loginTimeoutSeconds = 10;
        OdbcConnection connection({QStringLiteral("127.0.0.1,%1").arg(server->port()), "Scripted", "magazyn", "tajne"},
                                  options);
        const qsizetype before = server->requests().size();

        const QString kind = call.section(QLatin1Char(':'), 0, 0);
        const QString what = call.section(QLatin1Char(':'), 1);
        QString got;
        QStringList handed;
        try {
            if (kind == QLatin1String("open")) {
                got = render(connection.open(what));
            } else if (kind == QLatin1String("execute")) {
                ProcedureInputs inputs;
                for (const ParameterInfo& p : connection.parameters(what))
                    if (p.name == QLatin1String("@In")) inputs.set("@In", Polish);
                got = render(connection.execute(what, inputs));
            } else {
                connection.openEach(what.split(QLatin1Char('|')), [&](qsizetype index, RecordSet& rows) {
                    handed.append(QStringLiteral("%1:%2").arg(index).arg(render(rows)));
                });
                got = handed.join(QLatin1Char(' '));
            }
        } catch (const Failure& failure) {
            got = handed.join(QLatin1Char(' ')) + QStringLiteral(" failed %1").arg(quint32(failure.number), 0, 16);
            QVERIFY2(failure.description.contains(says), qPrintable(failure.description));
        }
        QCOMPARE(got, outcome);

        // A call refused before it is sent reaches the server only for its parameter list.
        bool reached = false;
        for (const QString& request : server->requests().mid(before))
            reached = reached || !request.contains(QLatin1String("sp_sproc_columns"));
        QCOMPARE(reached, sent);
    }
};

QTEST_GUILESS_MAIN(TestOdbcTokenShapes)
#include "tst_odbctokenshapes.moc"
