#include "platform/Failure.h"
#include "suitedb/engine/EmbeddedError.h"
#include "suitedb/engine/TsqlFront.h"
#include "support/TestDatabase.h"
#include "support/FailureOf.h"

#include <QSysInfo>
#include <QtTest>
#include <thread>

namespace {

// Tables named as the client's texts name them, with just the columns those texts read.
SuiteCatalog frontCatalog()
{
    SuiteCatalog catalog;
    catalog.addSchema(QStringLiteral(R"(
        CREATE TABLE zelv_mag_Location (Rank SMALLINT, Stand SMALLINT, Shelf SMALLINT, Location SMALLINT,
            LocationName NVARCHAR(100) COLLATE Polish_CI_AS, LocationIcon NVARCHAR(100) COLLATE Polish_CI_AS);
        CREATE TABLE zelv_mag_Location_Item (Rank SMALLINT, Stand SMALLINT, Shelf SMALLINT, Location SMALLINT,
            ItemCode NVARCHAR(50) COLLATE Polish_CI_AS, StatLocation_cmb SMALLINT);
        CREATE TABLE zelv_mag_Rank (Rank SMALLINT, RankName NVARCHAR(50) COLLATE Polish_CI_AS);
        CREATE TABLE Zelv_setup (PathBitmapMagSur NVARCHAR(255) COLLATE Polish_CI_AS);
        CREATE TABLE "##Temp_mag_ItemCode_GiveOut" (HostName NVARCHAR(128) COLLATE Polish_CI_AS, SPID INT,
            UserSign INT, ItemCode NVARCHAR(50) COLLATE Polish_CI_AS);
        CREATE TABLE "##Temp_mag_PurchesOrders_GiveOut" (HostName NVARCHAR(128) COLLATE Polish_CI_AS, SPID INT,
            UserSign INT, DocEntry INT);
        CREATE TABLE Zelv_Mag_BarCode_Input_Sur_tym (HostName NVARCHAR(128) COLLATE Polish_CI_AS, SPID INT,
            UserSign INT, YearCode INT, LineGrd INT);
    )"));
    return catalog;
}

void seedWarehouse(EmbeddedDatabase& db)
{
    db.run(QStringLiteral(R"(
        INSERT INTO zelv_mag_Location VALUES (1,1,1,1,'1_1_1_1_LA_2','a.ico'), (1,1,1,2,'1_1_1_2_LB_3','b.ico'),
                                             (2,1,1,1,'2_1_1_1_LA_4','c.ico');
        INSERT INTO zelv_mag_Location_Item VALUES (1,1,1,2,'MAT-1',1);
        INSERT INTO zelv_mag_Rank VALUES (2,'B'), (1,'A'), (10,'K');
    )"));
}

}

class tst_TsqlFront : public QObject {
    Q_OBJECT

private slots:
    // The rewrite of each form, on tokens: what the texts send and what SQLite runs.
    void rewrites_data()
    {
        QTest::addColumn<QString>("tsql");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QStringList>("binds");  // numbers compared with something become bound values
        QTest::newRow("hint without alias") << "select PathBitmapMagSur from Zelv_setup(nolock)"
                                            << "select PathBitmapMagSur from Zelv_setup" << QStringList();
        QTest::newRow("hint after alias") << "select a from zelv_mag_Location A(nolock) left join X B (NOLOCK) ON A.R = B.R"
                                          << "select a from zelv_mag_Location A left join X B ON A.R = B.R" << QStringList();
        QTest::newRow("with hint") << "select 1 from T with (nolock) where a = 1" << "select 1 from T where a = ?"
                                   << QStringList{"1"};
        QTest::newRow("unicode literal") << "select a where ItemCode = N'Półka 1'" << "select a where ItemCode = 'Półka 1'" << QStringList();
        QTest::newRow("isnull") << "select ISNULL(B.x,0) as s" << "select IFNULL(B.x,0) as s" << QStringList();
        QTest::newRow("isnull as a word") << "select isnull from t" << "select isnull from t" << QStringList();
        QTest::newRow("dbo") << "select dbo.fn(1) from dbo.T" << "select fn(1) from T" << QStringList();
        QTest::newRow("spid") << "select a where SPID = -@@SPID" << "select a where SPID = -orlavik_spid()" << QStringList();
        QTest::newRow("spid compared") << "select a where SPID = @@spid and a = 1" << "select a where SPID = orlavik_spid() and a = ?"
                                       << QStringList{"1"};
        QTest::newRow("compared numbers") << "select a where Rank = 1 AND Stand = 12 and P >= 2.5 group by Shelf order by 1"
                                          << "select a where Rank = ? AND Stand = ? and P >= ? group by Shelf order by 1"
                                          << QStringList{"1", "12", "2.5"};
        QTest::newRow("compared in the select list") << "select case when a = 1 then 2 end from T t where b = 1"
                                                     << "select case when a = 1 then 2 end from T t where b = ?"
                                                     << QStringList{"1"};
        QTest::newRow("subquery in the select list")
            << "select (select count(*) from L where L.R = 2) n from T where x = 3 and y in (select z from Z where w = 4)"
            << "select (select count(*) from L where L.R = 2) n from T where x = ? and y in (select z from Z where w = ?)"
            << QStringList{"3", "4"};
        QTest::newRow("derived table's select list")
            << "select * from (select case when a = 1 then 1 end x from T where b = 2) q where c = 3"
            << "select * from (select case when a = 1 then 1 end x from T where b = ?) q where c = ?" << QStringList{"2", "3"};
        QTest::newRow("numbers not compared") << "select cast(a as decimal(19,6)), 3 from T order by 2"
                                              << "select orlavik_convert('decimal(19,6)', '', a, 0), 3 from T order by 2"
                                              << QStringList();
        QTest::newRow("arithmetic") << "select 7/2 as x from T where b = 1 + 1"
                                    << "select orlavik_operate('/', 'int', 7, 'int', 2) as x from T where b = "
                                       "orlavik_operate('+', 'int', 1, 'int', 1)"
                                    << QStringList();
        QTest::newRow("name in brackets") << "select [a]]b] from [T 1] where c = 1" << "select \"a]b\" from \"T 1\" where c = ?"
                                          << QStringList{"1"};
        QTest::newRow("global temporary table") << "select a from ##Temp_X A(nolock)" << "select a from \"##Temp_X\" A" << QStringList();
        QTest::newRow("top") << "select Top 1 1 from T(nolock)  where a = N'x'"
                             << "select 1 from T  where a = 'x' limit 1" << QStringList();
        QTest::newRow("top in brackets") << "select top (5) a from T order by a"
                                         << "select a from T order by a limit 5" << QStringList();
        QTest::newRow("top in a union member")
            << "select top 1 1 from A where x = 1 Union All select top 1 1 from B"
            << "select * from ( select 1 from A where x = 1 limit 1) Union All select * from ( select 1 from B limit 1)" << QStringList();
        QTest::newRow("comments") << "select a /* x /* y */ z */ from T -- w\r where b = 1 --"
                                  << "select a from T where b = ?" << QStringList{"1"};
        QTest::newRow("top in a subquery") << "select a from (select top 2 a from T) q"
                                           << "select a from (select a from T limit 2) q" << QStringList();
    }
    void rewrites()
    {
        QFETCH(QString, tsql);
        QFETCH(QString, sqlite);
        QFETCH(QStringList, binds);
        const TsqlStatement statement = TsqlFront::translate(tsql);
        QCOMPARE(statement.kind, TsqlStatement::Query);
        QCOMPARE(statement.sql, sqlite);
        QStringList bound;
        for (const Value& value : statement.binds) bound.append(value.toDisplayText());
        QCOMPARE(bound, binds);
    }

    // Whatever a literal holds reaches the data unchanged: no form is ever rewritten inside one.
    void literalsPassUnchanged_data()
    {
        QTest::addColumn<QString>("text");
        for (const char* text : {"ISNULL(x,0)", "T(nolock)", "with (nolock)", "select top 1 1", "exec zelv_mag_X 1,2",
                                 "N'", "it's N'x'", "dbo.x", "@@SPID", "#tmp ##tmp", "-- not a comment",
                                 "/* nor this */", "a,b;c", "  blanks  ", "Zażółć gęślą jaźń", ""})
            QTest::newRow(text) << QString::fromUtf8(text);
    }
    void literalsPassUnchanged()
    {
        QFETCH(QString, text);
        TestDatabase db(frontCatalog());
        const QString literal = QStringLiteral("N'") + QString(text).replace(QLatin1Char('\''), QLatin1String("''"))
                                + QLatin1Char('\'');
        db.database().run(QStringLiteral("INSERT INTO zelv_mag_Location_Item (Rank, ItemCode) VALUES (1, ?)"), {text});

        const RecordSet echoed = db.connection().open(QStringLiteral("select ") + literal + QStringLiteral(" as v"));
        QCOMPARE(echoed.value(0, "v"), Value(text));
        const RecordSet found = db.connection().open(
            QStringLiteral("select top 1 ItemCode from zelv_mag_Location_Item(nolock) where ItemCode = ") + literal);
        QCOMPARE(found.recordCount(), 1);
        QCOMPARE(found.value(0, "ItemCode"), Value(text));
    }

    // Texts as the screens send them, run against a small warehouse.
    void clientTexts()
    {
        TestDatabase db(frontCatalog());
        seedWarehouse(db.database());
        Connection& c = db.connection();

        const RecordSet icons = c.open(QStringLiteral(
            " select LocationName,LocationIcon,ISNULL(B.StatLocation_cmb,0) as StatusLocation from zelv_mag_Location A(nolock) "
            " left join zelv_mag_Location_Item B(nolock) ON A.Rank = B.Rank AND A.Stand = B.Stand AND A.Shelf = B.Shelf AND A.Location = B.Location "
            " order by A.Rank,A.Stand,A.Shelf,A.Location"));
        QCOMPARE(icons.recordCount(), 3);
        QCOMPARE(icons.value(0, "StatusLocation"), Value(qint64(0)));
        QCOMPARE(icons.value(1, "statuslocation"), Value(qint64(1)));
        QCOMPARE(icons.value(2, "LocationName"), Value("2_1_1_1_LA_4"));

        const QString presence = QStringLiteral(" select Top 1 1 from zelv_mag_Location_Item(nolock)  where ItemCode = ");
        QCOMPARE(c.open(presence + QStringLiteral("N'mat-1'")).recordCount(), 1);
        QCOMPARE(c.open(presence + QStringLiteral("N'MAT-2'")).recordCount(), 0);

        const RecordSet shelves = c.open(QStringLiteral(
            "select count(*) Location,max(Shelf) as Shelf from zelv_mag_Location where  Stand = 1 and Rank = 1"));
        QCOMPARE(shelves.value(0, "Location"), Value(qint64(2)));
        QCOMPARE(shelves.columns()[0].type, FieldType::Integer);
    }

    // Values typed, computed and converted as the server does, failing in its words.
    void valuesAsTheServerGivesThem_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("error");
        const QDateTime moment(QDate(2024, 3, 5), QTime(7, 8, 9, 123));
        const QString at = QStringLiteral("cast('2024-03-05 07:08:09.123' as datetime)");
        QTest::newRow("whole division") << "7/2" << Value(qint64(3)) << "";
        QTest::newRow("negative whole division") << "-7/2" << Value(qint64(-3)) << "";
        QTest::newRow("modulo") << "7 % 3" << Value(qint64(1)) << "";
        QTest::newRow("decimal division") << "7.0/2" << Value(3.5) << "";
        QTest::newRow("precedence") << "1 + 2 * 3 - 4 / 2" << Value(qint64(5)) << "";
        QTest::newRow("texts joined") << "'a' + N'b'" << Value("ab") << "";
        QTest::newRow("text read as a number") << "'5' + 1" << Value(qint64(6)) << "";
        QTest::newRow("beyond int is decimal") << "2147483648 + 1" << Value(qint64(2147483649)) << "";
        QTest::newRow("bigint") << "cast(2147483647 as bigint) + 1" << Value(qint64(2147483648)) << "";
        QTest::newRow("cast of a text") << "cast('12' as int) + 1" << Value(qint64(13)) << "";
        QTest::newRow("cast truncates") << "cast(-2.7 as int)" << Value(qint64(-2)) << "";
        QTest::newRow("decimal rounds half away") << "cast(1.005 as decimal(5,2))" << Value(1.01) << "";
        QTest::newRow("decimal as text") << "cast(1.50 as varchar(10))" << Value("1.50") << "";
        QTest::newRow("number too long for varchar") << "cast(12 as varchar(1))" << Value("*") << "";
        QTest::newRow("text cut") << "cast('abcdef' as varchar(3))" << Value("abc") << "";
        QTest::newRow("datetime") << at << Value(moment) << "";
        QTest::newRow("datetime by CONVERT") << "convert(datetime, '05/03/2024', 103)" << Value(QDateTime(QDate(2024, 3, 5), QTime(0, 0)))
                                             << "";
        QTest::newRow("datetime to 1/300 s") << "cast('2024-03-05 07:08:09.001' as datetime)"
                                             << Value(QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9))) << "";
        QTest::newRow("datetime in style 120") << "convert(varchar(19), " + at + ", 120)" << Value("2024-03-05 07:08:09") << "";
        QTest::newRow("datetime in style 0") << "convert(varchar(30), " + at + ")" << Value("Mar  5 2024  7:08AM") << "";
        QTest::newRow("current_timestamp") << "year(current_timestamp) - year(getdate())" << Value(qint64(0)) << "";
        QTest::newRow("smallint overflow") << "cast(32767 as smallint) + cast(1 as smallint)" << Value()
                                           << "Arithmetic overflow error converting expression to data type smallint.";
        QTest::newRow("decimal divided by zero") << "1/0.0" << Value() << "Divide by zero error encountered.";
        QTest::newRow("not a date") << "cast('abc' as datetime)" << Value()
                                    << "Conversion failed when converting date and/or time from character string.";
        QTest::newRow("no such day") << "cast('2024-02-30' as datetime)" << Value()
                                     << "The conversion of a varchar data type to a datetime data type resulted in an out-of-range value.";
        QTest::newRow("texts subtracted") << "'a' - 'b'" << Value() << "Operand data type varchar is invalid for subtract operator.";
        QTest::newRow("nvarchar that is no number") << "N'x' + 1" << Value()
                                                    << "Conversion failed when converting the nvarchar value 'x' to data type int.";
    }
    void valuesAsTheServerGivesThem()
    {
        QFETCH(QString, expression);
        QFETCH(Value, value);
        QFETCH(QString, error);
        TestDatabase db(frontCatalog());
        const QString text = QStringLiteral("select ") + expression + QStringLiteral(" as v");
        RecordSet rows;
        const Failure failure = failureOf([&] { rows = db.connection().open(text); });
        if (!error.isEmpty()) {
            QCOMPARE(failure.description, EmbeddedError::Prefix + error);
            return;
        }
        QVERIFY2(failure.number == 0, qPrintable(failure.description));
        QCOMPARE(rows.value(0, "v"), value);
        QCOMPARE(rows.columns()[0].type == FieldType::DBTimeStamp, value.isDate());
    }

    void getdateIsADatetime()
    {
        TestDatabase db(frontCatalog());
        const RecordSet now = db.connection().open(QStringLiteral("select getdate() as d, host_name() as h"));
        QCOMPARE(now.columns()[0].type, FieldType::DBTimeStamp);
        QVERIFY(now.value(0, "d").isDate());
        QCOMPARE(now.value(0, "h"), Value(QSysInfo::machineHostName()));
    }

    // What SQLite would answer otherwise than the server is refused, and nothing runs.
    void refusedRatherThanAnsweredOtherwise_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("arithmetic on a column") << "select Rank + 1 from zelv_mag_Rank";
        QTest::newRow("column named by a comparison") << "select A.Rank = 1, Stand from zelv_mag_Location A";
        QTest::newRow("condition as a value") << "select Rank, RankName like 'A%' from zelv_mag_Rank";
        QTest::newRow("texts joined by ||") << "select 'a' || 'b'";
        QTest::newRow("function of SQLite's") << "select length(RankName) from zelv_mag_Rank";
        QTest::newRow("function not served") << "select sum(Rank) from zelv_mag_Rank";
        QTest::newRow("max of two") << "select max(Rank, 2) from zelv_mag_Rank";
        QTest::newRow("limit") << "select * from zelv_mag_Rank limit 1";
        QTest::newRow("rowid") << "select rowid from zelv_mag_Rank";
        QTest::newRow("true") << "select true";
        QTest::newRow("binary constant") << "select 0x1F";
        QTest::newRow("glob") << "select * from zelv_mag_Rank where RankName glob 'A*'";
        QTest::newRow("is a value") << "select * from zelv_mag_Rank where Rank is 1";
        QTest::newRow("another hint") << "select * from zelv_mag_Rank with (index(1))";
        QTest::newRow("another collation") << "select RankName collate nocase from zelv_mag_Rank";
        QTest::newRow("a write") << "delete from zelv_mag_Rank";
        QTest::newRow("a write after a select") << "select 1; delete from zelv_mag_Rank";
        QTest::newRow("placeholder") << "select * from zelv_mag_Rank where Rank = ?";
        QTest::newRow("backquotes") << "select `Rank` from zelv_mag_Rank";
        QTest::newRow("cast to money") << "select cast(1 as money)";
        QTest::newRow("column of unknown type as text") << "select cast(Rank as varchar(10)) from zelv_mag_Rank";
    }
    void refusedRatherThanAnsweredOtherwise()
    {
        QFETCH(QString, text);
        TestDatabase db(frontCatalog());
        seedWarehouse(db.database());
        const Failure failure = failureOf([&] { db.connection().open(text); });
        QVERIFY2(failure.description.startsWith(EmbeddedError::Prefix + QStringLiteral("The embedded database cannot answer ")),
                 qPrintable(failure.description));
        QCOMPARE(db.database().query(QStringLiteral("SELECT count(*) FROM zelv_mag_Rank")).value(0, 0), Value(qint64(3)));
    }

    // Comments end where the server ends them (block comments nest, "--" runs to a CR or an
    // LF), and nothing the front takes out lets the rest read otherwise: a comment's or a
    // literal's content never runs, and a text runs whole or not at all.
    void readAsTheServerReadsIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");  // the column v, row by row
        QTest::addColumn<QString>("failure");  // a part of its text
        const QString unclosed = QStringLiteral("Missing end comment mark '*/'.");
        QTest::newRow("nested block comment") << "select 1 as v /* a /* b */ union all select 2 */" << QStringList{"1"}
                                              << "";
        QTest::newRow("nested comment holding a line comment") << "select 1 as v /* /* */ union all select 2 --*/"
                                                               << QStringList{"1"} << "";
        QTest::newRow("nested comment inside the text") << "select 1 /* /* */ , 2 as w */ as v" << QStringList{"1"} << "";
        QTest::newRow("line comment ended by CR") << "select 1 as v --x\r union all select 2" << QStringList{"1", "2"} << "";
        QTest::newRow("line comment ended by LF") << "select 1 as v --x\n union all select 2" << QStringList{"1", "2"} << "";
        QTest::newRow("1--1") << "select 1--1\n as v" << QStringList{"1"} << "";
        QTest::newRow("unclosed block comment") << "select 1 as v /* x" << QStringList() << unclosed;
        QTest::newRow("unclosed nested block comment") << "select 1 as v /* /* */" << QStringList() << unclosed;
        QTest::newRow("removed hint between a slash and a star")
            << "select 1 as v union all select/(nolock)*/'x*/ 2 --'" << QStringList() << "syntax";
    }
    void readAsTheServerReadsIt()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QFETCH(QString, failure);
        TestDatabase db(frontCatalog());
        QStringList read;
        const Failure failed = failureOf([&] {
            const RecordSet answer = db.connection().open(text);
            for (int r = 0; r < answer.recordCount(); ++r) read << answer.value(r, QStringLiteral("v")).toDisplayText();
        });
        QCOMPARE(read, rows);
        QVERIFY2(failure.isEmpty() ? failed.description.isEmpty() : failed.description.contains(failure),
                 qPrintable(failed.description));
    }

    // A compound select's column takes the numeric type when a member gives numbers, so the
    // '0' placeholder row sorts first, as a number.
    void unionTakesNumericType()
    {
        TestDatabase db(frontCatalog());
        seedWarehouse(db.database());
        const RecordSet ranks = db.connection().open(QStringLiteral(
            "select '0' as Rank,'wybierz' RankName UNION ALL select Rank,RankName from zelv_mag_Rank(nolock) order by Rank"));
        QCOMPARE(ranks.recordCount(), 4);
        QCOMPARE(ranks.value(0, "Rank"), Value(qint64(0)));
        QCOMPARE(ranks.value(0, "RankName"), Value("wybierz"));
        QCOMPARE(ranks.value(1, "Rank"), Value(qint64(1)));
        QCOMPARE(ranks.value(3, "Rank"), Value(qint64(10)));

        const RecordSet unordered = db.connection().open(QStringLiteral(
            "select 0 as Rank , N'wybierz' as RankName UNION ALL select Rank,RankName from zelv_mag_Rank(nolock) Where Rank = 2"
            " UNION ALL select -1 as Rank , N'Nowy' as RankName"));
        QCOMPARE(unordered.recordCount(), 3);
        QCOMPARE(unordered.value(2, "Rank"), Value(qint64(-1)));
        QCOMPARE(unordered.value(2, "RankName"), Value("Nowy"));
    }

    // The work-table key: host_name() and -@@SPID select this session's rows only.
    void sessionKeyInTexts()
    {
        TestDatabase db(frontCatalog());
        const int spid = db.database().spid();
        const QString host = QSysInfo::machineHostName();
        db.database().run(QStringLiteral(
            "INSERT INTO \"##Temp_mag_ItemCode_GiveOut\" VALUES (?, ?, 7, 'A'), (?, ?, 7, 'B'), ('other', ?, 7, 'C');"
            "INSERT INTO Zelv_Mag_BarCode_Input_Sur_tym VALUES (?, ?, 7, CAST(strftime('%Y','now','localtime') AS INT), -1)"),
            {host, -spid, host, -(spid + 1), -spid, host, -spid});
        Connection& c = db.connection();

        const RecordSet items = c.open(QStringLiteral(
            " select ItemCode,UserSign from ##Temp_mag_ItemCode_GiveOut(nolock) where UserSign = 7 AND SPID = -@@SPID AND HostName = host_Name()"));
        QCOMPARE(items.recordCount(), 1);
        QCOMPARE(items.value(0, "ItemCode"), Value("A"));

        const RecordSet either = c.open(QStringLiteral(
            "select top 1 1  from ##Temp_mag_PurchesOrders_GiveOut(nolock) where HostName = host_name() AND SPID = -@@SPID AND UserSign = 7 Union All"
            " select top 1 1  from ##Temp_mag_ItemCode_GiveOut(nolock)  where HostName = host_name() AND SPID = -@@SPID AND UserSign = 7"));
        QCOMPARE(either.recordCount(), 1);

        const RecordSet count = c.open(QStringLiteral(
            " select Count(*) as Count from Zelv_Mag_BarCode_Input_Sur_tym(nolock) where HostName = Host_Name() AND YearCode = Year(getdate()) AND SPID = -@@SPID AND LineGrd = -1 AND UserSign = 7"));
        QCOMPARE(count.value(0, "Count"), Value(qint64(1)));
    }

    // One translation serves every connection, and each reads its own session's number.
    void sessionsShareOneTranslation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("suffix");  // of the item this session's row holds
        const QString items = QStringLiteral("select ItemCode from ##Temp_mag_ItemCode_GiveOut(nolock) where UserSign = 8 AND ");
        QTest::newRow("compared") << items + QStringLiteral("SPID = @@SPID") << QString();
        QTest::newRow("negated") << items + QStringLiteral("SPID = -@@SPID") << QStringLiteral("-");
        QTest::newRow("in a union") << items + QStringLiteral("SPID=-@@spid UNION ALL select N'x' where 1 = 0") << QStringLiteral("-");
        QTest::newRow("in brackets") << items + QStringLiteral("(SPID = (@@SPID))") << QString();
    }
    void sessionsShareOneTranslation()
    {
        QFETCH(QString, text);
        QFETCH(QString, suffix);
        TestDatabase db(frontCatalog());
        const auto second = db.openAnother();
        const int first = db.database().spid();
        const int other = second->database().spid();
        db.database().run(QStringLiteral("INSERT INTO \"##Temp_mag_ItemCode_GiveOut\" VALUES "
                                         "('h', ?, 8, 'A'), ('h', ?, 8, 'A-'), ('h', ?, 8, 'B'), ('h', ?, 8, 'B-')"),
                          {first, -first, other, -other});

        TsqlTranslations& translations = TsqlTranslations::shared();
        const quint64 before = translations.translatedCount();
        const RecordSet mine = db.connection().open(text);
        QCOMPARE(translations.translatedCount(), before + 1);
        const RecordSet theirs = second->open(text);
        QCOMPARE(translations.translatedCount(), before + 1);
        QCOMPARE(mine.recordCount(), 1);
        QCOMPARE(mine.value(0, "ItemCode"), Value(QStringLiteral("A") + suffix));
        QCOMPARE(theirs.recordCount(), 1);
        QCOMPARE(theirs.value(0, "ItemCode"), Value(QStringLiteral("B") + suffix));
        // And back on the first connection, kept statement and all.
        QCOMPARE(db.connection().open(text).value(0, "ItemCode"), Value(QStringLiteral("A") + suffix));
    }

    // Kept texts are served again, and so are texts that differ only in bound numbers; a
    // number kept in the SQL (a select list's, a top's) makes a text of its own. A text that
    // fails is translated (and fails) every time; a full store lets the least recently used go.
    void keptTranslations()
    {
        TsqlTranslations translations(2);
        const QString bound = QStringLiteral("select a from T where b = 5 and c = 1.5");
        QCOMPARE(translations.translate(bound).sql, QStringLiteral("select a from T where b = ? and c = ?"));
        QCOMPARE(translations.translatedCount(), 1u);
        const TsqlStatement other = translations.translate(QStringLiteral("select a from T where b = 6 and c = 2"));
        QCOMPARE(translations.translatedCount(), 1u);
        QCOMPARE(other.sql, QStringLiteral("select a from T where b = ? and c = ?"));
        QCOMPARE(other.binds, (QList<Value>{Value(qint64(6)), Value(qint64(2))}));
        QCOMPARE(translations.translate(bound).binds, (QList<Value>{Value(qint64(5)), Value(1.5)}));

        const QString broken = QStringLiteral("select N'never closed");
        for (quint64 expected : {2u, 3u}) {
            QCOMPARE(failureOf([&] { translations.translate(broken); }).number, EmbeddedError::Number);
            QCOMPARE(translations.translatedCount(), expected);
        }
        QCOMPARE(translations.translate(QStringLiteral("select 2")).sql, QStringLiteral("select 2"));
        QCOMPARE(translations.translate(QStringLiteral("select 3")).sql, QStringLiteral("select 3"));
        QCOMPARE(translations.translatedCount(), 5u);
        translations.translate(bound);  // kept all along: "select 3" took the place of "select 2"
        QCOMPARE(translations.translatedCount(), 5u);
        translations.translate(QStringLiteral("select a from U"));  // "select 3" goes
        translations.translate(bound);
        QCOMPARE(translations.translatedCount(), 6u);
        translations.translate(QStringLiteral("select 3"));
        QCOMPARE(translations.translatedCount(), 7u);
    }

    // A text served from the entry of one that differs only in its numbers is translated as it
    // would be alone.
    void servedFromAnotherTextsEntry_data() { rewrites_data(); }
    void servedFromAnotherTextsEntry()
    {
        QFETCH(QString, tsql);
        static const QRegularExpression number(QStringLiteral("(?<![\\w.])\\d+(\\.\\d+)?(?![\\w.])"));
        QString variant = tsql;
        for (qsizetype at = 0;;) {
            const QRegularExpressionMatch match = number.match(variant, at);
            if (!match.hasMatch()) break;
            const QString changed = QString::number(match.captured(0).toDouble() + 7);
            variant.replace(match.capturedStart(), match.capturedLength(), changed);
            at = match.capturedStart() + changed.size();
        }
        QVERIFY(variant != tsql || !tsql.contains(number));
        TsqlTranslations translations;
        translations.translate(tsql);
        const TsqlStatement served = translations.translate(variant);
        const TsqlStatement alone = TsqlFront::translate(variant);
        QCOMPARE(served.sql, alone.sql);
        QCOMPARE(served.binds, alone.binds);
        QCOMPARE(served.compound, alone.compound);
        QCOMPARE(served.compoundBody, alone.compoundBody);
        QCOMPARE(served.orderBy, alone.orderBy);
    }

    // Digits that are no number of their own (in a name, an exponent, a decimal) are part of the
    // text's shape: a text differing there is never served from the other's entry.
    void digitsOutsideNumbersKeepTextsApart_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("table name") << "select a from T1 where b = 1" << "select a from T2 where b = 1";
        QTest::newRow("after an underscore") << "select a_1 from T where b = 1" << "select a_2 from T where b = 1";
        QTest::newRow("temporary table") << "select a from #t1 where b = 2" << "select a from #t2 where b = 2";
        QTest::newRow("after a dollar") << "select a$1 from T where b = 3" << "select a$2 from T where b = 3";
        QTest::newRow("after a number") << "select 1x1 from T where b = 3" << "select 1x2 from T where b = 3";
        QTest::newRow("exponent") << "select a from T where b = 1e5" << "select a from T where b = 1e6";
        QTest::newRow("signed exponent") << "select a from T where b = 1e+5 and c = 2" << "select a from T where b = 1e+7 and c = 2";
        QTest::newRow("decimal") << "select a from T where b = 1.5 and c = 2" << "select a from T where b = 1.25 and c = 2";
        QTest::newRow("leading point") << "select a from T where b = .5" << "select a from T where b = .7";
        QTest::newRow("in a literal") << "select a from T where b = '1' and c = 1" << "select a from T where b = '2' and c = 1";
        QTest::newRow("in a comment") << "select a from T -- 1\nwhere c = 1" << "select a from T -- 2\nwhere c = 1";
        QTest::newRow("in a block comment") << "select a from T /* 1 */ where c = 1" << "select a from T /* 2 */ where c = 1";
        QTest::newRow("name in brackets") << "select [a 1] from T where c = 1" << "select [a 2] from T where c = 1";
        QTest::newRow("after a letter beyond ASCII") << "select \u0105" "1 from T where c = 1" << "select \u0105" "2 from T where c = 1";
        QTest::newRow("the marker of a number") << "select a from T where c = 1" << "select a from T where c = \u0001";
    }
    void digitsOutsideNumbersKeepTextsApart()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        // Blanks before the texts move each character through every place of the blocks a
        // text is searched in.
        for (int blanks = 0; blanks <= 9; ++blanks) {
            const QString before(blanks, QLatin1Char(' '));
            TsqlTranslations translations;
            translations.translate(before + first);
            const TsqlStatement served = translations.translate(before + second);
            const TsqlStatement alone = TsqlFront::translate(before + second);
            QCOMPARE(served.sql, alone.sql);
            QCOMPARE(served.binds, alone.binds);
        }
    }

    // Connections on other threads use the store at the same time; a small one starts over often.
    void translationsFromSeveralThreads()
    {
        TsqlTranslations translations(8);
        std::atomic<int> wrong = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < 3000; ++i) {
                    const int n = (i * 7 + t) % 40;
                    const TsqlStatement s = translations.translate(QStringLiteral("select top %1 a from T%1(nolock) where b = 3").arg(n));
                    if (s.sql != QStringLiteral("select a from T%1 where b = ? limit %1").arg(n)
                        || s.binds != QList<Value>{Value(qint64(3))})
                        ++wrong;
                }
            });
        for (std::thread& thread : threads) thread.join();
        QCOMPARE(wrong.load(), 0);
    }

    // A text that leaves a bracket or a CASE open fails as a text, however deep.
    void unclosedTextsFail_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("calls in calls") << "select max(isnull(max(Rank, 1), (2";
        QTest::newRow("a call's arguments") << "select coalesce(1, abs(2, 3";
        QTest::newRow("cast") << "select cast(1 as int";
        QTest::newRow("cast without a type") << "select cast((1 as int)";
        QTest::newRow("convert") << "select convert(int, (1, 2)";
        QTest::newRow("brackets") << "select (1 + (2 * 3)";
        QTest::newRow("case") << "select case when Rank = 1 then 2 from zelv_mag_Rank";
        QTest::newRow("a case reaching past a comma") << "select max(case when 1 = 1 then 2, 3 end";
    }
    void unclosedTextsFail()
    {
        QFETCH(QString, text);
        TestDatabase db(frontCatalog());
        QCOMPARE(failureOf([&] { db.connection().open(text); }).number, EmbeddedError::Number);
    }

    void errorsLikeTheServer_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("unclosed literal") << "select N'abc" << "Unclosed quotation mark after the character string 'abc'.";
        QTest::newRow("unknown procedure") << "exec zelv_mag_Nothing 1" << "Could not find stored procedure 'zelv_mag_Nothing'.";
        QTest::newRow("two arguments without comma") << "exec zelv_mag_X 1 2" << "Incorrect syntax near '2'.";
        QTest::newRow("trailing comma") << "exec zelv_mag_X 1," << "Incorrect syntax near ','.";
        QTest::newRow("expression argument") << "exec zelv_mag_X getdate()" << "Incorrect syntax near 'getdate'.";
        QTest::newRow("variable") << "select @x" << "Must declare the scalar variable \"@x\".";
        QTest::newRow("unknown table") << "select * from zelv_mag_Nothing" << "no such table: zelv_mag_Nothing";
    }
    void errorsLikeTheServer()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        TestDatabase db(frontCatalog());
        // The same again: nothing of the failed text is kept.
        for (int run = 0; run < 2; ++run) {
            const Failure failure = failureOf([&] { db.connection().open(text); });
            QCOMPARE(failure.number, EmbeddedError::Number);
            QCOMPARE(failure.description, EmbeddedError::Prefix + message);
        }
    }
};

QTEST_GUILESS_MAIN(tst_TsqlFront)
#include "tst_tsqlfront.moc"
