/*
 * Tests the stand-detail window and its data service against a seeded test database.
 * DetailPlacement's placement arithmetic is checked from tables of twips. clsMagWatchDetal's
 * readers are checked for what they fill in, what they leave untouched on a miss, and the single
 * report each gives when its table is dropped. The frmMagWatchDetal singleton is driven through
 * showDetail, which runs a script while the window is shown modally. Each window test seeds its
 * own database, sets the window up with open(), and counts message boxes through MsgBoxRecorder
 * after the modal call returns; initTestCase must run first because it points the temporary folder
 * and the icon path at folders this process owns.
 */
#include "support/MapFixture.h"
#include "map/SmallImages.h"

#include "screens/view/DetailPlacement.h"
#include "screens/view/StretchedPicture.h"
#include "screens/view/frmMagWatchDetal.h"
#include "services/RunValues.h"
#include "services/clsMagWatchDetal.h"
#include "support/DefaultLocale.h"
#include "support/MsgBoxRecorder.h"
#include "support/PictureText.h"
#include "widgets/KeyedToolBar.h"
#include "widgets/ListView.h"
#include "widgets/MsgBox.h"
#include "widgets/Twips.h"

#include <QAction>
#include <QBuffer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// Seeds a location, then names it rank_stand_shelf_location_size_9. For example, (1, 3, 2, 2,
// "LB") gives "1_3_2_2_LB_9", the Tag drawsTheStand reads back. The icon file names that test
// expects start with the same size part ("LB_M_00.ico").
void namedLocation(TestDatabase& db, int rank, int stand, int shelf, int location, const QString& size,
                   const QString& icon = QString())
{
    seed::location(db, rank, stand, shelf, location, Value(icon));
    // The update runs after seed::location, so this name replaces whatever the seed stored. The
    // bound values follow the placeholders in order: the name first, then rank, stand, shelf and
    // location.
    db.database().run("UPDATE zelv_mag_Location SET LocationName = ? WHERE Rank = ? AND Stand = ? AND Shelf = ? AND Location = ?",
                      {QString("%1_%2_%3_%4_%5_9").arg(rank).arg(stand).arg(shelf).arg(location).arg(size), rank, stand,
                       shelf, location});
}

// Stand 1/3: shelf 1 with three locations, shelf 2 with two (the second with several
// materials), shelf 3 with one holding a stored icon, and a location on shelf 5 the grid lacks.
void seedStand(TestDatabase& db)
{
    // Rank 1, stand 3, with Reg.ico as the stand picture that drawsTheStand expects on
    // imgBookStand.
    seed::stand(db, 1, 3, 4, 1000, 3000, Value("Reg.ico"));
    db.database().run("UPDATE zelv_mag_Stand SET StandDescription = 'Regał przy bramie' WHERE Stand = 3");
    // Shelf 1 gets locations 1 to 3, all of size LA; only location 3 is measured for width later
    // (550 twips).
    for (int l = 1; l <= 3; ++l) namedLocation(db, 1, 3, 1, l, "LA");
    namedLocation(db, 1, 3, 2, 1, "LA");
    namedLocation(db, 1, 3, 2, 2, "LB");
    namedLocation(db, 1, 3, 3, 1, "LC", "LC_G_05.ico");
    // Shelf 5 lies outside the 4-shelf grid that open() sets, so this row must not get a visible
    // box; drawsTheStand counts six shown, not seven.
    namedLocation(db, 1, 3, 5, 1, "LA");
    // Only 1/1 gets a fill: locationClick expects 40 and 12.5 there, and 0 at 1/2, which keeps the
    // defaults.
    db.database().run("UPDATE zelv_mag_Location SET LocationPercent = 40, LocationQuantity = 12.5 WHERE Shelf = 1 AND Location = 1");
    db.database().run("INSERT INTO OITM (ItemCode, ItemName, OnHand, InvntryUom) VALUES ('M-1', 'Mąka', 10, 'kg'), ('M-2', 'Cukier', 5, 'kg')");
    // Group 7 is what GetGroupName(7) later returns by name; the item row at 1/1 refers to it
    // through GroupSur.
    seed::group(db, 7, "Sypkie", {"M-2"});
    // The full item row at 1/1 carries group 7, dimensions 120000/800/600/500, a PNG picture and a
    // NULL description. The service returns that description as "0" and the window shows it empty.
    db.database().run("INSERT INTO zelv_mag_Location_Item (Rank, Stand, Shelf, Location, ItemCode, ItemName, GroupSur,"
                      " StatLocation_cmb, Height_int, Width_int, Depth_int, Weight_int, Picture_pic, Description_char)"
                      " VALUES (1, 3, 1, 1, 'M-1', 'Mąka', 7, 0, 120000, 800, 600, 500, ?, NULL)",
                      {pngBase64()});
    // 2/2 has only a status of 1, with no group, sizes or picture. The window draws it with the
    // several-materials icon and offers the item list for it.
    db.database().run("INSERT INTO zelv_mag_Location_Item (Rank, Stand, Shelf, Location, ItemCode, ItemName, StatLocation_cmb)"
                      " VALUES (1, 3, 2, 2, 'M-2', 'Cukier', 1)");
}

}

