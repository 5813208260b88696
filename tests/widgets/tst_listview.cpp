#include "platform/Failure.h"
#include "widgets/DataCombo.h"
#include "widgets/ListView.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest>

class TestListView : public QObject {
    Q_OBJECT

    static ListView* listWithColumns(QWidget* parent = nullptr)
    {
        auto* list = new ListView(parent);
        list->insertColumnHeader(0, "Kod");
        list->insertColumnHeader(1, "Nazwa");
        return list;
    }

private slots:
    void columnsInsertAtTheirPlace()
    {
        std::unique_ptr<ListView> list(listWithColumns());
        list->setColumnWidthTwips(1, 2500);
        list->insertColumnHeader(0, "Lp");
        QCOMPARE(list->columnHeaderCount(), 3);
        QCOMPARE(list->columnCaption(0), QString("Lp"));
        QCOMPARE(list->columnCaption(2), QString("Nazwa"));
        QCOMPARE(list->columnWidthTwips(2), 2500);
        QCOMPARE(list->header()->sectionSize(2), 167);  // 2500 twips at 15 to a pixel
    }

    void refusals_data()
    {
        QTest::addColumn<int>("what");
        QTest::addColumn<int>("number");
        QTest::newRow("column beyond the end") << 0 << 35600;
        QTest::newRow("row beyond the end") << 1 << 35600;
        QTest::newRow("unknown alignment") << 2 << 380;
        QTest::newRow("first column not left") << 3 << 380;
        QTest::newRow("missing column") << 4 << 35600;
    }
    void refusals()
    {
        QFETCH(int, what);
        QFETCH(int, number);
        std::unique_ptr<ListView> list(listWithColumns());
        try {
            switch (what) {
            case 0: list->insertColumnHeader(3, "X"); break;
            case 1: list->insertRow(1, "X"); break;
            case 2: list->setColumnAlignment(1, 3); break;
            case 3: list->setColumnAlignment(0, ListView::AlignRight); break;
            case 4: list->setColumnWidthTwips(2, 100); break;
            }
            QFAIL("no failure");
        } catch (const Failure& failure) {
            QCOMPARE(failure.number, number);
        }
    }

    void cellsFollowColumnAlignment()
    {
        std::unique_ptr<ListView> list(listWithColumns());
        ListRow* row = list->insertRow(0, "A");
        list->appendCell(row, "x");
        list->setColumnAlignment(1, ListView::AlignRight);
        ListRow* second = list->insertRow(0, "B");
        list->appendCell(second, "y");
        QVERIFY(row->textAlignment(1) & Qt::AlignRight);
        QVERIFY(second->textAlignment(1) & Qt::AlignRight);
        QCOMPARE(list->cellText(0, 0), QString("B"));
        QCOMPARE(list->cellText(1, 1), QString("x"));
    }

    void checkFromCodeRaisesNoEvent()
    {
        std::unique_ptr<ListView> list(listWithColumns());
        list->setCheckboxes(true);
        ListRow* row = list->insertRow(0, "A");
        QSignalSpy checks(list.get(), &ListView::itemCheck);
        list->setRowChecked(row, true);
        QVERIFY(list->isRowChecked(row));
        QCOMPARE(checks.count(), 0);
        // What a click on the box does.
        row->setCheckState(0, Qt::Unchecked);
        QCOMPARE(checks.count(), 1);
        QVERIFY(!list->isRowChecked(row));
        row->setText(1, "changed text");
        QCOMPARE(checks.count(), 1);
    }

    void userClickOnTheBoxRaisesTheEvent()
    {
        QWidget window;
        ListView* list = listWithColumns(&window);
        list->resize(300, 200);
        list->setCheckboxes(true);
        ListRow* row = list->insertRow(0, "A");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy checks(list, &ListView::itemCheck);
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = list->visualItemRect(row);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
        QCOMPARE(checks.count(), 1);
        QVERIFY(list->isRowChecked(row));
    }

    void sortNumbersAndTexts()
    {
        std::unique_ptr<ListView> list(listWithColumns());
        for (int n : {2, 10, 1}) {
            ListRow* row = list->insertRow(0, QString::number(n));
            list->setSortNumber(row, 0, n);
            list->appendCell(row, QString("n%1").arg(n));
        }
        list->setSortKey(0);
        list->setSorted(true);
        QCOMPARE(list->cellText(0, 0), QString("1"));
        QCOMPARE(list->cellText(2, 0), QString("10"));
        list->setSortKey(1);
        list->setSortOrder(ListView::Descending);
        QCOMPARE(list->cellText(0, 1), QString("n2"));
        QCOMPARE(list->cellText(2, 1), QString("n1"));
    }

    void columnClickAndHeaderIcon()
    {
        QWidget window;
        ListView* list = listWithColumns(&window);
        list->resize(400, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicks(list, &ListView::columnClick);
        const int x = list->header()->sectionViewportPosition(1) + 5;
        QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 1);
        QPixmap pixmap(8, 8);
        pixmap.fill(Qt::red);
        list->setColumnHeaderIcon(1, QIcon(pixmap));
        QVERIFY(!list->columnHeaderIcon(1).isNull());
        QVERIFY(list->columnHeaderIcon(0).isNull());
    }

    void comboBoundTextFromCodeRaisesChange()
    {
        DataCombo combo;
        combo.setRowSource({{"M1", "Mąka"}, {"M2", "Cukier"}}, "ItemCode", "ItemName");
        QSignalSpy changed(&combo, &DataCombo::changed);
        combo.setBoundText("M2");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(combo.text(), QString("Cukier"));
        combo.setBoundText("M2");  // the same value again still raises it
        QCOMPARE(changed.count(), 2);
        combo.setBoundText("none");
        QCOMPARE(combo.BoundText(), QString("none"));
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.text(), QString());
    }

    void comboUserChoice()
    {
        DataCombo combo;
        combo.setRowSource({{"M1", "Mąka"}, {"M2", "Cukier"}}, "ItemCode", "ItemName");
        combo.setBoundText("M1");
        QSignalSpy changed(&combo, &DataCombo::changed);
        combo.setCurrentIndex(1);
        emit combo.activated(1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(combo.BoundText(), QString("M2"));
    }
};

QTEST_MAIN(TestListView)
#include "tst_listview.moc"
