#include "platform/Failure.h"
#include "suitedb/engine/EmbeddedConnection.h"
#include "suitedb/engine/EmbeddedError.h"
#include "suitedb/engine/SqliteStatements.h"
#include "support/DamagedDatabase.h"
#include "support/TestDatabase.h"
#include "support/FailureOf.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <sqlite3.h>
#include <thread>

namespace {

SuiteCatalog namesCatalog()
{
    SuiteCatalog catalog;
    catalog.addSchema(QStringLiteral("CREATE TABLE test_Name (Name NVARCHAR(50) COLLATE Polish_CI_AS)"));
    return catalog;
}

// A table with a column of each kind whose length the server tells.
SuiteCatalog lengthsCatalog()
{
    SuiteCatalog catalog;
    catalog.addSchema(QStringLiteral(
        "CREATE TABLE test_Lengths (Name NVARCHAR(40) COLLATE Polish_CI_AS, Code VARCHAR(40) COLLATE Polish_CI_AS,"
        " Mark NCHAR(3) COLLATE Polish_CI_AS, Note NTEXT COLLATE Polish_CI_AS, Whole INT, Small SMALLINT,"
        " Price DECIMAL(19,6), Moment DATETIME)"));
    return catalog;
}

}

class tst_EmbeddedDatabase : public QObject {
    Q_OBJECT

private slots:
    // A kept statement is found by its text's hash but serves only its own text: a text carrying
    // another's hash, a wrong one or none runs its own statement.
    void keptStatementsServeOnlyTheirText_data()
    {
        QTest::addColumn<int>("hashOfSecond");  // 0: the first's, 1: a wrong one, 2: none
        QTest::newRow("the first text's hash") << 0;
        QTest::newRow("a wrong hash") << 1;
        QTest::newRow("no hash") << 2;
    }
    void keptStatementsServeOnlyTheirText()
    {
        QFETCH(int, hashOfSecond);
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
        const auto closed = qScopeGuard([&] { sqlite3_close(db); });
        StatementCache cache;  // finalized before the connection closes
        const QString first = QStringLiteral("select 1 as n");
        const QString second = QStringLiteral("select 2 as n");
        const std::optional<size_t> hashes[] = {qHash(first), qHash(first) + 1, std::nullopt};
        for (int round = 0; round < 2; ++round) {
            QCOMPARE(SqliteStatements::run(db, first, {}, &cache, qHash(first)).value(0, 0), Value(qint64(1)));
            QCOMPARE(SqliteStatements::read(db, second, {}, &cache, hashes[hashOfSecond]).value(0, 0), Value(qint64(2)));
            QCOMPARE(SqliteStatements::run(db, second, {}, &cache).value(0, 0), Value(qint64(2)));
        }
    }

