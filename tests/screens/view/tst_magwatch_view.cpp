/*
 * Tests the warehouse view's panels and clicks on a small seeded warehouse. init builds a new
 * database, box recorder and view for each test and replaces modal shows with a counter. cleanup
 * drops them in reverse order. Clicks go through imglocation_Click and imgBookStand_Click, with
 * picture indexes looked up by address. The checks read the labels, the hidden address boxes, the
 * item list, the stand detail and its position, the search panel and the automatic refresh.
 */
#include "support/MapFixture.h"

#include "map/SmallImages.h"
#include "map/frmLookForSur.h"
#include "screens/view/frmAutoRebulidCOnfig.h"
#include "screens/view/frmMagWatch.h"
#include "screens/view/frmMagWatchDetal.h"
#include "services/RunValues.h"
#include "support/MsgBoxRecorder.h"
#include "widgets/DataCombo.h"
#include "widgets/KeyedToolBar.h"
#include "widgets/ListView.h"
#include "widgets/MsgBox.h"
#include "widgets/Twips.h"

#include <QAction>
#include <QComboBox>
#include <QCheckBox>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

namespace {

// Row 1 stand 3 (two shelves: 1 and 2 locations) and row 7 stand 1 (two shelves: 1 and 3
// locations). Location 1/3/1/1 holds M-1 in group 5, 1/3/2/1 several materials without a group,
// 1/3/2/2 nothing.
void seedWarehouse(TestDatabase& db)
{
    seed::stand(db, 1, 3, 2, 1000, 3000, Value("Reg.ico"));
    seed::locations(db, 1, 3, {1, 2});
    seed::stand(db, 7, 1, 2, 5000, 3000, Value("Reg.ico"));
    seed::locations(db, 7, 1, {1, 3});
    // On hand: 10, 5 and 0. Group 5 takes M-2 and M-3, so a list for M-1 in group 5 shows all
    // three.
    db.database().run("INSERT INTO OITM (ItemCode, ItemName, OnHand, InvntryUom) VALUES ('M-1', 'Mąka', 10, 'kg'), ('M-2', 'Cukier', 5, 'kg'), ('M-3', 'Sól', 0, 'kg')");
    seed::group(db, 5, "Sypkie", {"M-2", "M-3"});
    seed::item(db, 1, 3, 1, 1, Value("M-1"), Value(5));
    // Names the one item row that exists so far.
    db.database().run("UPDATE zelv_mag_Location_Item SET ItemName = 'Mąka'");
    seed::item(db, 1, 3, 2, 1, Value(QString()), Value::null(), Value(1));
}

}

class tst_MagWatchView : public QObject {
    Q_OBJECT

    QTemporaryDir icons;
    // Held by pointer so init can build a fresh set for each test and cleanup can tear it down in
    // a set order.
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<MsgBoxRecorder> boxes;
    std::unique_ptr<frmMagWatch> view;
    // Counts detail shows, as set by the handler in init.
    int detailShows = 0;

    // Maps an address to a picture index, so tests can click by address.
    int locationIndex(int rank, int stand, int shelf, int location) const
    {
        return locationPictureIndex(*view->imglocation, rank, stand, shelf, location);
    }
    int standIndex(int rank, int stand) const { return standPictureIndex(*view->imgBookStand, rank, stand); }

private slots:
    void initTestCase()
    {
        writeIcons(icons.path(), mapIconNames({1, 7}) << "k1.ico" << "k2.ico");
        runValues().PathBitmapMagSur = icons.path();
    }

