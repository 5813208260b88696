/*
 * Runs the warehouse map's icon passes against a seeded test database and checks which icon file
 * each location and stand picture ends up showing. Each test builds a MapFixture over a
 * TestDatabase, writes the icon files the passes may ask for, seeds stands, locations, items and
 * groups, and calls f.build() before any pass. ChangeIconLocation and ChangeIconStand put stored
 * icons back. ChangeIconOnLocation highlights a material: locations that do not hold it get fill
 * icons, and stands with no holding location get markers. MsgBoxRecorder and RecordingReporter
 * capture error boxes and reports, so each test can assert how many failures surfaced and under
 * which title.
 */
#include "support/MapFixture.h"

#include "map/MapNames.h"
#include "platform/Conversions.h"
#include "support/MsgBoxRecorder.h"

#include "widgets/Twips.h"

#include <QFile>
#include <QGraphicsPixmapItem>
#include <QSet>
#include <QTest>
#include <functional>

namespace {

// The highlight warehouse: stands with their locations (row_stand_shelf_location), stored
// icons, items, groups and fill percentages.
void seedHighlightWarehouse(TestDatabase& db)
{
    // Stand 7 holds M1 at location 1 and, in another letter case, at location 2. Location 3 holds
    // Z of group 5, whose members S1 to S3 let a mode-1 search find it.
    seed::stand(db, 1, 7, 1, 1000, 2000, QStringLiteral("S7.ico"));
    seed::location(db, 1, 7, 1, 1, QStringLiteral("L.ico"), 30);
    seed::location(db, 1, 7, 1, 2, QStringLiteral("L.ico"), 5);
    seed::location(db, 1, 7, 1, 3, QStringLiteral("L.ico"), 99);
    seed::item(db, 1, 7, 1, 1, QStringLiteral("M1"));
    seed::item(db, 1, 7, 1, 2, QStringLiteral("m1"));
    seed::item(db, 1, 7, 1, 3, QStringLiteral("Z"), 5);
    seed::group(db, 5, QStringLiteral("Śruby"), {"S1", "S2", "S3"});

    // With no location to hold anything, every highlight row that lists this stand expects its
    // marker RR1_S_08.ico.
    seed::stand(db, 1, 8, 2, 2000, 2000, QStringLiteral("S8.ico"));  // no locations

    // Stand 112 has no stored icon, so after a restore it shows Reg.ico. Its highlight marker is
    // RR1_S_12.ico.
    seed::stand(db, 1, 112, 1, 3000, 2000, QString());
    seed::location(db, 1, 112, 1, 1, QStringLiteral("L.ico"), 100);
    seed::location(db, 1, 112, 1, 2, QStringLiteral("L.ico"), 130);
    seed::item(db, 1, 112, 1, 1, QStringLiteral("X"));

    seed::stand(db, 2, 3, 1, 4000, 2000, QStringLiteral("S3.ico"));
    seed::location(db, 2, 3, 1, 1, QStringLiteral("L.ico"), -4);
    seed::item(db, 2, 3, 1, 1, QStringLiteral("M1"));

    seed::stand(db, 2, 4, 1, 5000, 2000, QStringLiteral("S4.ico"));
    seed::location(db, 2, 4, 1, 1, QStringLiteral("L.ico"), 37.5);
    seed::item(db, 2, 4, 1, 1, QStringLiteral("Śruba-1"));
}

// Every stored icon name the seeded rows and data rows use, so that these names resolve to
// existing files.
QStringList extraIcons()
{
    return {"S7.ico", "S8.ico", "S3.ico", "S4.ico", "L.ico", "A.ico"};
}

// A red icon of 4 x 3 pixels, unlike the fixture's.
void writeRedIcon(const QString& path)
{
    // The red colour lets shownColour tell whether the scene really loaded this file. QVERIFY
    // inside a void helper only returns from the helper on failure.
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path, "ICO"));
}