// Both temporary folders live as long as the test object, so the icon files and the TMPDIR target
// stay on disk for every test in the run.
class tst_MagWatchDetal : public QObject {
    Q_OBJECT

    QTemporaryDir icons;
    // /tmp is shared with compilers and other tests running at once; the check that the
    // window writes no temporary file needs a folder only this process writes to.
    QTemporaryDir ownTemp;

    // Installs a show-modal handler so that ShowModal(&window) shows the window, runs the script
    // on the singleton, then hides it. Visibility checks inside the script therefore see a shown
    // window. The handler is reset afterwards so that it cannot affect later modal calls. The
    // window's own boxes are counted by each test after this returns.
    void showDetail(const std::function<void(frmMagWatchDetal&)>& script)
    {
        frmMagWatchDetal& window = frmMagWatchDetal::instance();
        setShowModalHandler([&](QWidget* shown) {
            shown->show();
            script(window);
            shown->hide();
        });
        ShowModal(&window);
        setShowModalHandler({});
    }

    // Gives the window the values it reads when shown: top 3000 and left 2000 twips, which
    // drawsTheStand checks as pos(); rank 1, stand 3; and a grid of 4 shelves by 7 locations
    // unless the caller passes other counts.
    static void open(frmMagWatchDetal& window, qint16 shelves = 4, qint16 locations = 7)
    {
        window.setTopStand(3000);
        window.setLeftStand(2000);
        window.setRank(1);
        window.setStand(3);
        window.setShelfCount(shelves);
        window.setLocationCount(locations);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(ownTemp.isValid());
        // QDir::tempPath follows TMPDIR on Unix, so everything the window might write to a
        // temporary folder lands in ownTemp.
        qputenv("TMPDIR", QFile::encodeName(ownTemp.path()));
        // Canonical paths are compared so that a symlinked temporary folder still matches; if
        // TMPDIR were ignored, storedPictures' check for written files would watch the wrong
        // folder.
        QCOMPARE(QDir(QDir::tempPath()).canonicalPath(), QDir(ownTemp.path()).canonicalPath());
        // Writes the map icons plus k1.ico and k2.ico, the two pointer icons the placement results
        // name, into the icons folder.
        writeIcons(icons.path(), mapIconNames({1}) << "k1.ico" << "k2.ico");
        // Points the service's icon folder at the files just written; an icon missing from that
        // folder is what missingIconEndsTheDrawing relies on.
        runValues().PathBitmapMagSur = icons.path();
    }

    // --- placement ---