    void init()
    {
        db = std::make_unique<TestDatabase>();
        seedWarehouse(*db);
        boxes = std::make_unique<MsgBoxRecorder>();
        detailShows = 0;
        // Modal windows are not run: each show only counts, so a click that opens the detail
        // returns at once.
        setShowModalHandler([this](QWidget*) { ++detailShows; });
        view = std::make_unique<frmMagWatch>();
        view->setTopStand(600);
        view->setLeftStand(900);
        view->show();
        // Later checks use isVisible and map positions to screen coordinates, so the window must
        // be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    void cleanup()
    {
        // The view goes first, before the recorder and database it may use while closing. The
        // handler is cleared so no later test counts into this object.
        view.reset();
        setShowModalHandler({});
        boxes.reset();
        db.reset();
    }

    void loadShowsTheStatusPanel()
    {
        QVERIFY(view->frmWatchData->isVisible());
        QCOMPARE(view->frmWatchData->title(), QString("Status czynności"));
        QVERIFY(!view->frmLookForSurPanel->isVisible());
        QVERIFY(!view->frmAutoRebulidCOnfigPanel->isVisible());
        QVERIFY(!view->frmAutoRebulidCOnfigPanel->Timer1->isActive());
        QVERIFY(!view->tlbStatusRefresh->isVisible());
        QVERIFY(!view->tlbWatchFullSurLocation->isVisible());
        QVERIFY(!view->frmWathLocationShiftItem->isVisible());
        QCOMPARE(view->frmAutoRebulidCOnfigPanel->cmbTime->currentText(), QString("0"));
        QCOMPARE(boxes->count(), 0);
    }

    // Rank 1 shows the letter A and rank 7 none. The toolbar for the full list shows only where an
    // item row exists.
    void locationClick_data()
    {
        QTest::addColumn<QList<int>>("address");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("material");
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("toolbar");
        QTest::newRow("material with a group") << QList<int>{1, 3, 1, 1} << "Rząd: A Regał: 3 Półka: 1 Lokazliacja: 1"
                                               << "M-1 - Mąka" << "Grupa przypisana: Sypkie" << true;
        QTest::newRow("several materials, no group") << QList<int>{1, 3, 2, 1} << "Rząd: A Regał: 3 Półka: 2 Lokazliacja: 1"
                                                     << " - Surowiec" << "Grupa przypisana: " << true;
        QTest::newRow("no item row") << QList<int>{1, 3, 2, 2} << "Rząd: A Regał: 3 Półka: 2 Lokazliacja: 2"
                                     << "Brak przypisanego surowca" << "" << false;
        QTest::newRow("row without a letter") << QList<int>{7, 1, 1, 1} << "Rząd:  Regał: 1 Półka: 1 Lokazliacja: 1"
                                              << "Brak przypisanego surowca" << "" << false;
    }
    void locationClick()
    {
        QFETCH(QList<int>, address);
        QFETCH(QString, clicked);
        QFETCH(QString, material);
        QFETCH(QString, group);
        QFETCH(bool, toolbar);
        // Renames the item for this row alone, so the label shows the empty code, the dash and the
        // new name.
        if (address == QList<int>{1, 3, 2, 1}) db->database().run("UPDATE zelv_mag_Location_Item SET ItemName = 'Surowiec'");
        view->imglocation_Click(locationIndex(address[0], address[1], address[2], address[3]));
        QCOMPARE(view->lblObjectClick->text(), clicked);
        QCOMPARE(view->lblObjectParam->text(), material);
        QCOMPARE(view->lblObjectParam2->text(), group);
        QCOMPARE(view->tlbWatchFullSurLocation->isVisible(), toolbar);
        // Cancel stays disabled until a list is open.
        QVERIFY(!findButton(view->tlbWatchFullSurLocation, "key_Cancel")->isEnabled());
        // The hidden shelf box takes the clicked shelf.
        QCOMPARE(view->txtShelf->text(), QString::number(address[2]));
        QCOMPARE(boxes->count(), 0);
    }

    // The list of the location clicked, at an address whose four numbers all differ.
    void itemListOfALocation()
    {
        // Puts M-1 in group 5 at 7/1/2/3. Because the four numbers differ, a mix-up of rank,
        // stand, shelf or location would pick another row.
        seed::item(*db, 7, 1, 2, 3, Value("M-1"), Value(5));
        db->database().run("UPDATE zelv_mag_Location_Item SET ItemName = 'Mąka' WHERE Rank = 7");
        view->imglocation_Click(locationIndex(7, 1, 2, 3));
        findButton(view->tlbWatchFullSurLocation, "key_Akcept")->trigger();
        QVERIFY(view->frmWathLocationShiftItem->isVisible());
        // Opening the list swaps the enabled buttons: Akcept goes off and Cancel on.
        QVERIFY(!findButton(view->tlbWatchFullSurLocation, "key_Akcept")->isEnabled());
        QVERIFY(findButton(view->tlbWatchFullSurLocation, "key_Cancel")->isEnabled());
        ListView& list = *view->lstLocationItem;
        QCOMPARE(list.columnCaption(0), QString("Lp"));
        QCOMPARE(list.columnWidthTwips(0), 700);
        QCOMPARE(list.columnCaption(1), QString("Indeks"));
        QStringList codes, numbers;
        for (int r = 0; r < list.rowCount(); ++r) {
            numbers << list.cellText(r, 0);
            codes << list.cellText(r, 1);
        }
        // M-1 comes first, then the group's two members, with Lp counting from 1.
        QCOMPARE(numbers, (QStringList{"1", "2", "3"}));
        QCOMPARE(codes, (QStringList{"M-1", "M-2", "M-3"}));
        // Icons are compared by cache key with entries of the small-image list.
        QCOMPARE(list.row(0)->icon(0).cacheKey(), SmallImage(42).cacheKey());
        QCOMPARE(list.row(2)->icon(0).cacheKey(), SmallImage(40).cacheKey());

        // While the list is open a stand click does nothing and a location click only moves
        // the hidden address.
        view->imgBookStand_Click(standIndex(1, 3));
        QCOMPARE(detailShows, 0);
        view->imglocation_Click(locationIndex(1, 3, 2, 2));
        // The labels still describe the location the list belongs to, while txtLocation moved to
        // 2.
        QCOMPARE(view->lblObjectParam->text(), QString("M-1 - Mąka"));
        QCOMPARE(view->txtLocation->text(), QString("2"));

        findButton(view->tlbWatchFullSurLocation, "key_Cancel")->trigger();
        QVERIFY(!view->frmWathLocationShiftItem->isVisible());
        QVERIFY(findButton(view->tlbWatchFullSurLocation, "key_Akcept")->isEnabled());
        // Reopening lists the address now held in the hidden boxes, 1/3/2/2.
        findButton(view->tlbWatchFullSurLocation, "key_Akcept")->trigger();
        QCOMPARE(list.rowCount(), 0);  // the location clicked last, which holds nothing
        QCOMPARE(boxes->count(), 0);
    }

    void longListsSortByNumber()
    {
        QStringList codes;
        for (int i = 0; i < 11; ++i) {
            // Adds eleven more codes, zero-padded from G-00 to G-10, all in group 5.
            const QString code = QString("G-%1").arg(i, 2, 10, QLatin1Char('0'));
            db->database().run("INSERT INTO zelv_mag_Group_Item VALUES (5, ?)", {code});
        }
        view->imglocation_Click(locationIndex(1, 3, 1, 1));
        findButton(view->tlbWatchFullSurLocation, "key_Akcept")->trigger();
        ListView& list = *view->lstLocationItem;
        // M-1, M-2, M-3 and the 11 new codes make 14 rows. Lp must run from 1 to 14 in row order,
        // so 10 to 14 come after 9 and not after 1.
        QCOMPARE(list.rowCount(), 14);
        for (int r = 0; r < list.rowCount(); ++r) QCOMPARE(list.cellText(r, 0), QString::number(r + 1));
    }

    void standClickOpensTheDetailBesideIt()
    {
        // The detail is one shared instance. Presetting 9 and 9 shows that the click writes both
        // counts.
        frmMagWatchDetal& detail = frmMagWatchDetal::instance();
        detail.setShelfCount(9);
        detail.setLocationCount(9);
        qint32 top = 0, left = 0;
        // Checks that the detail is what gets shown and records its position at that moment.
        setShowModalHandler([&](QWidget* shown) {
            QCOMPARE(shown, static_cast<QWidget*>(&detail));
            top = detail.topStand();
            left = detail.leftStand();
            ++detailShows;
        });
        const int index = standIndex(1, 3);
        // A location is clicked first, so the checks below show the stand click clearing its
        // labels, toolbar and address.
        view->imglocation_Click(locationIndex(1, 3, 1, 1));
        view->imgBookStand_Click(index);
        QCOMPARE(detailShows, 1);
        QCOMPARE(view->lblObjectClick->text(), QString("Rząd: A Regał: 3"));
        QCOMPARE(view->lblObjectParam->text(), QString());
        QCOMPARE(view->lblObjectParam2->text(), QString());
        QVERIFY(!view->tlbWatchFullSurLocation->isVisible());
        for (QLineEdit* box : {view->txtRank, view->txtStand, view->txtShelf, view->txtLocation})
            QCOMPARE(box->text(), QString("-1"));
        // 2 is the stand's shelf count, and 3 equals its 1 + 2 locations.
        QCOMPARE(detail.shelfCount(), qint16(2));
        QCOMPARE(detail.locationCount(), qint16(3));
        // Just below and right of the stand picture on screen.
        const PictureElement& picture = (*view->imgBookStand)[index];
        // Maps the scene origin to the screen and converts it to twips. The detail must sit 50
        // twips right of and 150 twips below the stand picture's corner.
        const QPoint origin = pixelsToTwips(view->mapView->viewport()->mapToGlobal(view->mapView->mapFromScene(QPointF(0, 0))));
        QCOMPARE(left, origin.x() + picture.Left() + 50);
        QCOMPARE(top, origin.y() + picture.Top() + 150);
        // The hidden address is no location now.
        findButton(view->tlbWatchFullSurLocation, "key_Akcept")->trigger();
        QVERIFY(!view->frmWathLocationShiftItem->isVisible());
        QCOMPARE(boxes->count(), 0);
    }

    void failingStandQueryKeepsTheLastCounts()
    {
        RecordingReporter reporter;
        frmMagWatchDetal& detail = frmMagWatchDetal::instance();
        detail.setShelfCount(4);
        detail.setLocationCount(11);
        // Renaming the table makes the stand query fail.
        db->database().run("ALTER TABLE zelv_mag_Location RENAME TO zelv_mag_Location_gone");
        view->imgBookStand_Click(standIndex(1, 3));
        // The detail is still shown once with the 4 and 11 set before, and one report comes from
        // GetStandParam.
        QCOMPARE(detailShows, 1);
        QCOMPARE(detail.shelfCount(), qint16(4));
        QCOMPARE(detail.locationCount(), qint16(11));
        QCOMPARE(reporter.reports.size(), 1);
        QCOMPARE(reporter.reports.at(0).function, QString("GetStandParam"));
    }

    void searchPanelOnTheView()
    {
        // The search panel takes the status panel's place.
        findButton(view->tlbCmd, "key_LokkFor")->trigger();
        frmLookForSur& panel = *view->frmLookForSurPanel;
        QVERIFY(panel.isVisible());
        QVERIFY(!view->frmWatchData->isVisible());
        QCOMPARE(panel.dtcLookForSur->count(), 3);  // "0" and the two items on stock
        panel.dtcLookForSur->setBoundText("M-1");
        findButton(panel.tlbLookForSur, "key_LookFor")->trigger();
        QCOMPARE(panel.lblSurLookFor->text(), QString("Mąka"));
        QCOMPARE(panel.lblSurLookForGroup->text(), QString());
        // The stand without M-1 carries its marker.
        QCOMPARE(QFileInfo((*view->imgBookStand)[standIndex(7, 1)].pictureFile()).fileName(), QString("RR7_S_01.ico"));
        panel.dtcLookForSur->setBoundText("M-2");
        findButton(panel.tlbLookForSur, "key_LookFor")->trigger();
        // M-2 belongs to group 5, so the group label is filled.
        QCOMPARE(panel.lblSurLookForGroup->text(), QString("Syrowiec przpisany grupie"));

        findButton(panel.tlbLookForSur, "key_Cancel")->trigger();
        QVERIFY(!panel.isVisible());
        QVERIFY(view->frmWatchData->isVisible());
        // Cancel brings back the status panel and the stand's seeded Reg.ico.
        QCOMPARE(QFileInfo((*view->imgBookStand)[standIndex(7, 1)].pictureFile()).fileName(), QString("Reg.ico"));
        QCOMPARE(boxes->count(), 0);
    }

    void automaticRefreshStopsWithTheView()
    {
        findButton(view->tlbCmd, "key_AutoRebulid")->trigger();
        frmAutoRebulidCOnfig& refresh = *view->frmAutoRebulidCOnfigPanel;
        QVERIFY(refresh.isVisible());
        // Half a minute, which is 30 seconds.
        refresh.cmbTime->setCurrentText("0,5");
        refresh.chkAutoRebulidOn->setChecked(true);
        findButton(refresh.tlbSaveAutoRebulidParam, "key_Save")->trigger();
        QVERIFY(refresh.Timer1->isActive());
        QVERIFY(view->tlbStatusRefresh->isVisible());
        QCOMPARE(findButton(view->tlbCmd, "key_AutoRebulid")->text(), QString("Auto odświeżanie-ON"));

        // A tick that rebuilds redraws the map with what the database holds now.
        seed::location(*db, 7, 1, 1, 2);
        // With 30 ticks counted, the next tick rebuilds. The location seeded just before must then
        // have a picture index above 0.
        refresh.RefreshTicks = 30;
        refresh.Timer1_Timer();
        QVERIFY(locationIndex(7, 1, 1, 2) > 0);
        QCOMPARE(refresh.RefreshTicks, 0);

        // Five ticks after the rebuild, so the counter reads 5 when the view closes.
        for (int i = 0; i < 5; ++i) refresh.Timer1_Timer();
        // Exit stops the refresh: the timer goes off, the button text returns and the countdown
        // toolbar is hidden.
        findButton(view->tlbCmd, "key_Exit")->trigger();
        QVERIFY(!refresh.Timer1->isActive());
        QCOMPARE(findButton(view->tlbCmd, "key_AutoRebulid")->text(), QString("Auto odświeżanie "));
        QVERIFY(view->tlbStatusRefresh->isHidden());
        // Showing again does not restart the timer, and the 5 ticks and 30 seconds are kept.
        view->show();
        QVERIFY(!refresh.Timer1->isActive());
        QCOMPARE(findButton(view->tlbCmd, "key_AutoRebulid")->text(), QString("Auto odświeżanie "));
        QCOMPARE(refresh.RefreshTicks, 5);
        QCOMPARE(refresh.RefreshSeconds, 30.0);
        QCOMPARE(boxes->count(), 0);
    }
};

QTEST_MAIN(tst_MagWatchView)
#include "tst_magwatch_view.moc"
