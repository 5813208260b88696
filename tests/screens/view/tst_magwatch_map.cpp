/*
 * Tests the warehouse map against a seeded test database. Loading draws a picture per stand and
 * per location and writes each location's name back. The rebuild button redraws from the current
 * data, and a server that drops and returns is reported and recovered between user actions.
 * Further cases cover Alt+W closing the view alone and inside the main window, the exit button,
 * the entrance caption over its door, and opening without a database. The picture lists keep one
 * element even when nothing is drawn, so their counts run one above the number of stands or
 * locations.
 */
#include "support/MapFixture.h"

#include "app/mdiZelvarina.h"
#include "data/LostLink.h"
#include "data/Session.h"
#include "data/UserAction.h"
#include "screens/view/HallDrawing.h"
#include "screens/view/frmMagWatch.h"
#include "services/RunValues.h"
#include "support/MsgBoxRecorder.h"
#include "widgets/KeyedToolBar.h"
#include "widgets/clsError.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTest>
#include <QToolBar>

namespace {

// Matches by stand and location only and returns the first row's value as display text.
QString storedName(TestDatabase& db, int stand, int location)
{
    return db.database()
        .query(QStringLiteral("SELECT LocationName FROM zelv_mag_Location WHERE Stand = ? AND Location = ?"),
               {stand, location})
        .value(0, 0)
        .toDisplayText();
}

}

class TestMagWatchMap : public QObject {
    Q_OBJECT

    QTemporaryDir icons;

private slots:
    // Writes the rank-1 icons into a temporary folder and points the bitmap path there, so loading
    // finds its pictures.
    void initTestCase()
    {
        writeIcons(icons.path(), mapIconNames({1}));
        runValues().PathBitmapMagSur = icons.path();
    }

    void loadDrawsTheWarehouseAndWritesTheNames()
    {
        TestDatabase db;
        MsgBoxRecorder boxes;
        seed::stand(db, 1, 1, 2, 1000, 3000);
        seed::stand(db, 1, 2, 1, 2000, 3000);
        // Three shelves in all: stand 1 has 3 and 1 locations, stand 2 has 2.
        seed::locations(db, 1, 1, {3, 1});
        seed::locations(db, 1, 2, {2});
        frmMagWatch view;
        view.show();
        QCOMPARE(boxes.count(), 0);
        // Two stands give 3. 3 + 1 + 2 = 6 locations give 7.
        QCOMPARE(view.imgBookStand->Count(), 3);
        QCOMPARE(view.imglocation->Count(), 7);
        QCOMPARE(view.lnnFrameBookStand->Count(), 9);
        QCOMPARE(QFileInfo((*view.imglocation)[1].pictureFile()).fileName(), QStringLiteral("LA_R_Err.ico"));
        QCOMPARE(QFileInfo((*view.imglocation)[4].pictureFile()).fileName(), QStringLiteral("LC_R_Err.ico"));
        // Loading writes the location names into the table.
        QCOMPARE(storedName(db, 2, 2), QStringLiteral("1_2_1_2_LB_7"));
        QVERIFY(view.magWatch());
        QCOMPARE(view.windowTitle(), QStringLiteral("Podgląd magazynu"));
    }

    void theRebuildButtonRefreshesAndRedraws()
    {
        TestDatabase db;
        MsgBoxRecorder boxes;
        seed::stand(db, 1, 1, 1, 1000, 3000);
        seed::locations(db, 1, 1, {1});
        frmMagWatch view;
        view.show();
        QCOMPARE(view.imglocation->Count(), 2);
        seed::location(db, 1, 1, 1, 2);
        // 2 of 8 is 25 percent, the smallest LocationPercent the rebuild must store.
        db.database().run(QStringLiteral("UPDATE zelv_mag_Location SET LocationCapacity = 8, LocationQuantity = 2"));
        QAction* rebuild = findButton(view.tlbCmd, QStringLiteral("key_ReBulid"));
        QVERIFY(rebuild);
        QCOMPARE(rebuild->text(), QStringLiteral("Odśwież magazyn"));
        rebuild->trigger();
        // The location added after loading appears only after the rebuild: 2 locations, count 3.
        QCOMPARE(view.imglocation->Count(), 3);
        QCOMPARE((*view.imglocation)[2].Tag(), QStringLiteral("1_1_1_2_LB_3"));
        QCOMPARE(db.database().query(QStringLiteral("SELECT min(LocationPercent) FROM zelv_mag_Location")).value(0, 0).toInt32(), 25);
        QCOMPARE(boxes.count(), 0);
    }