    void placement_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("shelves");
        QTest::addColumn<int>("placedTop");
        QTest::addColumn<int>("placedLeft");
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QString>("icon");
        // With top and left both 0, the result is 4000 - 4155 = -155 and 7000 - 8040 = -1040, with
        // pointer k2 at the origin.
        QTest::newRow("not given") << 0 << 0 << 2 << 4000 - 4155 << 7000 - 8040 << QPoint(0, 0) << "k2.ico";
        QTest::newRow("fits") << 3000 << 2000 << 2 << 3000 << 2000 << QPoint(0, 0) << "k2.ico";
        // Left 9000 is past the right limit: the expected left is 9000 - 8040 + 700 = 1660, and
        // the pointer moves to x 7800.
        QTest::newRow("past the right limit") << 3000 << 9000 << 2 << 3000 << 9000 - 8040 + 700 << QPoint(7800, 0) << "k2.ico";
        // Left 7000 is kept as given, without the shift that the 9000 row takes.
        QTest::newRow("would start left of 0") << 3000 << 7000 << 2 << 3000 << 7000 << QPoint(0, 0) << "k2.ico";
        // Top 6000 moves up by 4155 plus an amount set by the shelf count: 700, 850, 1000 or 1250
        // for 1 to 4 shelves. For example, 1 shelf gives 6000 - 4155 - 700 = 1145, and the pointer
        // switches to k1 at y 3700.
        QTest::newRow("bottom, 1 shelf") << 6000 << 2000 << 1 << 6000 - 4155 - 700 << 2000 << QPoint(0, 3700) << "k1.ico";
        QTest::newRow("bottom, 2 shelves") << 6000 << 2000 << 2 << 6000 - 4155 - 850 << 2000 << QPoint(0, 3700) << "k1.ico";
        QTest::newRow("bottom, 3 shelves") << 6000 << 2000 << 3 << 6000 - 4155 - 1000 << 2000 << QPoint(0, 3700) << "k1.ico";
        QTest::newRow("bottom, 4 shelves") << 6000 << 2000 << 4 << 6000 - 4155 - 1250 << 2000 << QPoint(0, 3700) << "k1.ico";
        // Counts of 0 and 5 shelves fall outside 1 to 4, so only the 4155 is taken off: 6000 -
        // 4155 = 1845.
        QTest::newRow("bottom, no shelves") << 6000 << 2000 << 0 << 6000 - 4155 << 2000 << QPoint(0, 3700) << "k1.ico";
        QTest::newRow("bottom, 5 shelves") << 6000 << 2000 << 5 << 6000 - 4155 << 2000 << QPoint(0, 3700) << "k1.ico";
        // Both limits at once combine the two shifts: top 6000 - 4155 - 1000 = 845, left 1660,
        // pointer (7800, 3700) with k1.
        QTest::newRow("both edges") << 6000 << 9000 << 3 << 6000 - 4155 - 1000 << 1660 << QPoint(7800, 3700) << "k1.ico";
    }
    void placement()
    {
        QFETCH(int, top);
        QFETCH(int, left);
        QFETCH(int, shelves);
        QFETCH(int, placedTop);
        QFETCH(int, placedLeft);
        QFETCH(QPoint, pointer);
        QFETCH(QString, icon);
        // place takes the shelf count as qint16; the int column is narrowed here.
        const DetailPlacement::Result r = DetailPlacement::place(top, left, qint16(shelves));
        QCOMPARE(r.top, placedTop);
        QCOMPARE(r.left, placedLeft);
        QCOMPARE(r.pointer, pointer);
        QCOMPARE(r.pointerIcon, icon);
    }

    void placementFromTheStand()
    {
        // For a stand at top 100, left 200, height 3000 and width 4000, the point is x = 200 +
        // 4000 + 50 = 4250 and y = 100 + 3000 + 1300 + 150 = 4550.
        QCOMPARE(DetailPlacement::fromStand(100, 200, 3000, 4000), QPoint(200 + 4000 + 50, 100 + 3000 + 1300 + 150));
        // With the extra point (30, 900), x gains 30 (4250 + 30 = 4280), and 900 takes the place
        // of 1300 in y: 100 + 3000 + 900 + 150 = 4150.
        QCOMPARE(DetailPlacement::fromStand(100, 200, 3000, 4000, QPoint(30, 900)), QPoint(4280, 4150));
    }

    // --- the data service ---

    void serviceReadsALocation()
    {
        TestDatabase db;
        RecordingReporter reporter;
        seedStand(db);
        clsMagWatchDetal service;
        QString code, name, picture, description;
        qint16 group = -1, status = -1;
        qint32 height = -1, width = -1, depth = -1, weight = -1;
        // Reads the item row at 1/3/1/1 into the out parameters and returns true; the outputs are
        // preset to -1 so each compared value must have been written.
        QVERIFY(service.GetParamLocalizationItem(1, 3, 1, 1, code, name, group, height, width, depth, weight, picture,
                                                 description, status));
        QCOMPARE(code, QString("M-1"));
        QCOMPARE(group, qint16(7));
        QCOMPARE(height, 120000);  // six digits, as the designer stores them
        QCOMPARE(depth, 600);
        QCOMPARE(description, QString("0"));  // NULL
        QCOMPARE(status, qint16(0));
        QVERIFY(!picture.isEmpty());

        // 2/2's item row has no group, sizes or picture: the numbers come back as 0 and the
        // picture as an empty string.
        QVERIFY(service.GetParamLocalizationItem(1, 3, 2, 2, code, name, group, height, width, depth, weight, picture,
                                                 description, status));
        QCOMPARE(group, qint16(0));
        QCOMPARE(height, 0);
        QCOMPARE(picture, QString());
        QCOMPARE(status, qint16(1));

        // 1/2 has no item row: the call returns false and writes nothing, which the preset "keep"
        // and 5 prove.
        code = "keep";
        height = 5;
        QVERIFY(!service.GetParamLocalizationItem(1, 3, 1, 2, code, name, group, height, width, depth, weight, picture,
                                                  description, status));
        QCOMPARE(code, QString("keep"));
        QCOMPARE(height, 5);

        qint16 percent = -1;
        double quantity = -1, buffer = -1, lines = -1;
        // The fill comes from the location row: 40 and 12.5 as seeded, and the buffer, never set,
        // reads 0.
        QVERIFY(service.GetParamLocalization(1, 3, 1, 1, percent, quantity, buffer, lines));
        QCOMPARE(percent, qint16(40));
        QCOMPARE(quantity, 12.5);
        QCOMPARE(buffer, 0.0);
        percent = 99;
        // Shelf 4 location 1 does not exist: false, with percent untouched, and no report, since a
        // miss is not an error.
        QVERIFY(!service.GetParamLocalization(1, 3, 4, 1, percent, quantity, buffer, lines));
        QCOMPARE(percent, qint16(99));
        QVERIFY(reporter.reports.isEmpty());
    }

    void serviceReadsStandAndGroup()
    {
        TestDatabase db;
        RecordingReporter reporter;
        seedStand(db);
        // Group 8 exists but its name is NULL.
        db.database().run("INSERT INTO zelv_mag_Location_Group (GroupSur, GroupSurName) VALUES (8, NULL)");
        clsMagWatchDetal service;
        QString description = "keep";
        QVERIFY(service.GetParamStand(1, 3, description));
        QCOMPARE(description, QString("Regał przy bramie"));
        description = "keep";
        // Stand 4 is absent: false, with the description untouched.
        QVERIFY(!service.GetParamStand(1, 4, description));
        QCOMPARE(description, QString("keep"));
        QCOMPARE(service.GetGroupName(7), QString("Sypkie"));
        // No group row (0) and a NULL name (8) both give the same placeholder text.
        QCOMPARE(service.GetGroupName(0), QString("Brak przypisania"));
        QCOMPARE(service.GetGroupName(8), QString("Brak przypisania"));
        QVERIFY(reporter.reports.isEmpty());
    }

    void serviceFailures_data()
    {
        // Each row drops the table that its member reads; the "prepare" row drops the temporary
        // table behind EcexProcedure.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("method");
        QTest::newRow("fill") << "zelv_mag_Location" << "GetParamLocalization";
        QTest::newRow("item") << "zelv_mag_Location_Item" << "GetParamLocalizationItem";
        QTest::newRow("stand") << "zelv_mag_Stand" << "GetParamStand";
        QTest::newRow("group") << "zelv_mag_Location_Group" << "GetGroupName";
        QTest::newRow("prepare") << "zelv_mag_Item_On_Location_Tmp" << "EcexProcedure";
    }
    // With its table gone, each member must give its failure value (false, or "Error" for
    // GetGroupName) and exactly one report naming the class, the member and type 4.
    void serviceFailures()
    {
        QFETCH(QString, table);
        QFETCH(QString, method);
        TestDatabase db;
        RecordingReporter reporter;
        seedStand(db);
        db.database().run("DROP TABLE " + table);
        clsMagWatchDetal service;
        QString text;
        qint16 small = 0;
        qint32 wide = 0;
        double number = 0;
        // The same double is passed for all three outputs; the call fails before any of them
        // matters.
        if (method == "GetParamLocalization") QVERIFY(!service.GetParamLocalization(1, 3, 1, 1, small, number, number, number));
        if (method == "GetParamLocalizationItem")
            QVERIFY(!service.GetParamLocalizationItem(1, 3, 1, 1, text, text, small, wide, wide, wide, wide, text, text, small));
        if (method == "GetParamStand") QVERIFY(!service.GetParamStand(1, 3, text));
        if (method == "GetGroupName") QCOMPARE(service.GetGroupName(7), QString("Error"));
        if (method == "EcexProcedure")
            QVERIFY(!service.EcexProcedure("exec zelv_mag_Watch_Item_On_Location 1,3,1,1,N'1',N'Z',0,N'W'"));
        QCOMPARE(reporter.reports.size(), 1);
        QCOMPARE(reporter.reports.at(0).object, QString("clsMagWatchDetal"));
        QCOMPARE(reporter.reports.at(0).function, method);
        QCOMPARE(reporter.reports.at(0).type, 4);
    }

    void staticParameterNamesAreListed()
    {
        TestDatabase db;
        RecordingReporter reporter;
        seedStand(db);
        // The view lists the parameter names that may be read statically; only Height_int is
        // listed here.
        db.database().run("CREATE VIEW IF NOT EXISTS Zelv_vv_mag_Param_Location AS "
                          "SELECT 'Height_int' AS ParamName, 'Wysokość' AS ParamText");
        clsMagWatchDetal service;
        QString value = "keep";
        // The listed column is read from 1/1's item row and returned as text: "120000".
        QVERIFY(service.GetParamLocalizationStatic(1, 3, 1, 1, "Height_int", value));
        QCOMPARE(value, QString("120000"));
        value = "keep";
        // A name the view does not list, here one carrying SQL text, is refused without a report,
        // and value keeps "keep".
        QVERIFY(!service.GetParamLocalizationStatic(1, 3, 1, 1, "ItemCode from OITM --", value));
        QCOMPARE(value, QString("keep"));
        QVERIFY(reporter.reports.isEmpty());
    }

    // --- the window ---

    void drawsTheStand()
    {
        TestDatabase db;
        // Records every message box the window raises, so the test can assert that none was shown.
        MsgBoxRecorder boxes;
        seedStand(db);
        // A location whose icon was never stored (NULL) shows the error icon like an empty one.
        db.database().run("UPDATE zelv_mag_Location SET LocationIcon = NULL WHERE Shelf = 1 AND Location = 2");
        frmMagWatchDetal& window = frmMagWatchDetal::instance();
        open(window);
        showDetail([&](frmMagWatchDetal& w) {
            // The rank is shown as a letter: rank 1 appears as A here, and rank 2 as B in
            // standWithoutLocations.
            QCOMPARE(w.lblParamStand->text(),
                     QString("Rząd: A   Regał: 3   Ilość półek: 4   Ilość lokalizacji: 7"));
            // gridIndex turns a shelf and location into the index of that box in imglocation.
            auto picture = [&](int shelf, int location) { return w.imglocation[frmMagWatchDetal::gridIndex(shelf, location)]; };
            auto file = [&](int shelf, int location) { return QFileInfo(picture(shelf, location)->pictureFile()).fileName(); };
            // 1/1 and 1/2 (NULL icon) both draw the error picture, prefixed by their name's size
            // part LA.
            QCOMPARE(file(1, 1), QString("LA_R_Err.ico"));
            QCOMPARE(file(1, 2), QString("LA_R_Err.ico"));
            QCOMPARE(file(2, 2), QString("LB_M_00.ico"));  // several materials win over the error icon
            QCOMPARE(file(3, 1), QString("LC_G_05.ico"));
            // Box widths follow the location: 550, 1155 and 1750 twips, converted to pixels before
            // comparing.
            QCOMPARE(picture(1, 3)->width(), twipsToPixels(550));
            QCOMPARE(picture(2, 2)->width(), twipsToPixels(1155));
            QCOMPARE(picture(3, 1)->width(), twipsToPixels(1750));
            int shown = 0;
            for (StretchedPicture* p : w.imglocation) shown += p->isVisible() ? 1 : 0;
            QCOMPARE(shown, 6);  // shelf 5 has no place in the grid
            // Tag carries the location's full name as namedLocation wrote it.
            QCOMPARE(picture(2, 2)->Tag, QString("1_3_2_2_LB_9"));
            QVERIFY(w.imgBookStand->isVisible());
            QCOMPARE(QFileInfo(w.imgBookStand->pictureFile()).fileName(), QString("Reg.ico"));
            QCOMPARE(w.txtParamInfoStand->toPlainText(), QString("Regał przy bramie"));
            // When the window first shows, the static parameter frame is visible and the item-list
            // frame and its toolbar are hidden.
            QVERIFY(w.frmParamStatic->isVisible());
            QVERIFY(!w.frmWathLocationShiftItem->isVisible());
            QVERIFY(!w.tlbWatchFullSurLocation->isVisible());
            // pos() is open()'s left 2000 and top 3000 converted from twips, the same values the
            // "fits" placement row keeps.
            QCOMPARE(w.pos(), twipsToPixels(QPoint(2000, 3000)));
            QCOMPARE(QFileInfo(w.imgPozytion->pictureFile()).fileName(), QString("k2.ico"));
        });
        QCOMPARE(boxes.count(), 0);
        // The window keeps its top value after being hidden.
        QCOMPARE(window.topStand(), 3000);
    }

    // A location without a shelf number has no place in the grid: the rest of the stand is
    // drawn without a box, whether or not it kept a name.
    void locationWithoutShelf_data()
    {
        QTest::addColumn<bool>("named");
        QTest::newRow("named") << true;
        QTest::newRow("without a name") << false;
    }
    void locationWithoutShelf()
    {
        QFETCH(bool, named);
        TestDatabase db;
        MsgBoxRecorder boxes;
        seedStand(db);
        // A location row with a NULL shelf and NULL icon, named or not, at the same rank and
        // stand.
        db.database().run("INSERT INTO zelv_mag_Location (Rank, Stand, Shelf, Location, LocationName, LocationIcon) "
                          "VALUES (1, 3, NULL, 2, ?, NULL)",
                          {named ? Value("1_3_1_4_LA_9") : Value::null()});
        frmMagWatchDetal& window = frmMagWatchDetal::instance();
        open(window);
        showDetail([&](frmMagWatchDetal& w) {
            int shown = 0;
            for (StretchedPicture* p : w.imglocation) shown += p->isVisible() ? 1 : 0;
            // Still six boxes and no message box: the shelf-less row is skipped and the stand
            // picture and description still load.
            QCOMPARE(shown, 6);
            QVERIFY(w.imgBookStand->isVisible());
            QCOMPARE(w.txtParamInfoStand->toPlainText(), QString("Regał przy bramie"));
        });
        QCOMPARE(boxes.count(), 0);
    }

    void standWithoutLocations()
    {
        TestDatabase db;
        MsgBoxRecorder boxes;
        // Rank 2, stand 1 has a stand row but no location rows.
        seed::stand(db, 2, 1, 4, 1000, 3000, Value("Reg.ico"));
        frmMagWatchDetal& window = frmMagWatchDetal::instance();
        // A grid of 0 by 0, then rank and stand are moved off open()'s 1/3 to the bare stand.
        open(window, 0, 0);
        window.setRank(2);
        window.setStand(1);
        showDetail([&](frmMagWatchDetal& w) {
            // No box is visible, and the stand picture stays hidden as well.
            for (StretchedPicture* p : w.imglocation) QVERIFY(!p->isVisible());
            QVERIFY(!w.imgBookStand->isVisible());
            QCOMPARE(w.lblParamStand->text(), QString("Rząd: B   Regał: 1   Ilość półek: 0   Ilość lokalizacji: 0"));
        });
        QCOMPARE(boxes.count(), 0);
    }

    void missingIconEndsTheDrawing()
    {
        TestDatabase db;
        MsgBoxRecorder boxes;
        seedStand(db);
        // none.ico was never written to the icon folder.
        db.database().run("UPDATE zelv_mag_Location SET LocationIcon = 'none.ico' WHERE Shelf = 2 AND Location = 1");
        frmMagWatchDetal& window = frmMagWatchDetal::instance();
        open(window);
        showDetail([&](frmMagWatchDetal& w) {
            // 1/1, before the failing 2/1, is drawn; 3/1, after it, is not, nor is the stand
            // picture.
            QVERIFY(w.imglocation[frmMagWatchDetal::gridIndex(1, 1)]->isVisible());
            QVERIFY(!w.imglocation[frmMagWatchDetal::gridIndex(3, 1)]->isVisible());
            QVERIFY(!w.imgBookStand->isVisible());
            QVERIFY(w.frmParamStatic->isVisible());  // the load goes on after the drawing's box
        });
        // Exactly one critical, system-modal box, titled with the form and the drawing routine.
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("frmMagWatchDetal - WathLocation"));
        QCOMPARE(boxes.last().style, MsgBoxStyle::Critical | MsgBoxStyle::SystemModal);
    }

    void locationClick()
    {
        TestDatabase db;
        MsgBoxRecorder boxes;
        seedStand(db);
        frmMagWatchDetal& window = frmMagWatchDetal::instance();
        open(window);
        showDetail([&](frmMagWatchDetal& w) {
            // Switching to tab 2 first makes the click's return to tab 0 observable.
            w.tabSurParam->setCurrentIndex(2);
            QVERIFY(w.frmParamInfo->isVisible());
            w.imglocation_Click(frmMagWatchDetal::gridIndex(1, 1));
            QCOMPARE(w.tabSurParam->currentIndex(), 0);
            QVERIFY(w.frmParamStatic->isVisible());
            QVERIFY(!w.frmParamInfo->isVisible());
            // The heading joins code and name with " - ".
            QCOMPARE(w.lblSurowiecLocation->text(), QString("M-1 - Mąka"));
            QCOMPARE(w.lblLocationData->text(), QString("Półka: 1   Lokalizacja: 1"));
            QCOMPARE(w.lblHeight->text(), QString("120000"));
            QCOMPARE(w.lblWidth->text(), QString("800"));
            QCOMPARE(w.lblDep->text(), QString("600"));
            QCOMPARE(w.lblWeight->text(), QString("500"));
            QCOMPARE(w.lblGroup->text(), QString("Sypkie"));
            QCOMPARE(w.lblProcentData->text(), QString("40"));
            // 12.5 appears with a dot under the default locale;
            // quantitiesShowTheWorkstationsSeparator covers the comma.
            QCOMPARE(w.lblQuantityData->text(), QString("12.5"));
            QCOMPARE(w.lblQuantityBufData->text(), QString("0"));
            QCOMPARE(w.txtParamInfoLocation->toPlainText(), QString());  // NULL description
            QVERIFY(w.impPictureParam->hasPicture());
            // The list toolbar appears only for a location with a material.
            QVERIFY(w.tlbWatchFullSurLocation->isVisible());
            QCOMPARE(w.txtShelf->text(), QString("1"));

            // A location without an item row: no material, zero dimensions; its fill is still read.
            w.imglocation_Click(frmMagWatchDetal::gridIndex(1, 2));
            QCOMPARE(w.lblSurowiecLocation->text(), QString("Brak zdefiowanego surowca dla tej lokalizacji"));
            QCOMPARE(w.lblHeight->text(), QString("0"));
            QCOMPARE(w.lblGroup->text(), QString());
            QVERIFY(!w.impPictureParam->hasPicture());
            QVERIFY(!w.tlbWatchFullSurLocation->isVisible());
            // 1/2 has no fill set, so the percent reads 0.
            QCOMPARE(w.lblProcentData->text(), QString("0"));

            // Several materials without a group still offer the list.
            w.imglocation_Click(frmMagWatchDetal::gridIndex(2, 2));
            QVERIFY(w.tlbWatchFullSurLocation->isVisible());
            // 2/2 has no group, so it shows the placeholder, unlike 1/2, whose group label is
            // empty.
            QCOMPARE(w.lblGroup->text(), QString("Brak przypisania"));

            // Clicking the stand clears the location's material and fill and shows only rank and
            // stand.
            w.imgBookStand_Click();
            QCOMPARE(w.lblLocationData->text(), QString("Rząd : A   Regał: 3"));
            QCOMPARE(w.lblSurowiecLocation->text(), QString());
            QCOMPARE(w.lblProcentData->text(), QString("0"));
            QCOMPARE(w.txtShelf->text(), QString("2"));  // the hidden address stays
            QVERIFY(!w.tlbWatchFullSurLocation->isVisible());
        });
        QCOMPARE(boxes.count(), 0);
    }

    // The fill and quantities read with the workstation's decimal separator.
    void quantitiesShowTheWorkstationsSeparator_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("lineSum");
        QTest::newRow("English") << "en_US" << "12.5" << "62.5";
        QTest::newRow("Polish") << "pl_PL" << "12,5" << "62,5";
    }
    void quantitiesShowTheWorkstationsSeparator()
    {
        QFETCH(QString, locale);
        QFETCH(QString, quantity);
        QFETCH(QString, lineSum);
        TestDatabase db;
        MsgBoxRecorder boxes;
        seedStand(db);
        // Percent 62.5 gives the line sum a fraction, so the separator shows there too.
        db.database().run("UPDATE zelv_mag_Location SET LocationPercent = 62.5 WHERE Shelf = 1 AND Location = 1");
        frmMagWatchDetal& window = frmMagWatchDetal::instance();
        open(window);
        // DefaultLocale sets the default locale for this test's scope.
        const DefaultLocale desktop(locale);
        showDetail([&](frmMagWatchDetal& w) { w.imglocation_Click(frmMagWatchDetal::gridIndex(1, 1)); });
        // Read after showDetail returns: the labels keep what the click wrote.
        QCOMPARE(window.lblQuantityData->text(), quantity);
        QCOMPARE(window.lblProcentSumLineData->text(), lineSum);
        QCOMPARE(window.lblQuantityBufData->text(), QString("0"));
        QCOMPARE(boxes.count(), 0);
    }

    void storedPictures_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("shown");
        // A valid PNG, text that is not Base64, and valid Base64 of bytes that are no picture.
        QTest::newRow("PNG") << pngBase64() << true;
        QTest::newRow("not Base64") << "@@@ not base64 @@@" << false;
        QTest::newRow("Base64 of no picture") << QString::fromLatin1(QByteArray("plain text").toBase64()) << false;
    }
    void storedPictures()
    {
        QFETCH(QString, stored);
        QFETCH(bool, shown);
        TestDatabase db;
        MsgBoxRecorder boxes;
        seedStand(db);
        // Shelf = 1 matches only 1/1's item row, the one clicked below.
        db.database().run("UPDATE zelv_mag_Location_Item SET Picture_pic = ? WHERE Shelf = 1", {stored});
        const QStringList before = QDir(QDir::tempPath()).entryList(QDir::Files);
        frmMagWatchDetal& window = frmMagWatchDetal::instance();
        open(window);
        showDetail([&](frmMagWatchDetal& w) {
            w.imglocation_Click(frmMagWatchDetal::gridIndex(1, 1));
            QCOMPARE(w.impPictureParam->hasPicture(), shown);
            QCOMPARE(w.lblGroup->text(), QString("Sypkie"));  // the click goes on after a bad picture
        });
        // Each failed decode gives one box titled with the picture routine.
        QCOMPARE(boxes.count(), shown ? 0 : 1);
        if (!shown) QCOMPARE(boxes.last().title, QString("frmMagWatchDetal - ShowPictureOnImageFields"));
        QCOMPARE(QDir(QDir::tempPath()).entryList(QDir::Files), before);  // nothing written to a shared folder
    }

    // The list of the location clicked, at an address whose four numbers all differ.
    void itemList()
    {
        TestDatabase db;
        MsgBoxRecorder boxes;
        seedStand(db);
        // Shelf 4, location 2 under rank 1, stand 3: the four address numbers all differ, so a
        // swap of any two would read another place.
        namedLocation(db, 1, 3, 4, 1, "LA");
        namedLocation(db, 1, 3, 4, 2, "LA");
        db.database().run("INSERT INTO zelv_mag_Location_Item (Rank, Stand, Shelf, Location, ItemCode, ItemName, GroupSur,"
                          " StatLocation_cmb) VALUES (1, 3, 4, 2, 'M-1', 'Mąka', 7, 0)");
        frmMagWatchDetal& window = frmMagWatchDetal::instance();
        open(window);
        showDetail([&](frmMagWatchDetal& w) {
            w.imglocation_Click(frmMagWatchDetal::gridIndex(4, 2));
            // key_Akcept on the list toolbar opens the item-list frame.
            findButton(w.tlbWatchFullSurLocation, "key_Akcept")->trigger();
            QVERIFY(w.frmWathLocationShiftItem->isVisible());
            ListView& list = *w.lstLocationItem;
            // Column 0 is a running number, captioned Lp, 700 twips wide.
            QCOMPARE(list.columnCaption(0), QString("Lp"));
            QCOMPARE(list.columnWidthTwips(0), 700);
            QCOMPARE(list.rowCount(), 2);
            QCOMPARE(list.cellText(0, 0), QString("1"));
            QCOMPARE(list.cellText(0, 1), QString("M-1"));
            QCOMPARE(list.cellText(1, 1), QString("M-2"));
            QVERIFY(list.isSorted());
            // Icons are compared by cache key against the small images 42 and 40.
            QCOMPARE(list.row(0)->icon(0).cacheKey(), SmallImage(42).cacheKey());
            QCOMPARE(list.row(1)->icon(0).cacheKey(), SmallImage(40).cacheKey());
            // The list's frame hides the drawing below the list: over the frame line and the
            // stand picture it looks as it does beside them, where the window is bare.
            const QImage shot = w.grab().toImage();
            // A bare-window pixel beside the frame is the reference colour.
            const QColor bare = shot.pixelColor(twipsToPixels(QPoint(150, 3300)));
            for (const QPoint& twips : {QPoint(280, 3300), QPoint(1000, 3300)})
                QCOMPARE(shot.pixelColor(twipsToPixels(twips)), bare);
            // key_Cancel on the cancel toolbar closes the list frame again.
            findButton(w.tlbCancelWatchSur, "key_Cancel")->trigger();
            QVERIFY(!w.frmWathLocationShiftItem->isVisible());
        });
        QCOMPARE(boxes.count(), 0);
    }

    void closeButtonsClose()
    {
        TestDatabase db;
        MsgBoxRecorder boxes;
        seedStand(db);
        frmMagWatchDetal& window = frmMagWatchDetal::instance();
        // Each of the four close buttons is tried on a fresh showing; open() resets the window
        // each time.
        for (int i = 0; i < 4; ++i) {
            open(window);
            bool closed = false;
            showDetail([&](frmMagWatchDetal& w) {
                w.cmdClose[i]->click();
                closed = !w.isVisible();
            });
            QVERIFY(closed);
        }
    }
};

// QTEST_MAIN builds a QApplication, which the widgets need.
QTEST_MAIN(tst_MagWatchDetal)
#include "tst_magwatchdetal.moc"
