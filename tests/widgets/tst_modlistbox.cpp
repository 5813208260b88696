#include "data/Connection.h"
#include "data/ListColumns.h"
#include "data/Session.h"
#include "platform/Failure.h"
#include "support/DefaultLocale.h"
#include "widgets/DataCombo.h"
#include "widgets/ListView.h"
#include "widgets/modListBox.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Answers each text with the record set given for it; any other text fails as the server would.
class ScriptedConnection : public Connection {
public:
    QHash<QString, RecordSet> answers;
    QStringList opened;

    RecordSet openText(const QString& text) override
    {
        opened << text;
        if (!answers.contains(text))
            throw Failure(-2147217900, QStringLiteral("Could not find stored procedure 'x'."), QStringLiteral("Provider"));
        return answers.value(text);
    }
    QList<ParameterInfo> readParameters(const QString&) override { return {}; }
    ProcedureResult callProcedure(const QString&, const ProcedureInputs&) override { return {}; }
};

struct Report {
    QString object;
    QString procedure;
    qint32 number;
};

class RecordingReporter : public ErrorReporterInterface {
public:
    QList<Report> reports;
    void ShowError(int, const QString& object, const QString& procedure, const Failure& failure, const QString&) override
    {
        reports.append({object, procedure, failure.number});
    }
};

RecordSet::Column text(const QString& name) { return {name, FieldType::VarWChar}; }
RecordSet::Column number(const QString& name, FieldType type = FieldType::Integer) { return {name, type}; }

RecordSet threeLetters()
{
    return RecordSet({text("Kod"), text("Nazwa")},
                     {{Value("A"), Value("first")}, {Value("B"), Value("second")}, {Value("C"), Value("third")}});
}

QStringList columnTexts(const ListView& list, int column)
{
    QStringList out;
    for (int r = 0; r < list.rowCount(); ++r) out << list.cellText(r, column);
    return out;
}

QStringList captions(const ListView& list)
{
    QStringList out;
    for (int c = 0; c < list.columnHeaderCount(); ++c) out << list.columnCaption(c);
    return out;
}

}

class TestModListBox : public QObject {
    Q_OBJECT

    ScriptedConnection db;
    RecordingReporter reporter;

    void fill(ListView& list, const QString& sql, bool rowNumber = false, qint16 width = 0)
    {
        modListBox::FilleListView(list, sql, QString(), true, true, true, rowNumber, width);
    }

private slots:
    void init()
    {
        db = ScriptedConnection();
        reporter.reports.clear();
        Session::setConnection(&db);
        Session::setErrorReporter(&reporter);
    }
    void cleanup()
    {
        Session::setConnection(nullptr);
        Session::setErrorReporter(nullptr);
    }

    void rowsShowReversed_data()
    {
        QTest::addColumn<bool>("rowNumber");
        QTest::addColumn<QStringList>("expectedCaptions");
        QTest::addColumn<QStringList>("firstColumn");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("with Lp") << true << QStringList{"Lp", "Kod", "Nazwa"} << QStringList{"1", "2", "3"}
                                 << QStringList{"C", "B", "A"};
        QTest::newRow("without Lp") << false << QStringList{"Kod", "Nazwa"} << QStringList{"C", "B", "A"}
                                    << QStringList{"C", "B", "A"};
    }
    void rowsShowReversed()
    {
        QFETCH(bool, rowNumber);
        QFETCH(QStringList, expectedCaptions);
        QFETCH(QStringList, firstColumn);
        QFETCH(QStringList, codes);
        db.answers["q"] = threeLetters();
        ListView list;
        fill(list, "q", rowNumber, 800);
        QCOMPARE(captions(list), expectedCaptions);
        QCOMPARE(columnTexts(list, 0), firstColumn);
        QCOMPARE(columnTexts(list, rowNumber ? 1 : 0), codes);
        QCOMPARE(columnTexts(list, rowNumber ? 2 : 1), (QStringList{"third", "second", "first"}));
        QVERIFY(!list.isSorted());
        QVERIFY(reporter.reports.isEmpty());
    }

    void rowNumbersSortAsNumbers()
    {
        QList<RecordSet::Row> rows;
        for (int i = 0; i < 12; ++i) rows.append({Value(QString("item%1").arg(i))});
        db.answers["q"] = RecordSet({text("Kod")}, rows);
        ListView list;
        fill(list, "q", true, 700);
        // The screens switch sorting on by the first column after the fill.
        list.setSortKey(0);
        list.setSortOrder(ListView::Ascending);
        list.setSorted(true);
        QStringList expected;
        for (int i = 1; i <= 12; ++i) expected << QString::number(i);
        QCOMPARE(columnTexts(list, 0), expected);
        QCOMPARE(list.columnWidthTwips(0), 700);
    }

