/*
 * Tests GetRights, HasRight and mdiZelvarina::setPerms against a TestDatabase seeded with the
 * right names and at most one user row. GetRights turns a user's comma lists of right numbers and
 * values into a digit string for one object, HasRight reads one digit of such a string, and
 * setPerms uses the digits to enable six menu actions. Each test builds its own database, picks
 * the user through runValues().UserSign, and tests that clear the session connection restore the
 * saved one before they end.
 */
#include "app/mdiZelvarina.h"
#include "app/modUprawienia.h"
#include "data/Session.h"
#include "platform/Failure.h"
#include "services/RunValues.h"
#include "support/TestDatabase.h"

#include <QAction>
#include <QtTest>

// Rights: the rights string of an object for a user, and the menu items they enable.
class TestRights : public QObject {
    Q_OBJECT

    // The rights of the demo's shape: the dictionary group 1, the designer 2, the view 3,
    // the warehouse group 11 to 17.
    static void seedRightNames(EmbeddedDatabase& db)
    {
        // MagSur is listed once for each of 11 to 17, so each warehouse digit a user holds comes
        // back as one character of the MagSur string.
        const QList<std::pair<QString, int>> names = {
            {"frmSlownikGrupa", 1}, {"frmMagCreate", 2}, {"frmMagWatch", 3}, {"MagSur", 11}, {"MagSur", 12},
            {"MagSur", 13},         {"MagSur", 14},      {"MagSur", 15},     {"MagSur", 16}, {"MagSur", 17}};
        for (const auto& [form, number] : names)
            db.run("INSERT INTO zelv_RightsName (FormName, LpShow) VALUES (?, ?)", {form, number});
    }

    // Both lists are stored verbatim, so blank, short or non-numeric lists reach the reader as
    // written.
    static void seedUser(EmbeddedDatabase& db, int user, const QString& numbers, const QString& values)
    {
        db.run("INSERT INTO zelv_user (UserID, RightsNumber, RightsUser) VALUES (?, ?, ?)", {user, numbers, values});
    }

    // The order here matches the order of the states column in setPerms_data and of the expected
    // list in the unreadable-rights test.
    static QList<bool> menuStates(mdiZelvarina& window)
    {
        QList<bool> states;
        for (const char* name : {"mnuMagWatch", "mnuMagCreate", "mnuMagWatchShiftLoc", "mnuMagSurBarCodeLoc",
                                 "mnuKonfPlikuPol", "mnuUUstawienia"})
            states.append(window.findChild<QAction*>(name)->isEnabled());
        return states;
    }

private slots:
    void getRights_data()
    {
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("expected");
        // Traced: 17→7, 11→1, 12→2, 15→5; the result follows the right names' order 11, 12, 15,
        // 17, giving "1257", and 13, 14 and 16 add nothing.
        QTest::newRow("in listing order, missing rights add nothing") << "17,11,12,15" << "7,1,2,5" << "MagSur" << "1257";
        // Right 11 is held with values 1 and 0, so both are appended before 12's 1.
        QTest::newRow("held twice appends twice") << "11,11,12" << "1,0,1" << "MagSur" << "101";
        QTest::newRow("object without rights") << "11" << "1" << "frmNothing" << "";
        QTest::newRow("name case-insensitive") << "1" << "1" << "FRMSLOWNIKGRUPA" << "1";
        QTest::newRow("user holds none") << "" << "" << "MagSur" << "";
        QTest::newRow("blanks around numbers") << " 11 , 12" << "1,1" << "MagSur" << "11";
        // Two numbers but one value: the whole string comes back empty, not a partial one.
        QTest::newRow("value list too short") << "11,12" << "1" << "MagSur" << "";
        QTest::newRow("number not numeric") << "x,11" << "1,1" << "MagSur" << "";
    }
    void getRights()
    {
        QFETCH(QString, numbers);
        QFETCH(QString, values);
        QFETCH(QString, object);
        QFETCH(QString, expected);
        TestDatabase db;
        seedRightNames(db.database());
        seedUser(db.database(), 5, numbers, values);
        QCOMPARE(GetRights(object, 5), expected);
        // User 6 has no row, so the same object gives an empty string.
        QCOMPARE(GetRights(object, 6), QString());  // a user without a row
    }

    void getRightsFailureIsTold()
    {
        bool failed = false;
        {
            TestDatabase db;
            seedRightNames(db.database());
            seedUser(db.database(), 5, "11,12", "1");
            // An unreadable value list sets the flag; the next call clears it because the user
            // holds no right of frmSlownikGrupa, so the flag is written on every call.
            QCOMPARE(GetRights("MagSur", 5, &failed), QString());
            QVERIFY(failed);
            QCOMPARE(GetRights("frmSlownikGrupa", 5, &failed), QString());
            QVERIFY(!failed);  // no rights of it held: no failure
            db.database().run("DROP TABLE zelv_RightsName");
            QCOMPARE(GetRights("MagSur", 5, &failed), QString());
            QVERIFY(failed);
        }
        // Without a connection the result is empty, yet nothing counts as unreadable; the saved
        // connection is put back so later tests still reach the database.
        Connection* saved = Session::connection();
        Session::setConnection(nullptr);
        QCOMPARE(GetRights("MagSur", 5, &failed), QString());
        QVERIFY(!failed);  // not connected: no rights, nothing unreadable
        Session::setConnection(saved);
    }