    // The server goes away after the view has loaded and comes back later: each rebuild while it
    // is away tells so in one box (the login's words, then the driver's), and the first rebuild
    // after it is back draws the warehouse again over a new connection, without a restart.
    void theServerGoneAndBackBetweenActions()
    {
        // The Wire backend puts the database behind an endpoint the test can stop and restart.
        TestDatabase db(suiteObjects(), QStringLiteral("Test"), TestDatabase::Backend::Wire);
        MsgBoxRecorder boxes;
        startErrorReporter();  // the data services' reports are boxes too
        // Clears the reporter however the test ends, so later tests get no boxes from it.
        const auto noReporter = qScopeGuard([] { Session::setErrorReporter(nullptr); });
        seed::stand(db, 1, 1, 2, 1000, 3000);
        seed::locations(db, 1, 1, {3, 1});
        frmMagWatch view;
        view.show();
        QCOMPARE(view.imglocation->Count(), 5);
        const QString name = storedName(db, 1, 1);
        QAction* rebuild = findButton(view.tlbCmd, QStringLiteral("key_ReBulid"));
        // Each failed rebuild must give exactly one box. It holds the lost-link words on a line of
        // their own and the driver's words. Clearing the recorder lets the next step count from
        // zero.
        const auto told = [&](const char* words) {
            QCOMPARE(boxes.count(), 1);
            QVERIFY2(boxes.last().text.contains(LostLink::words() + QLatin1Char('\n')), qPrintable(boxes.last().text));
            QVERIFY2(boxes.last().text.contains(QLatin1String(words)), qPrintable(boxes.last().text));
            boxes.clear();
        };

        db.stopEndpoint();
        {
            // Each trigger runs inside its own UserAction.
            const UserAction action;
            rebuild->trigger();
        }
        told("Communication link failure");
        {
            const UserAction action;  // logging in again fails: said once
            rebuild->trigger();
        }
        told("Unable to connect");
        db.restartEndpoint();
        {
            const UserAction action;
            rebuild->trigger();
        }
        // Back on the endpoint, the next rebuild reconnects without a box and draws the same five
        // pictures. It stores the same name as before the loss.
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(view.imglocation->Count(), 5);
        QCOMPARE(storedName(db, 1, 1), name);
    }

    void altWUnloadsAndTheNextShowLoadsAgain()
    {
        TestDatabase db;
        MsgBoxRecorder boxes;
        seed::stand(db, 1, 1, 1, 1000, 3000);
        seed::locations(db, 1, 1, {2});
        frmMagWatch view;
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        // W alone does nothing, and only Alt+W unloads.
        QTest::keyClick(view.mapView, Qt::Key_W);
        QVERIFY(view.isVisible());
        QTest::keyClick(view.mapView, Qt::Key_W, Qt::AltModifier);
        QVERIFY(!view.isVisible());
        QCOMPARE(view.imglocation->Count(), 1);  // the map went with the window
        seed::location(db, 1, 1, 2, 1);
        // Adds a location on a new second shelf, with the stand's shelf count raised to match.
        // Showing again must reload: 3 locations, count 4.
        db.database().run(QStringLiteral("UPDATE zelv_mag_Stand SET ShelfCount = 2"));
        view.show();
        QCOMPARE(view.imglocation->Count(), 4);
        QCOMPARE(boxes.count(), 0);
    }

    // Inside the main window Alt+W is also the mnemonic of "&Wersje językowe": the view takes it first.
    void altWClosesTheViewInsideTheMainWindow()
    {
        TestDatabase db;
        MsgBoxRecorder boxes;
        seed::stand(db, 1, 1, 1, 1000, 3000);
        seed::locations(db, 1, 1, {1});
        mdiZelvarina window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Opening it through its menu action places the view inside the main window, holding the
        // focus.
        window.findChild<QAction*>("mnuMagWatch")->trigger();
        frmMagWatch* view = window.findChild<frmMagWatch*>();
        QVERIFY(view->isVisible());
        QVERIFY(view->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::AltModifier);
        QVERIFY(!view->isVisible());
        // The keystroke went to the view: the Wersje menu stayed closed and no menu-bar entry is
        // active.
        QVERIFY(!window.findChild<QMenu*>("mnuWersje")->isVisible());
        QVERIFY(!window.menuBar()->activeAction());

        // Without the view the menu keeps its mnemonic.
        QTest::keyClick(&window, Qt::Key_W, Qt::AltModifier);
        QCOMPARE(window.menuBar()->activeAction(), window.findChild<QMenu*>("mnuWersje")->menuAction());
        QCOMPARE(boxes.count(), 0);
    }

    void theExitButtonUnloads()
    {
        TestDatabase db;
        frmMagWatch view;
        view.show();
        findButton(view.tlbCmd, QStringLiteral("key_Exit"))->trigger();
        QVERIFY(!view.isVisible());
    }

    // "Wejście" reads in full: it lies above the door picture it overlaps.
    void entranceCaptionAboveTheDoor()
    {
        QGraphicsScene scene;
        // Finds the caption by its text. Every picture under it must have the caption on top at
        // the centre of their overlap, and exactly one such picture must exist.
        drawHall(scene);
        QGraphicsItem* caption = nullptr;
        for (QGraphicsItem* item : scene.items())
            if (auto* text = qgraphicsitem_cast<QGraphicsSimpleTextItem*>(item); text && text->text() == "Wejście")
                caption = item;
        QVERIFY(caption);
        int doors = 0;
        for (QGraphicsItem* item : scene.items(caption->sceneBoundingRect()))
            if (qgraphicsitem_cast<QGraphicsPixmapItem*>(item)) {
                ++doors;
                const QPointF both = (caption->sceneBoundingRect() & item->sceneBoundingRect()).center();
                // Items at that point are listed topmost first, so the caption must come first.
                QCOMPARE(scene.items(both, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder).first(), caption);
            }
        QCOMPARE(doors, 1);
    }

    void withoutADatabaseTheViewStillOpens()
    {
        MsgBoxRecorder boxes;
        // No TestDatabase exists here. The view still shows, with one box from WathStore and just
        // the empty element in the stand list.
        frmMagWatch view;
        view.show();
        QVERIFY(view.isVisible());
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QStringLiteral("frmMagWatch - WathStore"));
        QCOMPARE(view.imgBookStand->Count(), 1);
    }
};

QTEST_MAIN(TestMagWatchMap)
#include "tst_magwatch_map.moc"