    void rowNumberWidth_data()
    {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("expected");
        QTest::newRow("default") << 0 << 600;
        QTest::newRow("800") << 800 << 800;
    }
    void rowNumberWidth()
    {
        QFETCH(int, given);
        QFETCH(int, expected);
        db.answers["q"] = threeLetters();
        ListView list;
        fill(list, "q", true, qint16(given));
        QCOMPARE(list.columnWidthTwips(0), expected);
    }

    // The second result column carries the column spec; the first stays plain.
    void columnSpecs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("alignment");
        const int d = ListView::DefaultColumnWidthTwips;
        QTest::newRow("width and right") << "Ilosc:900;1" << "Ilosc" << 900 << 1;
        QTest::newRow("centre") << "Ilosc:900;2" << "Ilosc" << 900 << 2;
        QTest::newRow("plain") << "Nazwa" << "Nazwa" << d << 0;
        QTest::newRow("width only") << "Nazwa:2500;" << "Nazwa" << 2500 << 0;
        QTest::newRow("width not numeric") << "Nazwa:abc;1" << "Nazwa" << d << 0;
        QTest::newRow("width with comma") << "Nazwa:1200,5;1" << "Nazwa" << 1200 << 1;
        QTest::newRow("upper-case XXX_ is shown") << "XXX_Id" << "XXX_Id" << d << 0;
    }
    void columnSpecs()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, width);
        QFETCH(int, alignment);
        db.answers["q"] = RecordSet({text("Kod"), text(name)}, {{Value("A"), Value("x")}});
        ListView list;
        fill(list, "q");
        QCOMPARE(list.columnHeaderCount(), 2);
        QCOMPARE(list.columnCaption(1), caption);
        QCOMPARE(list.columnWidthTwips(1), width);
        QCOMPARE(list.columnAlignment(1), alignment);
        QCOMPARE(list.cellText(0, 1), QString("x"));
        QVERIFY(reporter.reports.isEmpty());
    }

    void firstColumnKeepsLeftAlignment()
    {
        db.answers["q"] = RecordSet({text("Kod:1200;1"), text("Nazwa:1200;1")}, {{Value("A"), Value("x")}});
        ListView list;
        fill(list, "q");
        QCOMPARE(list.columnWidthTwips(0), 1200);
        QCOMPARE(list.columnAlignment(0), int(ListView::AlignLeft));
        QCOMPARE(list.columnAlignment(1), int(ListView::AlignRight));
    }

    void hiddenColumnsGetNoCell()
    {
        db.answers["q"] = RecordSet({text("Kod"), text("Nazwa"), text("Id_xxx_"), text("xxx_Typ")},
                                    {{Value("A"), Value("n"), Value("7"), Value("T")}});
        ListView list;
        fill(list, "q", true, 700);
        QCOMPARE(captions(list), (QStringList{"Lp", "Kod", "Nazwa"}));
        QCOMPARE(list.row(0)->columnCount(), 3);
    }

    void hiddenColumnBeforeShownIsRefused()
    {
        db.answers["q"] = RecordSet({text("Kod"), text("Id_xxx_"), text("Nazwa")}, {{Value("A"), Value("7"), Value("n")}});
        ListView list;
        fill(list, "q");
        QCOMPARE(reporter.reports.size(), 1);
        QCOMPARE(reporter.reports.at(0).object, QString("modListBox"));
        QCOMPARE(reporter.reports.at(0).procedure, QString("FilleListView"));
        QCOMPARE(list.rowCount(), 0);
    }

    void firstColumnText_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("nvarchar unchanged") << int(FieldType::VarWChar) << Value("007") << "007";
        QTest::newRow("varchar unchanged") << int(FieldType::VarChar) << Value("AB-1") << "AB-1";
        QTest::newRow("2.5 to even") << int(FieldType::Double) << Value(2.5) << "2";
        QTest::newRow("3.5 to even") << int(FieldType::Double) << Value(3.5) << "4";
        QTest::newRow("integer") << int(FieldType::Integer) << Value(42) << "42";
    }
    void firstColumnText()
    {
        QFETCH(int, type);
        QFETCH(Value, value);
        QFETCH(QString, shown);
        db.answers["q"] = RecordSet({number("Kod", FieldType(type)), text("Nazwa")}, {{value, Value::null()}});
        ListView list;
        fill(list, "q");
        QCOMPARE(list.cellText(0, 0), shown);
        QCOMPARE(list.cellText(0, 1), QString());  // NULL shows empty
    }

    // A cell shows a number with the workstation's decimal separator and a date in its date
    // format; a text stays as the server wrote it.
    void cellsShowTheWorkstationsFormats_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<Value>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Polish quantity") << "pl_PL" << Value(12.5) << "12,5";
        QTest::newRow("Polish whole quantity") << "pl_PL" << Value(40.0) << "40";
        QTest::newRow("Polish integer") << "pl_PL" << Value(7) << "7";
        QTest::newRow("Polish text") << "pl_PL" << Value("12.5") << "12.5";
        QTest::newRow("English quantity") << "en_US" << Value(12.5) << "12.5";
        const QDate received(2026, 2, 19);
        QTest::newRow("Polish date") << "pl_PL" << Value(QDateTime(received, QTime(0, 0))) << "19.02.2026";
        QTest::newRow("Polish date and time") << "pl_PL" << Value(QDateTime(received, QTime(7, 30, 5)))
                                              << "19.02.2026 07:30:05";
        QTest::newRow("English date") << "en_US" << Value(QDateTime(received, QTime(0, 0))) << "2/19/26";
        QTest::newRow("Polish date as text") << "pl_PL" << Value("2026-02-19") << "2026-02-19";
    }
    void cellsShowTheWorkstationsFormats()
    {
        QFETCH(QString, locale);
        QFETCH(Value, value);
        QFETCH(QString, shown);
        const DefaultLocale desktop(locale);
        db.answers["q"] = RecordSet({text("Kod"), number("Ilosc", FieldType::Double)}, {{Value("A"), value}});
        ListView list;
        fill(list, "q", true, 800);
        QCOMPARE(list.cellText(0, 2), shown);
    }

    void nullFirstColumnStopsAtThatRow()
    {
        db.answers["q"] = RecordSet({text("Kod")}, {{Value("A")}, {Value::null()}, {Value("C")}});
        ListView list;
        fill(list, "q");
        QCOMPARE(reporter.reports.size(), 1);
        QCOMPARE(columnTexts(list, 0), QStringList{"A"});
    }

    void columnsAreBuiltByTheFirstFillOnly()
    {
        db.answers["first"] = threeLetters();
        db.answers["second"] = RecordSet({text("Inny"), text("Opis")}, {{Value("Z"), Value("z")}});
        ListView list;
        fill(list, "first", true, 700);
        fill(list, "second", true, 700);
        QCOMPARE(captions(list), (QStringList{"Lp", "Kod", "Nazwa"}));
        QCOMPARE(columnTexts(list, 1), QStringList{"Z"});
    }

    void emptyResultBuildsColumnsAndClearsRows()
    {
        db.answers["full"] = threeLetters();
        db.answers["empty"] = RecordSet({text("Kod"), text("Nazwa:2000;1")}, {});
        ListView fresh;
        fill(fresh, "empty");
        QCOMPARE(captions(fresh), (QStringList{"Kod", "Nazwa"}));
        QCOMPARE(fresh.columnWidthTwips(1), 2000);
        ListView used;
        fill(used, "full");
        fill(used, "empty");
        QCOMPARE(used.rowCount(), 0);
    }

    void failingTextKeepsRows_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::newRow("refused by the server") << false;
        QTest::newRow("no result set") << true;
    }
    void failingTextKeepsRows()
    {
        QFETCH(bool, closed);
        db.answers["full"] = threeLetters();
        if (closed) db.answers["bad"] = RecordSet();
        ListView list;
        fill(list, "full");
        fill(list, "bad");
        QCOMPARE(list.rowCount(), 3);
        QCOMPARE(reporter.reports.size(), 1);
        QCOMPARE(reporter.reports.at(0).procedure, QString("FilleListView"));
    }

    void badWidthPartIsReportedAndSortingGoesOn()
    {
        db.answers["q"] = RecordSet({text("Kod"), text("Nazwa;1:200"), text("Ilosc:300;1")}, {{Value("A"), Value("a"), Value("1")}});
        ListView list;
        modListBox::FilleListView(list, "q", QString(), true, false, true, false, 0);
        QCOMPARE(reporter.reports.size(), 1);
        QCOMPARE(reporter.reports.at(0).procedure, QString("SetWidthColumnOnGrid"));
        QCOMPARE(list.columnWidthTwips(2), int(ListView::DefaultColumnWidthTwips));  // later column untouched
        QCOMPARE(list.columnCaption(0), QString("Kod [v]"));
        QVERIFY(list.isSorted());
    }

    void sortMarkers()
    {
        db.answers["q"] = RecordSet({text("Kod"), text("Nazwa")}, {{Value("2"), Value("b")}, {Value("1"), Value("c")}, {Value("3"), Value("a")}});
        ListView list;
        fill(list, "q");
        list.setColumnCaption(0, "Kod [^]");
        modListBox::Sorted(list, "Nazwa", false);
        QCOMPARE(captions(list), (QStringList{"Kod", "Nazwa [v]"}));
        QCOMPARE(list.sortOrder(), int(ListView::Ascending));
        QCOMPARE(columnTexts(list, 1), (QStringList{"a", "b", "c"}));
        modListBox::Sorted(list, list.columnCaption(1), false);
        QCOMPARE(captions(list), (QStringList{"Kod", "Nazwa [^]"}));
        QCOMPARE(columnTexts(list, 1), (QStringList{"c", "b", "a"}));
        modListBox::Sorted(list, "Kod", true);  // skipped
        QCOMPARE(captions(list), (QStringList{"Kod", "Nazwa [^]"}));
    }

    void sortColumnArgumentSortsAscending()
    {
        db.answers["q"] = RecordSet({text("Kod"), text("Nazwa")}, {{Value("2"), Value("b")}, {Value("1"), Value("c")}});
        ListView list;
        modListBox::FilleListView(list, "q", "Nazwa", true, true, true, false, 0);
        QCOMPARE(list.columnCaption(1), QString("Nazwa[v]"));
        QCOMPARE(columnTexts(list, 1), (QStringList{"b", "c"}));
    }

    void comboFilling()
    {
        db.answers["items"] = RecordSet({text("ItemCode"), text("ItemName")},
                                        {{Value("M1"), Value("Mąka")}, {Value("M2"), Value("Cukier")}});
        db.answers["none"] = RecordSet({text("ItemCode"), text("ItemName")}, {});
        db.answers["one column"] = RecordSet({text("ItemCode")}, {{Value("M9")}});
        DataCombo combo;
        QSignalSpy changed(&combo, &DataCombo::changed);

        modListBox::FillComboBox(combo, "items", false);
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.BoundText(), QString("M1"));
        QCOMPARE(combo.text(), QString("Mąka"));
        QCOMPARE(combo.boundColumn(), QString("ItemCode"));
        QCOMPARE(combo.listField(), QString("ItemName"));
        QCOMPARE(changed.count(), 1);

        modListBox::FillComboBox(combo, "one column", false);
        QCOMPARE(reporter.reports.size(), 1);
        QCOMPARE(reporter.reports.at(0).procedure, QString("FillComboBox"));
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.BoundText(), QString("M1"));

        modListBox::FillComboBox(combo, "none", false);
        QCOMPARE(combo.count(), 0);
        QVERIFY(!combo.hasRowSource());
        QCOMPARE(combo.BoundText(), QString());
        QCOMPARE(combo.text(), QString());
    }

    void comboWithoutSelection()
    {
        db.answers["items"] = RecordSet({text("ItemCode"), text("ItemName")}, {{Value("M1"), Value("Mąka")}});
        DataCombo combo;
        modListBox::FillComboBox(combo, "items", true);
        QCOMPARE(combo.count(), 1);
        QCOMPARE(combo.BoundText(), QString());
        QCOMPARE(combo.currentIndex(), -1);
    }

    void ecexProcedure()
    {
        db.answers["exec ok 0"] = RecordSet();
        QVERIFY(modListBox::EcexProcedure("exec ok 0"));
        QVERIFY(reporter.reports.isEmpty());
        QVERIFY(!modListBox::EcexProcedure("exec missing 0"));
        QCOMPARE(reporter.reports.size(), 1);
        QCOMPARE(reporter.reports.at(0).object, QString("modListBox"));
        QCOMPARE(reporter.reports.at(0).procedure, QString("EcexProcedure"));
    }

    void tooManyRowsLeaveTheListEmpty()
    {
        QList<RecordSet::Row> rows(32767, RecordSet::Row{Value("x")});
        db.answers["big"] = RecordSet({text("Kod")}, rows);
        db.answers["small"] = threeLetters();
        ListView list;
        fill(list, "small", true, 700);
        fill(list, "big", true, 700);
        QCOMPARE(reporter.reports.size(), 1);
        QCOMPARE(list.rowCount(), 0);
    }
};

QTEST_MAIN(TestModListBox)
#include "tst_modlistbox.moc"