// The colour of the picture the scene shows for the element.
QColor shownColour(const QGraphicsScene& scene, const PictureElement& element)
{
    // Elements keep their positions in twips while scene items sit at pixel positions, so the
    // corner is converted before matching. The first visible pixmap item at exactly that point
    // gives its top-left pixel. An invalid QColor means nothing is shown there.
    const QPointF at = twipsToPixels(QPoint(element.Left(), element.Top()));
    for (QGraphicsItem* item : scene.items())
        if (auto* picture = dynamic_cast<QGraphicsPixmapItem*>(item);
            picture && picture->isVisible() && picture->pos() == at)
            return picture->pixmap().toImage().pixelColor(0, 0);
    return QColor();
}

}

class TestMapIcons : public QObject {
    Q_OBJECT

private slots:
    void locationIconChoice_data()
    {
        QTest::addColumn<QString>("sizeCode");
        QTest::addColumn<Value>("stored");
        QTest::addColumn<Value>("status");  // Empty: the location has no item row
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("boxNumber");

        // A stored icon wins unless the status is 1, which gives the several-materials icon such
        // as LA_M_00.ico; status 2 counts as one material. Without a stored icon, whether the
        // value is an empty string or null, the size code's error icon such as LB_R_Err.ico shows.
        // A name differing only in letter case shows with the written file's spelling A.ico. A
        // path or an absent file opens a box numbered 53.
        QTest::newRow("stored icon") << "LA" << Value("A.ico") << Value(0) << "A.ico" << 0;
        QTest::newRow("stored icon, no item row") << "LB" << Value("A.ico") << Value() << "A.ico" << 0;
        QTest::newRow("no icon LA") << "LA" << Value("") << Value(0) << "LA_R_Err.ico" << 0;
        QTest::newRow("no icon LB") << "LB" << Value::null() << Value(0) << "LB_R_Err.ico" << 0;
        QTest::newRow("no icon LC") << "LC" << Value("") << Value() << "LC_R_Err.ico" << 0;
        QTest::newRow("several materials, icon stored") << "LA" << Value("A.ico") << Value(1) << "LA_M_00.ico" << 0;
        QTest::newRow("several materials LC") << "LC" << Value("") << Value(1) << "LC_M_00.ico" << 0;
        QTest::newRow("status 2 reads as one material") << "LB" << Value("A.ico") << Value(2) << "A.ico" << 0;
        QTest::newRow("name stored in other case") << "LA" << Value("a.ICO") << Value(0) << "A.ico" << 0;
        QTest::newRow("a path is no icon name") << "LA" << Value("../A.ico") << Value(0) << "x.ico" << 53;
        QTest::newRow("missing icon file") << "LC" << Value("Nie.ico") << Value(0) << "xxx.ico" << 53;
    }

    void locationIconChoice()
    {
        QFETCH(QString, sizeCode);
        QFETCH(Value, stored);
        QFETCH(Value, status);
        QFETCH(QString, shown);
        QFETCH(int, boxNumber);
        TestDatabase db;
        MsgBoxRecorder boxes;
        MapFixture f;
        writeIcons(f.icons.path(), extraIcons());
        // the location under test is the last on its shelf: LA of three, LB of two, LC alone
        const int count = sizeCode == QLatin1String("LA") ? 3 : sizeCode == QLatin1String("LB") ? 2 : 1;
        seed::stand(db, 1, 1, 1, 1000, 2000);
        seed::locations(db, 1, 1, {count});
        // Only the location under test, numbered count, gets the row's stored value.
        db.database().run(QStringLiteral("UPDATE zelv_mag_Location SET LocationIcon = ? WHERE Location = ?"),
                          {stored, count});
        // The group is left null, so only the status steers the choice.
        if (!status.isEmpty()) seed::item(db, 1, 1, 1, count, QStringLiteral("M1"), Value::null(), status);
        f.build();
        QCOMPARE(f.iconFile(*f.locationAt(1, 1, 1, count)), shown);
        // A failed choice must show exactly one box titled after ChangeIconLocation whose text
        // starts with the error number and CRLF; a good choice must show none.
        if (boxNumber) {
            QCOMPARE(boxes.count(), 1);
            QCOMPARE(boxes.last().title, QStringLiteral("frmMagWatch - ChangeIconLocation"));
            QVERIFY(boxes.last().text.startsWith(QString::number(boxNumber) + QStringLiteral("\r\n")));
        } else {
            QCOMPARE(boxes.count(), 0);
        }
    }

