#include "data/Connection.h"
#include "data/ResultRow.h"
#include "suitedb/engine/ProcedureCall.h"
#include "suitedb/objects/SuiteObjects.h"
#include "support/FailureOf.h"
#include "support/TestDatabase.h"
#include "tds/TdsEndpoint.h"

#include <QSet>
#include <QtTest>

namespace {

// Several SELECT texts of the kinds the map sends: numbers compared, empty results, NULLs,
// a comment at the end of a text, a literal holding ";".
QStringList mapTexts(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i) {
        switch (i % 4) {
        case 0:
            texts << QStringLiteral("select Shelf,count(*) as LocationCount from zelv_mag_Location where Rank = %1 AND "
                                    "Stand = %2 group by Shelf order by Shelf")
                         .arg(i % 3 + 1)
                         .arg(i % 5 + 1);
            break;
        case 1:
            texts << QStringLiteral(" select A.LocationPercent,B.ItemCode,B.GroupSur from zelv_mag_Location A left join "
                                    "zelv_mag_Location_item B ON A.Rank = B.Rank AND A.Stand = B.Stand AND A.Shelf = "
                                    "B.Shelf AND A.Location = B.LOcation  Where A.Rank = %1 And A.Stand = 1 And A.Shelf "
                                    "= 1 And A.Location = %2")
                         .arg(i % 3 + 1)
                         .arg(i % 2 + 1);
            break;
        case 2:
            texts << QStringLiteral("select %1 as N, N'a;b' as T -- the end").arg(i);
            break;
        default:
            texts << QStringLiteral("select ItemCode from zelv_mag_Location_Item where Rank = 99");
        }
    }
    return texts;
}

void seed(TestDatabase& db)
{
    for (int rank = 1; rank <= 2; ++rank)
        for (int stand = 1; stand <= 3; ++stand)
            for (int shelf = 1; shelf <= stand; ++shelf)
                db.database().run("INSERT INTO zelv_mag_Location (Rank, Stand, Shelf, Location, LocationPercent) "
                                  "VALUES (?, ?, ?, 1, ?)",
                                  {rank, stand, shelf, rank * 10 + shelf});
    db.database().run("INSERT INTO zelv_mag_Location_Item (Rank, Stand, Shelf, Location, ItemCode, GroupSur) "
                      "VALUES (1, 1, 1, 1, 'M-1', NULL)");
}

// The suite's objects and a procedure that changes the fill of stand 1/1, for an exec text
// that writes among the reads (the front takes no write of its own).
SuiteCatalog withFillWriter()
{
    SuiteCatalog catalog = suiteObjects();
    catalog.addProcedure({QStringLiteral("test_SetFill"),
                          {{QStringLiteral("@Percent"), ParameterDirection::Input, FieldType::SmallInt, Value()}},
                          [](ProcedureCall& call) {
                              call.run(QStringLiteral("UPDATE zelv_mag_Location SET LocationPercent = ? WHERE Rank = 1 AND Stand = 1"),
                                       {call.arg(QStringLiteral("@Percent"))});
                              return 0;
                          }});
    return catalog;
}

QString shown(const RecordSet& rows)
{
    QStringList out;
    for (const auto& column : rows.columns()) out << column.name;
    for (int r = 0; r < rows.recordCount(); ++r)
        for (int c = 0; c < rows.columnCount(); ++c)
            out << (rows.value(r, c).isNull() ? QStringLiteral("<null>") : rows.value(r, c).toText());
    return out.join(QLatin1Char('|'));
}

// Another client changes a fill and writes every frame of the log back into the file: that
// stops short where some connection still reads an older snapshot. The session's connection
// then reads the new fill.
void anotherClientWrites(TestDatabase& db, EmbeddedConnection& other, int percent, bool readBack)
{
    other.database().run(QStringLiteral("UPDATE zelv_mag_Location SET LocationPercent = ? WHERE Rank = 1 AND Stand = 1"),
                         {percent});
    const RecordSet checkpoint = other.database().query(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
    QCOMPARE(checkpoint.value(0, 2), checkpoint.value(0, 1));
    if (readBack)
        QCOMPARE(db.connection()
                     .open(QStringLiteral("select LocationPercent from zelv_mag_Location where Rank = 1 and Stand = 1"))
                     .value(0, 0)
                     .toInt32(),
                 percent);
}

quint64 requests(const TestDatabase& db)
{
    return db.endpoint() ? db.endpoint()->totals().requests : 0;
}

}