    void hasRight_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("expected");
        QTest::newRow("first granted") << "101" << 1 << true;
        QTest::newRow("second refused") << "101" << 2 << false;
        // Any digit above zero grants the right, not only 1.
        QTest::newRow("above one") << "020" << 2 << true;
        QTest::newRow("past the end") << "1" << 2 << false;
        QTest::newRow("empty") << "" << 1 << false;
    }
    void hasRight()
    {
        QFETCH(QString, rights);
        QFETCH(int, position);
        QFETCH(bool, expected);
        QCOMPARE(HasRight(rights, qint16(position)), expected);
    }

    void hasRightNonDigitFails()
    {
        try {
            HasRight("1x", 2);
            QFAIL("a letter is no right");
        } catch (const Failure& failure) {
            // The letter at position 2 throws TypeMismatch instead of reading as refused.
            QCOMPARE(failure.number, FailureNumber::TypeMismatch);
        }
    }

    // Digits given for: the dictionary group, the designer, the view, then the warehouse
    // group's digits (as many as the user holds). States: view, designer, shifting,
    // barcodes, connection settings, settings menu.
    void setPerms_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QList<bool>>("states");
        const bool T = true, F = false;
        QTest::newRow("no group rights, user 2") << 2 << "" << QList<bool>{T, T, T, T, T, T};
        QTest::newRow("group right 0 still counts") << 2 << "0,1,1|1100101" << QList<bool>{T, T, T, T, F, F};
        QTest::newRow("digits 1 2 5 7") << 1 << "1,1,1|1100101" << QList<bool>{T, T, T, T, T, T};
        QTest::newRow("only digit 1") << 1 << "1,1,1|1000000" << QList<bool>{T, F, F, F, T, T};
        QTest::newRow("short string") << 2 << "1,1,1|11" << QList<bool>{T, T, F, F, F, F};
        QTest::newRow("view and designer rights overridden") << 2 << "1,0,0|1100101" << QList<bool>{T, T, T, T, F, F};
        QTest::newRow("no warehouse group") << 1 << "1,1,1|" << QList<bool>{F, F, F, F, T, T};
    }
    void setPerms()
    {
        QFETCH(int, user);
        QFETCH(QString, digits);
        QFETCH(QList<bool>, states);
        TestDatabase db;
        seedRightNames(db.database());
        // Digits "a,b,c|xyz" give rights 1, 2, 3 the values a, b, c and then rights 11, 12, 13 one
        // character each; "1,1,1|1100101" gives numbers 1,2,3,11..17 and values
        // 1,1,1,1,1,0,0,1,0,1. Empty digits seed no user row at all, and then every item stays
        // enabled.
        if (!digits.isEmpty()) {
            const QStringList parts = digits.split('|');
            QStringList numbers{"1", "2", "3"}, values = parts[0].split(',');
            for (int i = 0; i < parts[1].size(); ++i) {
                numbers.append(QString::number(11 + i));
                values.append(parts[1].mid(i, 1));
            }
            seedUser(db.database(), user, numbers.join(','), values.join(','));
        }
        // setPerms reads the rights of the user named here.
        runValues().UserSign = qint16(user);
        mdiZelvarina window;
        window.setPerms();
        QCOMPARE(menuStates(window), states);
    }

    // A right that cannot be read must not grant access: the four warehouse items go off,
    // and the settings menu still follows the administrator rule.
    void unreadableRightsDisableTheWarehouse_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("breakage");
        // A NULL LpShow leaves the MagSur right number unreadable as a number.
        const QString notNumeric = "UPDATE zelv_RightsName SET LpShow = NULL WHERE FormName = 'MagSur'";
        QTest::newRow("user rights table missing") << 2 << "1,11" << "1,1" << "DROP TABLE zelv_user";
        QTest::newRow("user rights table missing, user 1") << 1 << "1,11" << "1,1" << "DROP TABLE zelv_user";
        // Six right numbers but only five values, so the warehouse value of 17 cannot be read.
        QTest::newRow("warehouse value missing") << 2 << "1,2,3,11,12,17" << "1,1,1,1,1" << "";
        QTest::newRow("right number not numeric") << 2 << "1,2,3,11" << "1,1,1,1" << notNumeric;
        QTest::newRow("right number not numeric, user 1") << 1 << "1,2,3,11" << "1,1,1,1" << notNumeric;
    }
    void unreadableRightsDisableTheWarehouse()
    {
        QFETCH(int, user);
        QFETCH(QString, numbers);
        QFETCH(QString, values);
        QFETCH(QString, breakage);
        TestDatabase db;
        seedRightNames(db.database());
        seedUser(db.database(), user, numbers, values);
        // The breakage runs after seeding, so the rows exist but can no longer be read as rights.
        if (!breakage.isEmpty()) db.database().run(breakage);
        runValues().UserSign = qint16(user);
        mdiZelvarina window;
        window.setPerms();
        // Only user 1 keeps the two settings items, whatever happened to the rights.
        const bool administrator = user == 1;
        QCOMPARE(menuStates(window), QList<bool>({false, false, false, false, administrator, administrator}));
    }

    // With no connection setPerms leaves all six items as the window built them, enabled.
    void withoutConnectionNothingChanges()
    {
        Connection* saved = Session::connection();
        Session::setConnection(nullptr);
        runValues().UserSign = 2;
        mdiZelvarina window;
        window.setPerms();
        QCOMPARE(menuStates(window), QList<bool>({true, true, true, true, true, true}));
        Session::setConnection(saved);
    }
};

QTEST_MAIN(TestRights)
#include "tst_rights.moc"