    // Each row lists only the pictures it checks, as rank_stand_shelf_location or R_rank_stand,
    // with the icon expected after the highlight. Holding locations keep their icon, and a stand
    // keeps its own when one of its locations holds. Other locations get a fill icon built from
    // the size code and percentage, and other stands get a marker.
    void highlight_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("expected");  // address or stand = icon file

        // Matching ignores case, so m1 at 1_7_1_2 holds as well. The percentage traces are 130 to
        // LB_G_100.ico, 5 to LA_G_05.ico and 37.5 to LC_G_38.ico. Stand 112 holds only X and gets
        // RR1_S_12.ico.
        QTest::newRow("own material")
            << "M1" << 0
            << QStringList{"1_7_1_1=L.ico",         "1_7_1_2=L.ico",       "1_7_1_3=LA_G_99.ico",
                           "1_112_1_1=LA_G_100.ico", "1_112_1_2=LB_G_100.ico", "2_3_1_1=L.ico",
                           "2_4_1_1=LC_G_38.ico",   "R_1_7=S7.ico",        "R_1_8=RR1_S_08.ico",
                           "R_1_112=RR1_S_12.ico",  "R_2_3=S3.ico",        "R_2_4=RR2_S_04.ico"};
        QTest::newRow("letter case ignored")
            << "m1" << 0
            << QStringList{"1_7_1_1=L.ico", "1_7_1_2=L.ico", "1_7_1_3=LA_G_99.ico", "2_3_1_1=L.ico",
                           "R_1_7=S7.ico", "R_2_3=S3.ico", "R_2_4=RR2_S_04.ico"};
        // Case folding reaches past ASCII: śRUBA-1 finds Śruba-1. Location 2_3_1_1, stored at -4
        // per cent, shows LC_G_00.ico.
        QTest::newRow("letter case ignored beyond ASCII")
            << "śRUBA-1" << 0 << QStringList{"2_4_1_1=L.ico", "R_2_4=S4.ico", "2_3_1_1=LC_G_00.ico", "R_2_3=RR2_S_03.ico"};
        QTest::newRow("nobody holds it")
            << "NONE" << 0
            << QStringList{"1_7_1_1=LA_G_30.ico", "R_1_7=RR1_S_07.ico", "R_1_8=RR1_S_08.ico",
                           "R_1_112=RR1_S_12.ico", "R_2_3=RR2_S_03.ico", "R_2_4=RR2_S_04.ico"};
        // In mode 1 the code is looked up among group members. S2 is in group 5, so 1_7_1_3, which
        // holds Z of that group, keeps L.ico, and stand 7 keeps S7.ico.
        QTest::newRow("through a material group")
            << "S2" << 1
            << QStringList{"1_7_1_1=LA_G_30.ico", "1_7_1_2=LA_G_05.ico", "1_7_1_3=L.ico", "2_3_1_1=LC_G_00.ico",
                           "R_1_7=S7.ico", "R_1_112=RR1_S_12.ico", "R_2_3=RR2_S_03.ico"};
        QTest::newRow("through a material group, other case")
            << "s2" << 1 << QStringList{"1_7_1_3=L.ico", "1_7_1_1=LA_G_30.ico", "R_1_7=S7.ico"};
        // Here Z is only a plain item code and not a group member, so 1_7_1_3 falls back to its 99
        // per cent fill icon.
        QTest::newRow("a group's own item code is not searched in mode 1")
            << "Z" << 1 << QStringList{"1_7_1_3=LA_G_99.ico", "R_1_7=RR1_S_07.ico"};
    }

    void highlight()
    {
        QFETCH(QString, code);
        QFETCH(int, mode);
        QFETCH(QStringList, expected);
        TestDatabase db;
        MsgBoxRecorder boxes;
        MapFixture f({1, 2});
        writeIcons(f.icons.path(), extraIcons());
        seedHighlightWarehouse(db);
        f.build();
        f.map.ChangeIconStand(f.imgBookStand);
        f.map.ChangeIconOnLocation(code, qint16(mode));
        QCOMPARE(boxes.count(), 0);
        for (const QString& line : expected) {
            const QString what = line.section('=', 0, 0);
            const QStringList parts = what.split('_');
            // A leading R addresses a stand by rank and stand; otherwise the four fields address a
            // location. A null result fails and names the address.
            const PictureElement* picture = parts[0] == QLatin1String("R")
                ? f.standAt(parts[1].toInt(), parts[2].toInt())
                : f.locationAt(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
            QVERIFY2(picture, qPrintable(what));
            QCOMPARE(f.iconFile(*picture), line.section('=', 1));
        }
    }

    // After a highlight gives stand 112 its marker, restoring locations and then stands gives it
    // Reg.ico, the icon for a stand without a stored one. Stands and locations with stored icons
    // get those icons back.
    void standIconsComeBackAfterAHighlight()
    {
        TestDatabase db;
        MsgBoxRecorder boxes;
        MapFixture f({1, 2});
        writeIcons(f.icons.path(), extraIcons());
        seedHighlightWarehouse(db);
        f.build();
        f.map.ChangeIconOnLocation(QStringLiteral("NONE"), 0);
        QCOMPARE(f.iconFile(*f.standAt(1, 112)), QStringLiteral("RR1_S_12.ico"));
        f.map.ChangeIconLocation(f.imglocation);
        f.map.ChangeIconStand(f.imgBookStand);
        QCOMPARE(f.iconFile(*f.standAt(1, 112)), QStringLiteral("Reg.ico"));
        QCOMPARE(f.iconFile(*f.standAt(2, 4)), QStringLiteral("S4.ico"));
        QCOMPARE(f.iconFile(*f.locationAt(1, 7, 1, 2)), QStringLiteral("L.ico"));
        QCOMPARE(boxes.count(), 0);
    }

    // The highlight keeps its icons from search to search: an icon file changed in between, or
    // another icon folder, shows at the next search.
    void aChangedIconShowsAtTheNextHighlight_data()
    {
        using Change = std::function<void(MapFixture&)>;
        // setUp runs before the build, and change runs between two highlights. picture is the
        // address to watch, and shown is the file expected after the second highlight.
        QTest::addColumn<Change>("setUp");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("picture");  // address or stand
        QTest::addColumn<QString>("shown");

        const Change nothing = [](MapFixture&) {};
        // Rewriting a file in place, replacing it by rename, rewriting a stand marker, adding the
        // exact-case name beside a renamed file, and switching IconFolder must each turn the
        // picture red at the next search.
        QTest::newRow("fill icon rewritten") << nothing << Change([](MapFixture& f) {
            writeRedIcon(f.icons.filePath("LA_G_30.ico"));
        }) << "1_7_1_1" << "LA_G_30.ico";
        QTest::newRow("fill icon renamed over") << nothing << Change([](MapFixture& f) {
            writeRedIcon(f.icons.filePath("new.ico"));
            QVERIFY(QFile::remove(f.icons.filePath("LA_G_30.ico")));
            QVERIFY(QFile::rename(f.icons.filePath("new.ico"), f.icons.filePath("LA_G_30.ico")));
        }) << "1_7_1_1" << "LA_G_30.ico";
        QTest::newRow("stand marker rewritten") << nothing << Change([](MapFixture& f) {
            writeRedIcon(f.icons.filePath("RR1_S_08.ico"));
        }) << "R_1_8" << "RR1_S_08.ico";
        // The rename happens before the build. The red file with the exact name, written later, is
        // the one that must be shown, under its exact spelling.
        QTest::newRow("the exact name comes beside another letter case") << Change([](MapFixture& f) {
            QVERIFY(QFile::rename(f.icons.filePath("LA_G_30.ico"), f.icons.filePath("la_g_30.ICO")));
        }) << Change([](MapFixture& f) {
            writeRedIcon(f.icons.filePath("LA_G_30.ico"));
        }) << "1_7_1_1" << "LA_G_30.ico";
        // The new folder gets the full icon set for ranks 1 and 2 plus a red marker for stand 8,
        // so only the folder switch can turn that picture red.
        QTest::newRow("another icon folder") << nothing << Change([](MapFixture& f) {
            const QString folder = f.icons.filePath("other");
            QVERIFY(QDir().mkpath(folder));
            writeIcons(folder, mapIconNames({1, 2}));
            writeRedIcon(folder + "/RR1_S_08.ico");
            f.host.IconFolder = folder;
        }) << "R_1_8" << "RR1_S_08.ico";
    }

    void aChangedIconShowsAtTheNextHighlight()
    {
        using Change = std::function<void(MapFixture&)>;
        QFETCH(Change, setUp);
        QFETCH(Change, change);
        QFETCH(QString, picture);
        QFETCH(QString, shown);
        TestDatabase db;
        MsgBoxRecorder boxes;
        MapFixture f({1, 2});
        writeIcons(f.icons.path(), extraIcons());
        seedHighlightWarehouse(db);
        setUp(f);
        f.build();
        const QStringList parts = picture.split('_');
        PictureElement* element = parts[0] == QLatin1String("R")
            ? f.standAt(parts[1].toInt(), parts[2].toInt())
            : f.locationAt(parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toInt());
        QVERIFY(element);
        f.map.ChangeIconOnLocation(QStringLiteral("NONE"), 0);
        // The first highlight must show the original non-red icon, so red after the second can
        // only come from reading the file again.
        QVERIFY(shownColour(f.scene, *element) != QColor(Qt::red));
        change(f);
        f.map.ChangeIconOnLocation(QStringLiteral("NONE"), 0);
        QCOMPARE(f.iconFile(*element), shown);
        QCOMPARE(shownColour(f.scene, *element), QColor(Qt::red));
        // The red icon is 4 x 3 pixels, yet the element keeps the width of 60 that the layout
        // gives it.
        QCOMPARE(element->Width(), 60);
        QCOMPARE(boxes.count(), 0);
    }

    void aHighlightFitsItsIconsToTheMapAsItIsNow()
    {
        TestDatabase db;
        MsgBoxRecorder boxes;
        MapFixture f({1, 2});
        writeIcons(f.icons.path(), extraIcons());
        writeRedIcon(f.icons.filePath("LA_G_30.ico"));
        seedHighlightWarehouse(db);
        f.build();
        f.map.ChangeIconOnLocation(QStringLiteral("NONE"), 0);
        // The default layout gives the fill icon a width of 60. Shrinking the layout and
        // rebuilding must give 30 for the same file, so the size follows the current layout.
        QCOMPARE(f.locationAt(1, 7, 1, 1)->Width(), 60);
        // Shelves two pixels high and wide: the icon is shown scaled down to fit.
        f.host.layout.StandWidth = 30;
        f.host.layout.LocationHeight = 30;
        f.build();
        f.map.ChangeIconOnLocation(QStringLiteral("NONE"), 0);
        QCOMPARE(f.iconFile(*f.locationAt(1, 7, 1, 1)), QStringLiteral("LA_G_30.ico"));
        QCOMPARE(f.locationAt(1, 7, 1, 1)->Width(), 30);
        QCOMPARE(boxes.count(), 0);
    }

    void aNameStoredTwiceGivesTheFirstRowsIcon()
    {
        // Location 1 carries location 2's name as well: location 2's picture shows the first
        // row of that name (location 1's icon), location 1's picture finds no row and stays.
        TestDatabase db;
        MsgBoxRecorder boxes;
        MapFixture f;
        writeIcons(f.icons.path(), extraIcons());
        seed::stand(db, 1, 1, 1, 1000, 2000);
        seed::locations(db, 1, 1, {3});
        db.database().run(QStringLiteral("UPDATE zelv_mag_Location SET LocationIcon = CASE Location WHEN 1 THEN "
                                         "'A.ico' ELSE 'L.ico' END"));
        f.build();
        PictureElement* first = f.locationAt(1, 1, 1, 1);
        PictureElement* second = f.locationAt(1, 1, 1, 2);
        QCOMPARE(f.iconFile(*first), QStringLiteral("A.ico"));
        QCOMPARE(f.iconFile(*second), QStringLiteral("L.ico"));
        // Location 1's row takes location 2's tag as its name and gets L.ico, while location 2's
        // own row gets A.ico. Location 2's picture therefore shows L.ico rather than A.ico.
        db.database().run(QStringLiteral("UPDATE zelv_mag_Location SET LocationName = ?, LocationIcon = 'L.ico' "
                                         "WHERE Location = 1"),
                          {second->Tag()});
        db.database().run(QStringLiteral("UPDATE zelv_mag_Location SET LocationIcon = 'A.ico' WHERE Location = 2"));
        f.map.ChangeIconLocation(f.imglocation);
        QCOMPARE(f.iconFile(*first), QStringLiteral("A.ico"));
        QCOMPARE(f.iconFile(*second), QStringLiteral("L.ico"));
        QCOMPARE(f.iconFile(*f.locationAt(1, 1, 1, 3)), QStringLiteral("L.ico"));
        QCOMPARE(boxes.count(), 0);
    }

    void aLocationWithoutListRowKeepsItsPictureAndHoldsNothing()
    {
        TestDatabase db;
        MsgBoxRecorder boxes;
        MapFixture f({1, 2});
        writeIcons(f.icons.path(), extraIcons());
        seedHighlightWarehouse(db);
        f.build();
        PictureElement* location = f.locationAt(2, 3, 1, 1);  // holds M1, but its name is unknown now
        // A tag with sequence 99 matches no stored name, so this picture is neither restyled nor
        // counted as holding.
        location->setTag(PictureTag::location({2, 3, 1, 1}, PictureTag::Size::LC, 99));
        f.map.ChangeIconOnLocation(QStringLiteral("M1"), 0);
        QCOMPARE(f.iconFile(*location), QStringLiteral("L.ico"));
        // Stand 2_3 has no matched holding location, so it gets its marker even though the
        // database holds M1 there.
        QCOMPARE(f.iconFile(*f.standAt(2, 3)), QStringLiteral("RR2_S_03.ico"));
        QCOMPARE(f.iconFile(*f.locationAt(2, 4, 1, 1)), QStringLiteral("LC_G_38.ico"));  // the search went on
    }

    void aMissingFillIconEndsThePassOnce()
    {
        TestDatabase db;
        MsgBoxRecorder boxes;
        MapFixture f({1, 2});
        writeIcons(f.icons.path(), extraIcons());
        seedHighlightWarehouse(db);
        f.build();
        QVERIFY(QFile::remove(f.icons.filePath(QStringLiteral("LA_G_30.ico"))));
        // The first location needing a fill icon is 1_7_1_1, whose file is gone. The pass stops
        // there with a single box titled after ChangeIconOnLocation. That picture, the locations
        // after it and the stands stay as built, so stand 112 still shows Reg.ico.
        f.map.ChangeIconOnLocation(QStringLiteral("Z"), 0);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QStringLiteral("frmMagWatch - ChangeIconOnLocation"));
        QCOMPARE(boxes.last().style, 4112);
        QCOMPARE(f.iconFile(*f.locationAt(1, 7, 1, 1)), QStringLiteral("L.ico"));
        QCOMPARE(f.iconFile(*f.locationAt(1, 7, 1, 2)), QStringLiteral("L.ico"));  // after the failure: untouched
        QCOMPARE(f.iconFile(*f.standAt(1, 112)), QStringLiteral("Reg.ico"));
    }

    void aFailedListChangesNothing()
    {
        TestDatabase db;
        MsgBoxRecorder boxes;
        RecordingReporter reporter;
        MapFixture f({1, 2});
        writeIcons(f.icons.path(), extraIcons());
        seedHighlightWarehouse(db);
        f.build();
        // The list fetch fails for this mode. The reporter records one report under
        // GetIconLoactionNameItem, no box opens, and locations and stands keep their built icons.
        f.map.ChangeIconOnLocation(QStringLiteral("M1"), 3);  // a mode without a list
        QCOMPARE(reporter.reports.size(), 1);
        QCOMPARE(reporter.reports[0].function, QStringLiteral("GetIconLoactionNameItem"));
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(f.iconFile(*f.locationAt(1, 7, 1, 2)), QStringLiteral("L.ico"));
        QCOMPARE(f.iconFile(*f.standAt(1, 112)), QStringLiteral("Reg.ico"));
    }

    // Every picture gets the row whose name is its tag as the passes' own texts tell it: the
    // first row of that name (the icons), or the first from the search start (the highlight),
    // whatever names the database holds and whatever tags the pictures carry.
    void rowsFoundAsByComparingNames_data()
    {
        QTest::addColumn<QString>("rename");  // run on the stored names after the build
        QTest::addColumn<QString>("retag");   // tags set on the pictures after the build
        // Renames break the link between names and pictures in several ways: a name no tag
        // carries, two rows sharing one name, every name rebuilt with an ID-based suffix, a
        // leading zero, or a changed size code. Retags swap two tags, repeat one, or change a
        // tag's sequence.
        QTest::newRow("names as built") << "" << "";
        QTest::newRow("one name unknown") << "UPDATE zelv_mag_Location SET LocationName = 'x' WHERE Stand = 7 AND Location = 2" << "";
        QTest::newRow("two rows named alike")
            << "UPDATE zelv_mag_Location SET LocationName = (SELECT LocationName FROM zelv_mag_Location WHERE Stand = 7 "
               "AND Location = 1) WHERE Stand = 7 AND Location = 3"
            << "";
        QTest::newRow("names out of step")
            << "UPDATE zelv_mag_Location SET LocationName = Rank || '_' || Stand || '_' || Shelf || '_' || Location || "
               "substr(LocationName, length(Rank || Stand || Shelf || Location) + 4, 3) || (ID + 1)"
            << "";
        QTest::newRow("a leading zero") << "UPDATE zelv_mag_Location SET LocationName = '0' || LocationName WHERE Stand = 112" << "";
        QTest::newRow("another size code")
            << "UPDATE zelv_mag_Location SET LocationName = replace(LocationName, '_LA_', '_LB_') WHERE Location = 1" << "";
        QTest::newRow("two pictures' tags swapped") << "" << "swap";
        QTest::newRow("a tag on two pictures") << "" << "twice";
        QTest::newRow("a tag of another sequence") << "" << "sequence";
        QTest::newRow("tags swapped, names out of step")
            << "UPDATE zelv_mag_Location SET LocationName = Rank || '_' || Stand || '_' || Shelf || '_' || Location || "
               "substr(LocationName, length(Rank || Stand || Shelf || Location) + 4, 3) || (ID + 1)"
            << "swap";
    }
    void rowsFoundAsByComparingNames()
    {
        // The expected icons are derived from the same lists the service returns, so the check
        // holds for whatever rename or retag a row applies.
        QFETCH(QString, rename);
        QFETCH(QString, retag);
        TestDatabase db;
        MsgBoxRecorder boxes;
        MapFixture f({1, 2});
        writeIcons(f.icons.path(), extraIcons());
        seedHighlightWarehouse(db);
        f.build();
        PictureArray& locations = f.imglocation;
        // Both tags are read before any change, so swap and twice can reuse them.
        const PictureTag first = locations[1].tag(), second = locations[2].tag();
        if (retag == "swap") {
            locations[1].setTag(second);
            locations[2].setTag(first);
        } else if (retag == "twice") {
            locations[3].setTag(second);
        } else if (retag == "sequence") {
            locations[2].setTag(PictureTag::location(second.address(), second.size(), 99));
        }
        if (!rename.isEmpty()) db.database().run(rename);

        // The location icons by the lists' texts: the first row named as the picture's tag.
        QStringList names{QString()}, icons{QString()}, statuses{QString()};
        QVERIFY(f.service.GetIconLoactionName(names, icons, statuses));
        QStringList expected;
        // Picture arrays are walked from index 1, leaving element 0 unchecked.
        for (int i = 1; i < locations.Count(); ++i) {
            const QString tag = locations[i].Tag();
            // This takes the first row of that name; with no row, the picture keeps its current
            // icon. Status "1" beats a stored icon, and an empty icon gives the error icon. The
            // size code is the tag's fifth '_'-separated field.
            const qsizetype row = names.indexOf(tag);
            const QString code = tag.section('_', 4, 4);
            const QString status = row < 0 ? QString() : statuses[row];
            expected << (row < 0 ? f.iconFile(locations[i])
                         : status == "1" ? MapNames::severalMaterialsIcon(code)
                         : icons[row].isEmpty() ? MapNames::errorIcon(code) : icons[row]);
        }
        f.map.ChangeIconLocation(locations);
        QStringList shown;
        for (int i = 1; i < locations.Count(); ++i) shown << f.iconFile(locations[i]);
        QCOMPARE(shown, expected);

        // The highlight by the fill lists' texts: from the search start on, the first row named
        // as the tag; it holds the material when that row or one right after it of the same
        // name carries it.
        for (const auto& [code, mode] : {std::pair{QStringLiteral("M1"), 0}, std::pair{QStringLiteral("S2"), 1}}) {
            QStringList rowNames{QString()}, percents{QString()}, items{QString()}, groups{QString()};
            QVERIFY(f.service.GetIconLoactionNameItem(rowNames, percents, items, groups, qint16(mode)));
            QStringList expectedIcons;
            QSet<QString> holding;
            // start never moves back. Each lookup begins at the row the previous picture matched,
            // not after it, so two pictures of one name can share a row, and rows before it are
            // never searched again.
            qsizetype start = 0;
            for (int i = 1; i < locations.Count(); ++i) {
                const QString tag = locations[i].Tag();
                const qsizetype row = rowNames.indexOf(tag, start);
                if (row < 0) {
                    expectedIcons << f.iconFile(locations[i]);
                    continue;
                }
                start = row;
                bool holds = false;
                // A match holds when that row, or any row directly after it with the same name,
                // carries the code compared without case. A holding location records its
                // rank_stand, the tag's first two fields.
                for (qsizetype same = row; same < rowNames.size() && rowNames[same] == tag; ++same)
                    holds = holds || items[same].compare(code, Qt::CaseInsensitive) == 0;
                if (holds) holding << tag.section('_', 0, 1);
                // A location that does not hold gets the fill icon for the row's percentage text
                // converted by Conversions::textToInt16.
                expectedIcons << (holds ? f.iconFile(locations[i])
                                        : MapNames::fillIcon(tag.section('_', 4, 4), Conversions::textToInt16(percents[row])));
            }
            // Stand tags carry rank and stand as their second and third fields. A stand with a
            // holding location keeps its icon; any other gets its marker.
            for (int i = 1; i < f.imgBookStand.Count(); ++i) {
                const QString tag = f.imgBookStand[i].Tag();
                expectedIcons << (holding.contains(tag.section('_', 1, 2))
                                      ? f.iconFile(f.imgBookStand[i])
                                      : MapNames::standMarkerIcon(tag.section('_', 1, 1).toInt(), tag.section('_', 2, 2).toInt()));
            }
            f.map.ChangeIconOnLocation(code, qint16(mode));
            QStringList highlighted;
            // Locations first, then stands, each in array order, matching the order the expected
            // list was built in.
            for (const PictureArray* array : {&locations, &f.imgBookStand})
                for (int i = 1; i < array->Count(); ++i) highlighted << f.iconFile((*array)[i]);
            QCOMPARE(highlighted, expectedIcons);
        }
        QCOMPARE(boxes.count(), 0);
    }

    void theSharedPassServesAnotherJudge()
    {
        // the barcode lookup keeps listed locations and judges the rest by their own percentage
        TestDatabase db;
        MsgBoxRecorder boxes;
        MapFixture f({1, 2});
        writeIcons(f.icons.path(), extraIcons());
        seedHighlightWarehouse(db);
        f.build();
        // The judge is called per location with its tag. holds() keeps the picture, and fill(7)
        // gives LA_G_07.ico. Stand 7 keeps S7.ico because 1_7_1_3 holds, while stand 2_3 has no
        // holding location and gets its marker.
        f.map.highlightPass([](int, const PictureTag& tag) {
            if (tag.address() == LocationAddress{1, 7, 1, 3}) return WarehouseMap::LocationVerdict::holds();
            return WarehouseMap::LocationVerdict::fill(7);
        });
        QCOMPARE(f.iconFile(*f.locationAt(1, 7, 1, 3)), QStringLiteral("L.ico"));
        QCOMPARE(f.iconFile(*f.locationAt(1, 7, 1, 1)), QStringLiteral("LA_G_07.ico"));
        QCOMPARE(f.iconFile(*f.standAt(1, 7)), QStringLiteral("S7.ico"));
        QCOMPARE(f.iconFile(*f.standAt(2, 3)), QStringLiteral("RR2_S_03.ico"));
    }
};

QTEST_MAIN(TestMapIcons)
#include "tst_mapicons.moc"