// A connection's texts opened together give what each gives on its own, in order; over the
// wire they go in requests of at most BatchLimit texts.
class TestOpenEach : public QObject {
    Q_OBJECT

private slots:
    void sameRowsAsOneByOne_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("requests");  // over the wire
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("a full request") << int(Connection::BatchLimit) << 1;
        QTest::newRow("one more") << int(Connection::BatchLimit) + 1 << 2;
        QTest::newRow("several requests") << int(Connection::BatchLimit) * 2 + 88 << 3;
    }
    void sameRowsAsOneByOne()
    {
        QFETCH(int, count);
        QFETCH(int, requests);
        TestDatabase db;
        seed(db);
        const QStringList texts = mapTexts(count);
        QStringList alone;
        for (const QString& text : texts) alone << shown(db.connection().open(text));

        QStringList together;
        QList<qsizetype> order;
        const quint64 before = ::requests(db);
        db.connection().openEach(texts, [&](qsizetype index, RecordSet& rows) {
            order << index;
            together << shown(rows);
        });
        QCOMPARE(together, alone);
        for (qsizetype i = 0; i < order.size(); ++i) QCOMPARE(order[i], i);
        if (db.endpoint()) QCOMPARE(::requests(db) - before, quint64(requests));
    }

    // A failing text ends the call with its own failure after the texts before it were handed
    // over; the connection serves on.
    void failureInTheMiddle_data()
    {
        QTest::addColumn<int>("failing");
        QTest::newRow("first") << 0;
        QTest::newRow("after rows") << 3;
        QTest::newRow("after an empty result") << 4;
        QTest::newRow("in a later request") << int(Connection::BatchLimit) + 3;
    }
    void failureInTheMiddle()
    {
        QFETCH(int, failing);
        TestDatabase db;
        seed(db);
        QStringList texts = mapTexts(int(Connection::BatchLimit) + 10);
        texts[failing] = QStringLiteral("select Nothing from zelv_mag_NoSuchTable where Rank = 1");
        const Failure alone = failureOf([&] { db.connection().open(texts[failing]); });
        QVERIFY(alone.number != 0);

        qsizetype taken = 0;
        const Failure together = failureOf([&] {
            db.connection().openEach(texts, [&](qsizetype index, RecordSet&) {
                QCOMPARE(index, taken);
                ++taken;
            });
        });
        QCOMPARE(taken, qsizetype(failing));
        QCOMPARE(together.number, alone.number);
        QCOMPARE(together.description, alone.description);
        QCOMPARE(db.connection().open("select 7 as Siedem").value(0, 0).toInt32(), 7);
    }

    // The texts may be read together, but no read of the file is held while rows are taken,
    // after a failure or once the call is over: another client's write goes into the file in
    // full and the next read sees it. A text that writes is done before the texts after it
    // are read.
    void noReadHeldOnceRowsAreTaken_data()
    {
        QTest::addColumn<int>("failing");  // the text that fails, or -1
        QTest::addColumn<int>("writing");  // the text that writes, or -1
        QTest::addColumn<int>("checkedAt");  // the text whose taking checks, or -1: after the call
        const int later = int(Connection::BatchLimit) + 2;
        QTest::newRow("taking the first") << -1 << -1 << 0;
        QTest::newRow("taking in a later request") << -1 << -1 << later;
        QTest::newRow("after the call") << -1 << -1 << -1;
        QTest::newRow("after a failure") << 5 << -1 << -1;
        QTest::newRow("after a failure in a later request") << later << -1 << -1;
        QTest::newRow("taking a write") << -1 << 6 << 6;
        QTest::newRow("taking after a write") << -1 << 6 << 7;
    }
    void noReadHeldOnceRowsAreTaken()
    {
        QFETCH(int, failing);
        QFETCH(int, writing);
        QFETCH(int, checkedAt);
        TestDatabase db(withFillWriter());
        // The texts are SELECTs; only the embedded back end takes a write among them in turn.
        if (writing >= 0 && db.endpoint()) QSKIP("a text that writes gives no result set over the wire");
        seed(db);
        auto other = db.openAnother();
        const QString fill = QStringLiteral("select LocationPercent from zelv_mag_Location where Rank = 1 and Stand = 1");
        QStringList texts = mapTexts(int(Connection::BatchLimit) + 10);
        if (failing >= 0) texts[failing] = QStringLiteral("select Nothing from zelv_mag_NoSuchTable");
        if (writing >= 0) {
            texts[writing] = QStringLiteral("exec test_SetFill 77");
            texts[writing + 1] = fill;
        }
        int checks = 0;
        const Failure failure = failureOf([&] {
            db.connection().openEach(texts, [&](qsizetype index, RecordSet& rows) {
                // (a check at the write itself changes the fill again before the next text may be read)
                if (writing >= 0 && index == writing + 1 && checkedAt != writing) QCOMPARE(rows.value(0, 0).toInt32(), 77);
                if (index != checkedAt) return;
                ++checks;
                anotherClientWrites(db, *other, 40, false);
            });
        });
        QCOMPARE(failure.number != 0, failing >= 0);
        QCOMPARE(checks, checkedAt >= 0 ? 1 : 0);
        anotherClientWrites(db, *other, 50, true);
    }

    // Reads kept ahead answer their texts, as often as they are opened (a failing text with its
    // own failure each time), in one request, until something they do not answer: another
    // text, a procedure, openEach or the end of their scope. Then the text is read anew.
    void readsAheadUntilDropped_data()
    {
        QTest::addColumn<QString>("ending");
        for (const char* ending : {"another text", "a procedure", "openEach", "the scope's end"})
            QTest::newRow(ending) << QString::fromLatin1(ending);
    }
    void readsAheadUntilDropped()
    {
        QFETCH(QString, ending);
        TestDatabase db(withFillWriter());
        seed(db);
        auto other = db.openAnother();
        Connection& connection = db.connection();
        const QString fill = QStringLiteral("select LocationPercent from zelv_mag_Location where Rank = 1 and Stand = 1");
        const QString missing = QStringLiteral("select Nothing from zelv_mag_NoSuchTable");
        const Failure alone = failureOf([&] { connection.open(missing); });
        const QString seven = QStringLiteral("select 7 as Siedem");
        auto fillNow = [&] { return connection.open(fill).value(0, 0).toInt32(); };
        {
            const quint64 before = requests(db);
            // Over the wire: one request, and the failing text again on its own.
            const Connection::ReadsAhead ahead(&connection, {fill, seven, fill, missing});
            const quint64 sent = requests(db) - before;
            if (db.endpoint()) QCOMPARE(sent, quint64(2));
            other->database().run(QStringLiteral("UPDATE zelv_mag_Location SET LocationPercent = 40 WHERE Rank = 1 AND Stand = 1"));
            for (int again = 0; again < 2; ++again) {
                QCOMPARE(fillNow(), 11);
                QCOMPARE(connection.open(seven).value(0, 0).toInt32(), 7);
                const Failure kept = failureOf([&] { connection.open(missing); });
                QCOMPARE(kept.number, alone.number);
                QCOMPARE(kept.description, alone.description);
            }
            QCOMPARE(requests(db) - before, sent);
            if (ending == "another text") QCOMPARE(connection.open("select 8 as Osiem").value(0, 0).toInt32(), 8);
            if (ending == "a procedure") connection.execute("test_SetFill", ProcedureInputs().set("@Percent", 40));
            if (ending == "openEach") connection.openEach({seven}, [](qsizetype, RecordSet&) {});
            if (ending != "the scope's end") QCOMPARE(fillNow(), 40);
        }
        QCOMPARE(fillNow(), 40);
    }

    // One text run for each row of numbers gives what each text with its numbers written in
    // gives, in order. Over the wire the text is prepared once for the connection: the first
    // call asks for it (one run alone goes with its preparation), a later one sends numbers only.
    void numberedRuns_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("firstRequests");  // over the wire
        QTest::addColumn<int>("laterRequests");
        QTest::newRow("none") << 0 << 0 << 0;
        QTest::newRow("one") << 1 << 1 << 1;
        QTest::newRow("several") << 37 << 2 << 1;
        QTest::newRow("a full request") << int(Connection::BatchLimit) << 2 << 1;
        QTest::newRow("one more") << int(Connection::BatchLimit) + 1 << 3 << 2;
    }
    void numberedRuns()
    {
        QFETCH(int, count);
        QFETCH(int, firstRequests);
        QFETCH(int, laterRequests);
        TestDatabase db;
        seed(db);
        const QString text = QStringLiteral(" select A.LocationPercent,B.ItemCode,B.GroupSur from zelv_mag_Location A left "
                                            "join zelv_mag_Location_item B ON A.Rank = B.Rank AND A.Stand = B.Stand AND "
                                            "A.Shelf = B.Shelf AND A.Location = B.LOcation  Where A.Rank = ? And A.Stand = ? "
                                            "And A.Shelf = ? And A.Location = ?");
        QList<Connection::Numbers> rows;
        QStringList alone;
        for (int i = 0; i < count; ++i) {
            rows.append({i % 3 + 1, i % 4 + 1, i % 2 + 1, i % 5 == 4 ? 2 : 1});  // some with no such location
            alone << shown(db.connection().open(Connection::withNumbers(text, rows.last())));
        }
        for (const int expected : {firstRequests, laterRequests}) {
            QStringList together;
            const quint64 before = ::requests(db);
            db.connection().openEachWith(text, rows, [&](qsizetype index, RecordSet& read) {
                QCOMPARE(index, qsizetype(together.size()));
                together << shown(read);
            });
            QCOMPARE(together, alone);
            if (db.endpoint()) QCOMPARE(::requests(db) - before, quint64(expected));
        }
        QVERIFY(Connection::withNumbers(text, {1, 22, 333, -4})
                    .endsWith(QStringLiteral("Where A.Rank =  1  And A.Stand =  22  And A.Shelf =  333  And A.Location =  -4 ")));
    }

    // Rows read in place give what open gives: every column by name, texts as they stand,
    // NULLs and numbers as values; rows kept ahead, texts the back end reads only whole (a
    // compound select) and failures alike.
    void rowsInPlaceAsOpened_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("how");
        const QString plain = QStringLiteral(
            "select Rank, Stand, Shelf, LocationPercent, LocationName from zelv_mag_Location order by Rank, Stand, Shelf");
        QTest::newRow("a plain select") << plain << "";
        QTest::newRow("a compound select")
            << "select Stand as v from zelv_mag_Location where Rank = 1 union select 9 order by 1" << "";
        QTest::newRow("a failing text") << "select Nothing from zelv_mag_NoSuchTable" << "";
        QTest::newRow("sent ahead after a write") << plain << "sent";
        QTest::newRow("read ahead") << plain << "read";
    }
    void rowsInPlaceAsOpened()
    {
        QFETCH(QString, text);
        QFETCH(QString, how);
        TestDatabase db(withFillWriter());
        seed(db);
        db.database().run(QStringLiteral("UPDATE zelv_mag_Location SET LocationName = 'Półka ' || Shelf WHERE Stand = 2"));
        Connection& connection = db.connection();
        const ProcedureInputs write = ProcedureInputs().set("@Percent", 77);
        const auto prepare = [&] {
            if (how == "sent") {
                connection.sendAhead({ConnectionCall::procedure("test_SetFill", write), ConnectionCall::query(text)});
                connection.execute("test_SetFill", write);
            }
        };
        std::optional<Connection::ReadsAhead> ahead;
        if (how == "read") ahead.emplace(&connection, QStringList{text});
        QString opened, inPlace;
        prepare();
        const Failure openFailure = failureOf([&] { opened = shown(connection.open(text)); });
        prepare();
        const Failure rowsFailure = failureOf([&] {
            QStringList names, cells;
            connection.openRows(text, [&](const ResultRow& row) {
                if (names.isEmpty())
                    for (const char* name : {"Rank", "Stand", "Shelf", "LocationPercent", "LocationName", "v"})
                        if (row.indexOf(QLatin1String(name)) >= 0) names << QLatin1String(name);
                for (const QString& name : std::as_const(names)) {
                    const int column = row.indexOf(name);
                    QAnyStringView view;
                    const Value value = row.value(column);
                    cells << (row.text(column, view) ? view.toString()
                              : value.isNull()         ? QStringLiteral("<null>")
                                                       : value.toText());
                }
            });
            inPlace = (names + cells).join(QLatin1Char('|'));
        });
        QCOMPARE(rowsFailure.number, openFailure.number);
        QCOMPARE(rowsFailure.description, openFailure.description);
        if (openFailure.number == 0) {
            QVERIFY(!opened.isEmpty());
            QCOMPARE(inPlace, opened);
        }
        if (how == "sent") QVERIFY(opened.contains(QStringLiteral("|77|")));
    }

    // Whatever the marks stand for, each run gives what its text gives alone: numbers compared
    // with a column (bound once the text is read, on the embedded back end too), a mark in the
    // select list (which names a column, so its texts run as they are), numbers of the text's
    // own beside the marks, negative numbers first and later.
    void numberedRunsOfEveryShape_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<Connection::Numbers>>("rows");
        QTest::newRow("compared, a negative one first")
            << "select Rank, Stand, Shelf from zelv_mag_Location where Rank = ? and Stand > ? order by Rank, Stand, Shelf"
            << QList<Connection::Numbers>{{-1, 0}, {1, 2}, {2, -5}, {1, 0}};
        QTest::newRow("in the select list")
            << "select ? as v, Shelf from zelv_mag_Location where Rank = ? order by Stand, Shelf"
            << QList<Connection::Numbers>{{7, 1}, {8, 2}, {-9, 1}};
        QTest::newRow("beside the text's own numbers")
            << "select top 2 Rank, Stand, Shelf from zelv_mag_Location where Stand > 1 and Rank = ? order by Stand desc, Shelf"
            << QList<Connection::Numbers>{{1}, {2}, {3}};
        QTest::newRow("inside an expression")
            << "select Rank, Stand from zelv_mag_Location where Rank = ?+1 and Shelf = 2 order by Stand"
            << QList<Connection::Numbers>{{0}, {1}, {-1}};
    }
    void numberedRunsOfEveryShape()
    {
        QFETCH(QString, text);
        QFETCH(QList<Connection::Numbers>, rows);
        TestDatabase db;
        seed(db);
        QStringList alone, together;
        for (const Connection::Numbers& numbers : rows) alone << shown(db.connection().open(Connection::withNumbers(text, numbers)));
        for (int time = 0; time < 2; ++time)
            db.connection().openEachWith(text, rows, [&](qsizetype, RecordSet& read) { together << shown(read); });
        QCOMPARE(together, alone + alone);
        QCOMPARE(QSet<QString>(alone.begin(), alone.end()).size(), alone.size());  // each row asks something else
    }

    // Texts run by their numbers in turn stay prepared over the wire: a build's shelf query and
    // a look-up's fill query take turns without being prepared again.
    void preparedTextsTakeTurns()
    {
        TestDatabase db;
        if (!db.endpoint()) QSKIP("counted over the wire only");
        seed(db);
        const QStringList texts{QStringLiteral("select Shelf from zelv_mag_Location where Rank = ? and Stand = ?"),
                                QStringLiteral("select Location from zelv_mag_Location where Stand = ? and Rank = ?")};
        const QList<Connection::Numbers> rows{{1, 1}, {1, 2}, {2, 3}};
        QList<quint64> counts;
        for (int time = 0; time < 3; ++time)
            for (const QString& text : texts) {
                const quint64 before = ::requests(db);
                db.connection().openEachWith(text, rows, [](qsizetype, RecordSet&) {});
                counts << ::requests(db) - before;
            }
        QCOMPARE(counts, QList<quint64>({2, 2, 1, 1, 1, 1}));
    }

    // A number stands where its mark stood, on its own: it never joins the text around it
    // (1-? with -1 is no "1--1", whose "--" opens a comment).
    void numbersStandApart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("written");
        QTest::addColumn<int>("answer");
        QTest::newRow("minus before a negative number") << "select 1-? as v" << QList<int>{-1} << 2;
        QTest::newRow("negated negative number") << "select -? as v" << QList<int>{-1} << 1;
        QTest::newRow("two marks") << "select ?-? as v" << QList<int>{1, -1} << 2;
    }
    void numbersStandApart()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, written);
        QFETCH(int, answer);
        const Connection::Numbers numbers(written.begin(), written.end());
        TestDatabase db;
        QList<int> answers;
        const Failure failure = failureOf([&] {
            db.connection().openEachWith(text, {numbers, numbers}, [&](qsizetype, RecordSet& rows) {
                answers << rows.value(0, QStringLiteral("v")).toInt32();
            });
            answers << db.connection().open(Connection::withNumbers(text, numbers)).value(0, QStringLiteral("v")).toInt32();
        });
        QCOMPARE(failure.description, QString());
        QCOMPARE(answers, QList<int>({answer, answer, answer}));
    }

    // A run that fails ends the call with the failure of its text alone, after the runs before
    // it; a failure thrown while taking rows ends it too. The connection serves on, and the
    // text runs again as before.
    void numberedRunFailing_data()
    {
        QTest::addColumn<int>("failing");
        QTest::addColumn<bool>("inTake");
        QTest::newRow("the first") << 0 << false;
        QTest::newRow("in the middle") << 5 << false;
        QTest::newRow("in a later request") << int(Connection::BatchLimit) + 2 << false;
        QTest::newRow("taking rows") << 5 << true;
    }
    void numberedRunFailing()
    {
        QFETCH(int, failing);
        QFETCH(bool, inTake);
        TestDatabase db;
        const QString text = QStringLiteral("select 840 / ? as N, ? as M");
        QList<Connection::Numbers> rows;
        for (int i = 0; i < int(Connection::BatchLimit) + 5; ++i) rows.append({i == failing && !inTake ? 0 : i % 7 + 1, i});
        const Failure alone = inTake ? Failure(6, QStringLiteral("Overflow"))
                                     : failureOf([&] { db.connection().open(Connection::withNumbers(text, rows[failing])); });
        QVERIFY(alone.number != 0);
        for (int pass = 0; pass < 2; ++pass) {
            qsizetype taken = 0;
            const Failure together = failureOf([&] {
                db.connection().openEachWith(text, rows, [&](qsizetype index, RecordSet& read) {
                    QCOMPARE(index, taken);
                    QCOMPARE(read.value(0, 0).toInt32(), 840 / rows[index][0]);
                    QCOMPARE(read.value(0, 1).toInt32(), rows[index][1]);
                    if (inTake && index == failing) throw alone;
                    ++taken;
                });
            });
            QCOMPARE(taken, qsizetype(failing));
            QCOMPARE(together.number, alone.number);
            QCOMPARE(together.description, alone.description);
            QCOMPARE(db.connection().open("select 7 as Siedem").value(0, 0).toInt32(), 7);
        }
    }

    // A failure thrown while taking rows ends the call there; the connection serves on.
    void failureWhileTaking()
    {
        TestDatabase db;
        seed(db);
        const QStringList texts = mapTexts(40);
        qsizetype taken = 0;
        const Failure failure = failureOf([&] {
            db.connection().openEach(texts, [&](qsizetype index, RecordSet&) {
                taken = index + 1;
                if (index == 9) throw Failure(6, QStringLiteral("Overflow"));
            });
        });
        QCOMPARE(failure.number, 6);
        QCOMPARE(taken, qsizetype(10));
        QCOMPARE(db.connection().open("select 7 as Siedem").value(0, 0).toInt32(), 7);
    }
};

QTEST_GUILESS_MAIN(TestOpenEach)
#include "tst_openeach.moc"