    // Text columns compare as the server's Polish_CI_AS does: case ignored, Polish letters
    // included, accents kept apart, trailing blanks ignored.
    void textComparesWithoutCase_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("probe");
        QTest::addColumn<bool>("equal");
        QTest::newRow("latin") << "Mat-1" << "MAT-1" << true;
        QTest::newRow("polish capitals") << "ŁÓDŹ" << "łódź" << true;
        QTest::newRow("every polish letter") << "ąćęłńóśźż" << "ĄĆĘŁŃÓŚŹŻ" << true;
        QTest::newRow("accent differs") << "a" << "ą" << false;
        QTest::newRow("z dot and z acute") << "ż" << "ź" << false;
        QTest::newRow("trailing blanks") << "abc" << "abc  " << true;
        QTest::newRow("leading blanks count") << "abc" << " abc" << false;
    }
    void textComparesWithoutCase()
    {
        QFETCH(QString, stored);
        QFETCH(QString, probe);
        QFETCH(bool, equal);
        TestDatabase db(namesCatalog());
        db.database().run(QStringLiteral("INSERT INTO test_Name VALUES (?)"), {stored});
        const QString literal = QStringLiteral("N'") + probe + QLatin1Char('\'');
        QCOMPARE(db.connection().open(QStringLiteral("select Name from test_Name where Name = ") + literal).recordCount(),
                 equal ? 1 : 0);
    }

    void textSortsInPolishOrder()
    {
        TestDatabase db(namesCatalog());
        for (const char* name : {"b", "Ł", "ą", "m", "A", "ż", "l", "ź", "z"})
            db.database().run(QStringLiteral("INSERT INTO test_Name VALUES (?)"), {QString::fromUtf8(name)});
        QStringList order;
        const RecordSet sorted = db.connection().open(QStringLiteral("select Name from test_Name order by Name"));
        for (const auto& row : sorted.rows()) order.append(row[0].text());
        QCOMPARE(order.join(QLatin1Char(' ')), QString::fromUtf8("A ą b l Ł m z ź ż"));
    }

    void schemaMustDeclareCollation()
    {
        QTemporaryDir dir;
        SuiteCatalog catalog;
        catalog.addSchema(QStringLiteral("CREATE TABLE test_Bad (Code INT, Name NVARCHAR(20))"));
        const QString path = dir.filePath(QStringLiteral("Bad.sqlite"));
        const Failure failure = failureOf([&] { EmbeddedDatabase::create(path, catalog); });
        QCOMPARE(failure.description,
                 EmbeddedError::Prefix + QStringLiteral("Text column test_Bad.Name must be declared COLLATE Polish_CI_AS."));
        QVERIFY(!QFile::exists(path));  // nothing half-made is left behind
    }

    // The files of a folder: create, open, the listing, and names that are refused.
    void databaseFiles()
    {
        QTemporaryDir dir;
        for (const char* name : {"Zelvarina", "archiwum", "Demo"})
            EmbeddedDatabase::create(embeddedDatabasePath(dir.path(), QString::fromUtf8(name)), namesCatalog());
        QFile other(dir.filePath(QStringLiteral("notes.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QCOMPARE(listEmbeddedDatabases(dir.path()), (QStringList{"archiwum", "Demo", "Zelvarina"}));

        QVERIFY(openEmbeddedConnection(dir.path(), QStringLiteral("Demo"), namesCatalog()));
        const Failure again = failureOf([&] {
            EmbeddedDatabase::create(embeddedDatabasePath(dir.path(), QStringLiteral("Demo")), namesCatalog());
        });
        QCOMPARE(again.description,
                 EmbeddedError::Prefix + QStringLiteral("Database 'Demo' already exists. Choose a different database name."));
    }

    // A damaged file is refused when it is opened, naming the damage; the same file made
    // whole again (here: made anew) opens.
    void aDamagedFileIsRefusedAtOpen()
    {
        QTemporaryDir dir;
        const QString path = embeddedDatabasePath(dir.path(), QStringLiteral("Demo"));
        makeDamagedDatabase(path, namesCatalog());
        const Failure failure = failureOf([&] { EmbeddedDatabase::open(path, namesCatalog()); });
        QCOMPARE(failure.number, EmbeddedError::Number);
        const QStringList lines = failure.description.split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), EmbeddedError::Prefix + QStringLiteral("Database 'Demo' is damaged and cannot be opened:"));
        QVERIFY2(lines.size() > 1 && lines.last() != EmbeddedError::Prefix, qPrintable(failure.description));

        QVERIFY(QFile::remove(path));
        EmbeddedDatabase::create(path, namesCatalog());
        QVERIFY(EmbeddedDatabase::open(path, namesCatalog()));
    }

    void refusedDatabaseNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "Brak";
        QTest::newRow("empty") << "";
        QTest::newRow("parent folder") << "../Demo";
        QTest::newRow("absolute path") << "/tmp/Demo";
        QTest::newRow("backslash") << "..\\Demo";
        QTest::newRow("dot dot") << "..";
    }
    void refusedDatabaseNames()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("inner")));
        EmbeddedDatabase::create(dir.filePath(QStringLiteral("Demo.sqlite")), namesCatalog());
        const QString inner = dir.filePath(QStringLiteral("inner"));
        const Failure failure = failureOf([&] { openEmbeddedConnection(inner, name, namesCatalog()); });
        QCOMPARE(failure.number, FailureNumber::LoginFailed);
        QVERIFY(failure.description.contains(QStringLiteral("requested by the login. The login failed.")));
        QCOMPARE(listEmbeddedDatabases(inner), QStringList());  // nothing was created
    }

    // Result columns report the kind their declaration names; expressions the kind of their values.
    void columnKinds()
    {
        SuiteCatalog catalog;
        catalog.addSchema(QStringLiteral(
            "CREATE TABLE test_Kinds (Code NVARCHAR(10) COLLATE Polish_CI_AS, Small SMALLINT, Whole INT, Flag BIT,"
            " Amount FLOAT, Price DECIMAL(19,6), Moment DATETIME, Plain VARCHAR(5) COLLATE Polish_CI_AS)"));
        TestDatabase db(catalog);
        db.database().run(QStringLiteral("INSERT INTO test_Kinds VALUES ('A', 1, 2, 1, 3, 4.5, '2024-05-06 07:08:09.000', 'x')"));
        const RecordSet rows = db.connection().open(QStringLiteral(
            "select Code, Small, Whole, Flag, Amount, Price, Moment, Plain, count(*) as N, 1.5 as F, N'x' as T,"
            " NULL as Nil from test_Kinds group by Code"));
        const QList<FieldType> kinds = {FieldType::VarWChar, FieldType::SmallInt, FieldType::Integer, FieldType::Boolean,
                                        FieldType::Double, FieldType::Numeric, FieldType::DBTimeStamp, FieldType::VarChar,
                                        FieldType::Integer, FieldType::Double, FieldType::VarWChar, FieldType::VarWChar};
        for (int c = 0; c < kinds.size(); ++c) QCOMPARE(rows.columns()[c].type, kinds[c]);
        QCOMPARE(rows.value(0, "Flag"), Value(true));
        QCOMPARE(rows.value(0, "Amount"), Value(3.0));
        QCOMPARE(rows.value(0, "Moment"), Value(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))));
        QCOMPARE(rows.value(0, "Nil"), Value::null());
    }

    // COL_LENGTH gives a column's defined length in bytes, as the server does: two a character
    // for NVARCHAR, NULL for a table or column that is not there.
    void columnLength_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("length");  // -2 for NULL
        QTest::newRow("nvarchar(40)") << "test_Lengths" << "Name" << 80;
        QTest::newRow("varchar(40)") << "test_Lengths" << "Code" << 40;
        QTest::newRow("int") << "test_Lengths" << "Whole" << 4;
        QTest::newRow("smallint") << "test_Lengths" << "Small" << 2;
        QTest::newRow("decimal(19,6)") << "test_Lengths" << "Price" << 9;
        QTest::newRow("datetime") << "test_Lengths" << "Moment" << 8;
        QTest::newRow("names in any case, dbo.") << "dbo.TEST_LENGTHS" << "name" << 80;
        QTest::newRow("no such column") << "test_Lengths" << "None" << -2;
        QTest::newRow("no such table") << "test_None" << "Name" << -2;
    }
    void columnLength()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, length);
        TestDatabase db(lengthsCatalog());
        const Value found = db.connection()
                                .open(QStringLiteral("select COL_LENGTH(N'%1', N'%2') as Length").arg(table, column))
                                .value(0, "Length");
        if (length == -2) QVERIFY(found.isNull());
        else QCOMPARE(found.toInt32(), length);
    }

    // INFORMATION_SCHEMA.COLUMNS gives a column's length in characters, as the server
    // documents it: n for NVARCHAR(n) and VARCHAR(n) alike, NULL for a type without one; names
    // compare without regard to case, as the server's do.
    void characterMaximumLength_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("length");  // -2 for NULL, -3 for no row
        QTest::newRow("nvarchar(40)") << "test_Lengths" << "Name" << 40;
        QTest::newRow("varchar(40)") << "test_Lengths" << "Code" << 40;
        QTest::newRow("nchar(3)") << "test_Lengths" << "Mark" << 3;
        QTest::newRow("ntext") << "test_Lengths" << "Note" << 1073741823;
        QTest::newRow("int") << "test_Lengths" << "Whole" << -2;
        QTest::newRow("decimal(19,6)") << "test_Lengths" << "Price" << -2;
        QTest::newRow("names in any case") << "TEST_LENGTHS" << "code" << 40;
        QTest::newRow("no such column") << "test_Lengths" << "None" << -3;
        QTest::newRow("no such table") << "test_None" << "Name" << -3;
    }
    void characterMaximumLength()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, length);
        TestDatabase db(lengthsCatalog());
        const RecordSet rows = db.connection().open(
            QStringLiteral("select CHARACTER_MAXIMUM_LENGTH as Length from INFORMATION_SCHEMA.COLUMNS "
                           "where TABLE_NAME = N'%1' and COLUMN_NAME = N'%2'")
                .arg(table, column));
        if (length == -3) {
            QCOMPARE(rows.recordCount(), 0);
            return;
        }
        QCOMPARE(rows.recordCount(), 1);
        if (length == -2) QVERIFY(rows.value(0, "Length").isNull());
        else QCOMPARE(rows.value(0, "Length").toInt32(), length);
    }

    // Several clients share one file: WAL mode, and what one commits the other reads.
    void clientsShareTheFile()
    {
        TestDatabase db(namesCatalog());
        QCOMPARE(db.database().query(QStringLiteral("PRAGMA journal_mode")).value(0, 0), Value("wal"));
        auto other = db.openAnother();
        db.database().run(QStringLiteral("INSERT INTO test_Name VALUES (?)"), {QStringLiteral("x")});
        QCOMPARE(other->open(QStringLiteral("select count(*) as n from test_Name")).value(0, "n"), Value(qint64(1)));
    }

    // A writer finding another client's write lock waits for it and writes once it is free.
    void aWriterWaitsForTheLock()
    {
        TestDatabase db(namesCatalog());
        auto other = db.openAnother();
        other->database().run(QStringLiteral("BEGIN IMMEDIATE"));
        other->database().run(QStringLiteral("INSERT INTO test_Name VALUES ('first')"));
        std::thread holder([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            other->database().run(QStringLiteral("COMMIT"));
        });
        const Failure failure = failureOf([&] { db.database().run(QStringLiteral("INSERT INTO test_Name VALUES ('second')")); });
        holder.join();
        QCOMPARE(failure.number, 0);
        QCOMPARE(db.database().query(QStringLiteral("SELECT count(*) FROM test_Name")).value(0, 0), Value(qint64(2)));
    }

    void bindsMustMatchPlaceholders()
    {
        TestDatabase db(namesCatalog());
        QCOMPARE(failureOf([&] { db.database().run(QStringLiteral("INSERT INTO test_Name VALUES (?)")); }).number,
                 EmbeddedError::Number);
        QCOMPARE(failureOf([&] { db.database().run(QStringLiteral("INSERT INTO test_Name VALUES ('a')"), {1}); }).number,
                 EmbeddedError::Number);
        QCOMPARE(db.database().query(QStringLiteral("SELECT count(*) FROM test_Name")).value(0, 0), Value(qint64(0)));
    }

    // A NUL outside a literal is a failure, not an endless retry.
    void nulOutsideLiteralFails_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("nul alone") << QString(QChar(0));
        QTest::newRow("after a statement") << QStringLiteral("select 1;") + QChar(0);
        QTest::newRow("before a statement") << QString(QChar(0)) + QStringLiteral("select 1");
    }

    void nulOutsideLiteralFails()
    {
        QFETCH(QString, sql);
        TestDatabase db(namesCatalog());
        QCOMPARE(failureOf([&] { db.database().query(sql); }).number, EmbeddedError::Number);
        auto client = db.openAnother();
        QCOMPARE(failureOf([&] { client->open(sql); }).number, EmbeddedError::Number);
    }

    // A suite function runs as "dbo.name(...)" in a client's SELECT: it gets the literals'
    // values in order (NULL included), reads the database, and a failure in it fails the query.
    void scalarFunctions()
    {
        SuiteCatalog catalog = namesCatalog();
        catalog.addFunction({QStringLiteral("test_fn_Count"), 2, [](EmbeddedDatabase& database, const QList<Value>& args) {
                                 if (args.at(0).isInteger() && args.at(0).integer() < 0)
                                     throw EmbeddedError::raised(QStringLiteral("Ujemny argument"));
                                 if (args.at(1).isNull()) return Value::null();
                                 return database.query(QStringLiteral("SELECT count(*) + ? FROM test_Name WHERE Name = ?"),
                                                       {args.at(0), args.at(1)}).value(0, 0);
                             }});
        TestDatabase db(catalog);
        db.database().run(QStringLiteral("INSERT INTO test_Name VALUES ('O''Brien'), ('o''brien'), ('x')"));
        const RecordSet found = db.connection().open(QStringLiteral("select dbo.test_fn_Count(10,N'O''BRIEN') As Status"));
        QCOMPARE(found.value(0, "Status"), Value(qint64(12)));
        QVERIFY(db.connection().open(QStringLiteral("select dbo.TEST_FN_COUNT(1,NULL) As Status")).value(0, 0).isNull());
        const Failure failure = failureOf([&] { db.connection().open(QStringLiteral("select dbo.test_fn_Count(-1,N'x')")); });
        QCOMPARE(failure.number, EmbeddedError::Number);
        QVERIFY2(failure.description.contains(QLatin1String("##Ujemny argument")), qPrintable(failure.description));
    }

    // The texts of one query that differ only in compared numbers share one prepared statement;
    // each still gets its own rows, in any order, and a number written with a point matches too.
    void textsDifferingInNumbersGetTheirOwnRows()
    {
        SuiteCatalog catalog;
        catalog.addSchema(QStringLiteral("CREATE TABLE test_Shelf (Rank SMALLINT, Stand SMALLINT, Shelf SMALLINT)"));
        TestDatabase db(catalog);
        for (int rank = 1; rank <= 3; ++rank)
            for (int stand = 1; stand <= 4; ++stand)
                for (int shelf = 1; shelf <= rank + stand; ++shelf)
                    db.database().run(QStringLiteral("INSERT INTO test_Shelf VALUES (?, ?, ?)"), {rank, stand, shelf});
        const auto shelves = [&](const QString& rank, const QString& stand) {
            return db.connection()
                .open(QStringLiteral("select count(*) as n from test_Shelf where Rank = ") + rank
                      + QStringLiteral(" AND Stand = ") + stand)
                .value(0, "n");
        };
        for (int pass = 0; pass < 2; ++pass)
            for (int rank = 3; rank >= 1; --rank)
                for (int stand = 1; stand <= 4; ++stand)
                    QCOMPARE(shelves(QString::number(rank), QString::number(stand)), Value(qint64(rank + stand)));
        QCOMPARE(shelves("2.0", "3"), Value(qint64(5)));
        QCOMPARE(shelves("2.5", "3"), Value(qint64(0)));
        QCOMPARE(shelves("9", "9"), Value(qint64(0)));
    }

    // A kept statement follows the schema: new columns show, a dropped table fails, and the
    // same text works again once the table is back.
    void keptStatementsFollowTheSchema()
    {
        TestDatabase db(namesCatalog());
        db.database().run(QStringLiteral("INSERT INTO test_Name VALUES ('a')"));
        const QString text = QStringLiteral("select * from test_Name where 1 = 1");
        QCOMPARE(db.connection().open(text).columnCount(), 1);
        db.database().run(QStringLiteral("ALTER TABLE test_Name ADD COLUMN Extra INT"));
        QCOMPARE(db.connection().open(text).columnCount(), 2);
        db.database().run(QStringLiteral("ALTER TABLE test_Name RENAME COLUMN Extra TO Other"));
        QCOMPARE(db.connection().open(text).columns().at(1).name, QStringLiteral("Other"));
        db.database().run(QStringLiteral("DROP TABLE test_Name"));
        QCOMPARE(failureOf([&] { db.connection().open(text); }).number, EmbeddedError::Number);
        db.database().run(QStringLiteral("CREATE TABLE test_Name (Name NVARCHAR(50) COLLATE Polish_CI_AS)"));
        db.database().run(QStringLiteral("INSERT INTO test_Name VALUES ('b')"));
        const RecordSet again = db.connection().open(text);
        QCOMPARE(again.recordCount(), 1);
        QCOMPARE(again.value(0, "Name"), Value("b"));
    }

    // A statement that fails (a constraint, wrong values) leaves the text usable, with nothing
    // of the failed run left bound or open.
    void failedStatementsDoNotStick()
    {
        SuiteCatalog catalog;
        catalog.addSchema(QStringLiteral("CREATE TABLE test_Key (Id INT PRIMARY KEY, Name NVARCHAR(5) COLLATE Polish_CI_AS)"));
        TestDatabase db(catalog);
        const QString insert = QStringLiteral("INSERT INTO test_Key VALUES (?, ?)");
        db.database().run(insert, {1, QStringLiteral("a")});
        QCOMPARE(failureOf([&] { db.database().run(insert, {1, QStringLiteral("b")}); }).number, EmbeddedError::Number);
        QCOMPARE(failureOf([&] { db.database().run(insert, {2}); }).number, EmbeddedError::Number);
        QCOMPARE(failureOf([&] { db.database().run(insert, {2, QStringLiteral("b"), 3}); }).number, EmbeddedError::Number);
        db.database().run(insert, {2, QStringLiteral("c")});
        const RecordSet rows = db.connection().open(QStringLiteral("select Id, Name from test_Key where Id >= 1 order by Id"));
        QCOMPARE(rows.recordCount(), 2);
        QCOMPARE(rows.value(1, "Name"), Value("c"));
        // Nothing stays open: another connection can write at once.
        auto other = db.openAnother();
        other->database().run(QStringLiteral("BEGIN IMMEDIATE; INSERT INTO test_Key VALUES (3, 'd'); COMMIT"));
        QCOMPARE(db.connection().open(QStringLiteral("select count(*) as n from test_Key")).value(0, "n"), Value(qint64(3)));
    }
};

QTEST_GUILESS_MAIN(tst_EmbeddedDatabase)
#include "tst_embeddeddatabase.moc"
