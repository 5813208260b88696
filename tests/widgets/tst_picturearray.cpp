/*
 * Exercises PictureArray and LineArray, arrays of scene elements that keep a hidden template at
 * index 0 in a QGraphicsScene, together with PictureCache, which decodes picture files. The tests
 * load and unload elements at any index and check Count, UBound, the Failure numbers thrown, how
 * items of unloaded elements are reused, stacking order and clicks. Sizes and positions are in
 * units of 15 per pixel, so a 13 x 11 picture reports 195 x 165. All picture files go into one
 * temporary directory shared by every test. The cache counters are global, so several tests clear
 * the cache or compare differences.
 */
#include "platform/Failure.h"
#include "widgets/LineArray.h"
#include "widgets/MsgBox.h"
#include "widgets/PictureArray.h"
#include "widgets/PictureCache.h"

#include <QFile>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <algorithm>

class TestPictureArray : public QObject {
    Q_OBJECT

private:
    // Holds every picture file the tests write; a later test writing the same name overwrites the
    // file, and the directory goes with the test object.
    QTemporaryDir dir;

    // Saves a plain one-colour image in icon format and returns its path; qFatal ends the run on a
    // failed save because QVERIFY can only be used in functions returning void.
    QString writePicture(const QString& name, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        if (!image.save(path, "ICO")) qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Counts only visible items, so hidden templates and hidden items of unloaded elements are
    // left out; this is how the tests tell what would be painted.
    static int shownItems(const QGraphicsScene& scene)
    {
        const QList<QGraphicsItem*> items = scene.items();
        return int(std::count_if(items.begin(), items.end(), [](QGraphicsItem* item) { return item->isVisible(); }));
    }

    // A view over a 200 x 200 scene at the window's top left, to click on.
    struct ClickView {
        QGraphicsScene scene{0, 0, 200, 200};
        QGraphicsView view{&scene};

        // Top-left alignment and no scroll bars keep scene point (0, 0) at the viewport's top
        // left, and the 240 x 240 view shows the whole 200 x 200 scene, so mapFromScene gives the
        // pixel to click.
        ClickView()
        {
            view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
            view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            view.resize(240, 240);
        }

        bool show()
        {
            view.show();
            // Clicks need an exposed window; callers check the result with QVERIFY.
            return QTest::qWaitForWindowExposed(&view);
        }

        // The click goes to the viewport, the widget of a QGraphicsView that receives mouse
        // events.
        void click(QPointF at) { QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.mapFromScene(at)); }
    };

    // Runs body and returns the number of the Failure it throws, or 0 if it returns normally;
    // exceptions of other types pass on to the test framework.
    static int failureNumber(const std::function<void()>& body)
    {
        try {
            body();
        } catch (const Failure& failure) {
            return failure.number;
        }
        return 0;
    }

private slots:
    // Load copies the template's picture file, its structured and text tags and its size into the
    // new element, which stays hidden.
    void loadCopiesTheHiddenTemplate()
    {
        QGraphicsScene scene;
        PictureArray pictures(scene, QStringLiteral("imglocation"), QSize(195, 165));
        const QString icon = writePicture(QStringLiteral("x.ico"), QSize(13, 11), Qt::red);
        pictures[0].setPicture(icon);
        pictures[0].setTag(PictureTag::stand(0, 9, QStringLiteral("template.ico")));

        pictures.Load(1);
        QCOMPARE(pictures.Count(), 2);
        QVERIFY(!pictures[1].Visible());
        QCOMPARE(pictures[1].pictureFile(), icon);
        QCOMPARE(pictures[1].tag(), PictureTag::stand(0, 9, QStringLiteral("template.ico")));
        // Tag() gives the text form of the structured tag set on the template.
        QCOMPARE(pictures[1].Tag(), QStringLiteral("R_0_9_template.ico"));
        // 13 and 11 pixels at 15 units each give 195 x 165.
        QCOMPARE(pictures[1].Width(), 13 * 15);
        QCOMPARE(pictures[1].Height(), 11 * 15);
    }

    void sizeFollowsThePicture()
    {
        QGraphicsScene scene;
        PictureArray pictures(scene, QStringLiteral("imgBookStand"), QSize(615, 270));
        pictures.Load(1);
        // 615 x 270 is the size the array was built with; the 41 x 18 picture then gives 41 * 15
        // by 18 * 15.
        QCOMPARE(pictures[1].Width(), 615);  // no picture yet: the template's size
        pictures[1].setPicture(writePicture(QStringLiteral("wide.ico"), QSize(41, 18), Qt::blue));
        QCOMPARE(pictures[1].Width(), 41 * 15);
        QCOMPARE(pictures[1].Height(), 18 * 15);
    }

    // Each row names an action with an index and the Failure number both arrays must throw; before
    // the action index 1 is loaded, 0 is the template and 5 was never loaded.
    void loadAndUnloadRefuseWhatTheRunTimeRefuses_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("number");
        QTest::newRow("load twice") << "load 1" << 360;
        QTest::newRow("unload the template") << "unload 0" << 362;
        QTest::newRow("unload a gap") << "unload 5" << 340;
        QTest::newRow("read a gap") << "read 5" << 340;
    }

    void loadAndUnloadRefuseWhatTheRunTimeRefuses()
    {
        QFETCH(QString, action);
        QFETCH(int, number);
        QGraphicsScene scene;
        PictureArray pictures(scene, QStringLiteral("imglocation"), QSize(195, 165));
        LineArray lines(scene, QStringLiteral("lnnFrameBookStand"));
        pictures.Load(1);
        lines.Load(1);
        // "unload 5" splits into the verb "unload" and the index 5.
        const QStringList parts = action.split(' ');
        const int index = parts[1].toInt();
        if (parts[0] == "load") {
            QCOMPARE(failureNumber([&] { pictures.Load(index); }), number);
            QCOMPARE(failureNumber([&] { lines.Load(index); }), number);
        } else if (parts[0] == "unload") {
            QCOMPARE(failureNumber([&] { pictures.Unload(index); }), number);
            QCOMPARE(failureNumber([&] { lines.Unload(index); }), number);
        } else {
            // Reading a member of a missing element throws too, not only loading or unloading it.
            QCOMPARE(failureNumber([&] { pictures[index].Tag(); }), number);
            QCOMPARE(failureNumber([&] { lines[index].X1(); }), number);
        }
        // A refused call leaves both arrays as they were: the template plus element 1.
        QCOMPARE(pictures.Count(), 2);
        QCOMPARE(lines.Count(), 2);
    }

    void anyIndexLoads_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("next") << 1;
        QTest::newRow("with a gap") << 300;
        QTest::newRow("negative") << -3;
        QTest::newRow("beyond a control array's range") << 40000;
    }

    void anyIndexLoads()
    {
        QFETCH(int, index);
        QGraphicsScene scene;
        PictureArray pictures(scene, QStringLiteral("imglocation"), QSize(195, 165));
        LineArray lines(scene, QStringLiteral("lnnFrameBookStand"));
        for (int round = 0; round < 2; ++round) {  // the second round on the unloaded elements
            pictures.Load(index);
            lines.Load(index);
            QVERIFY(pictures.isLoaded(index));
            QCOMPARE(pictures.Count(), 2);
            QCOMPARE(lines.Count(), 2);
            // UBound is the highest loaded index but never below the template's 0, so after
            // loading -3 it is 0.
            QCOMPARE(pictures.UBound(), std::max(index, 0));
            QCOMPARE(lines.UBound(), std::max(index, 0));
            QCOMPARE(pictures[index].index(), index);
            QCOMPARE(lines[index].index(), index);
            // After Unload the index is free again, Count drops back to 1 and reading the element
            // throws 340; the second round therefore loads into an index used before.
            pictures.Unload(index);
            lines.Unload(index);
            QVERIFY(!pictures.isLoaded(index));
            QCOMPARE(pictures.Count(), 1);
            QCOMPARE(pictures.UBound(), 0);
            QCOMPARE(lines.UBound(), 0);
            QCOMPARE(failureNumber([&] { pictures[index].Tag(); }), 340);
        }
    }

    void unloadRemovesTheElementsFromTheScene()
    {
        QGraphicsScene scene;
        {
            PictureArray pictures(scene, QStringLiteral("imglocation"), QSize(195, 165));
            LineArray lines(scene, QStringLiteral("lnnFrameBookStand"));
            // templates is the count of the two template items, so later counts measure only what
            // the loads add.
            const int templates = int(scene.items().size());
            for (int i = 1; i <= 3; ++i) {
                pictures.Load(i);
                pictures[i].setVisible(true);
                lines.Load(i);
                lines[i].setVisible(true);
            }
            // Three loads in each array add six items, all shown.
            QCOMPARE(int(scene.items().size()), templates + 6);
            QCOMPARE(shownItems(scene), 6);
            for (int i = 1; i <= 3; ++i) {
                pictures.Unload(i);
                lines.Unload(i);
            }
            QCoreApplication::processEvents();  // unloaded items are hidden when the event loop runs
            QCOMPARE(shownItems(scene), 0);
            QCOMPARE(pictures.Count(), 1);
            QCOMPARE(lines.Count(), 1);
            for (int i = 1; i <= 4; ++i) {  // unloaded indexes load again; the hidden items serve first
                pictures.Load(i);
                lines.Load(i);
            }
            // Indexes 1 to 3 take the three hidden items of each array and only index 4 needs a
            // new one, so each array adds one item, giving templates + 8; the reused items stay
            // hidden.
            QCOMPARE(int(scene.items().size()), templates + 8);
            QCOMPARE(shownItems(scene), 0);
            pictures.Unload(2);
            lines.Unload(2);
            // UBound follows the highest loaded index: unloading 2 leaves it at 4, and unloading 4
            // drops it to 3, the highest still loaded.
            QCOMPARE(pictures.UBound(), 4);
            pictures.Unload(4);
            lines.Unload(4);
            QCOMPARE(pictures.UBound(), 3);
            QCOMPARE(lines.UBound(), 3);
        }
        QCOMPARE(int(scene.items().size()), 0);  // the arrays take their items, unloaded ones too
    }

    // A rebuild unloads and loads every element before the event loop runs: when it places and
    // shows them as they were, the scene sees no change at all; what it leaves out is hidden.
    void reloadingBeforeTheEventLoopChangesNothing()
    {
        QGraphicsScene scene;
        PictureArray pictures(scene, QStringLiteral("imglocation"), QSize(195, 165));
        LineArray lines(scene, QStringLiteral("lnnFrameBookStand"));
        const QString icon = writePicture(QStringLiteral("location.ico"), QSize(13, 11), Qt::red);
        // build gives element i a place 300 * i units across with the icon, a vertical line at the
        // same x, and shows both.
        const auto build = [&](int count) {
            for (int i = 1; i <= count; ++i) {
                pictures.Load(i);
                pictures[i].move(300 * i, 150);
                pictures[i].setPicture(icon);
                pictures[i].setVisible(true);
                lines.Load(i);
                lines[i].setLine(300 * i, 0, 300 * i, 600);
                lines[i].setVisible(true);
            }
        };
        const auto unloadAll = [&] {  // in the order a map clears
            // top is fixed at the start so the bound does not move while elements unload.
            for (int i = 1, top = pictures.UBound(); i <= top; ++i) {
                pictures.Unload(i);
                lines.Unload(i);
            }
        };
        build(3);
        // The first build is painted and settled before the spy starts, so only the rebuild's
        // changes are recorded.
        QCoreApplication::processEvents();
        QSignalSpy changes(&scene, &QGraphicsScene::changed);
        unloadAll();
        build(3);
        QCoreApplication::processEvents();
        // Each changed signal carries the scene regions that changed; an empty list in every
        // emission means the rebuild changed nothing visible.
        for (const QList<QVariant>& change : std::as_const(changes)) QVERIFY(change.at(0).value<QList<QRectF>>().isEmpty());
        QCOMPARE(shownItems(scene), 6);

        // A smaller rebuild leaves element 3 of each array out, so its items must end hidden, and
        // picture 3, loaded but never shown, stays invisible too.
        unloadAll();
        build(2);
        pictures.Load(3);  // loaded, never shown
        QCoreApplication::processEvents();
        QCOMPARE(shownItems(scene), 4);
        QVERIFY(!pictures[3].Visible());
    }

    void loadGivesAFreshCopyOfTheTemplate_data()
    {
        QTest::addColumn<bool>("reused");
        QTest::newRow("new item") << false;
        QTest::newRow("item of an unloaded element") << true;
    }

    void loadGivesAFreshCopyOfTheTemplate()
    {
        QFETCH(bool, reused);
        QGraphicsScene scene;
        PictureArray pictures(scene, QStringLiteral("imglocation"), QSize(195, 165));
        LineArray lines(scene, QStringLiteral("lnnFrameBookStand"), QLine(30, 45, 600, 45));
        const QString icon = writePicture(QStringLiteral("template.ico"), QSize(13, 11), Qt::red);
        pictures[0].setPicture(icon);
        pictures[0].move(300, 150);
        pictures[0].setTag(PictureTag::stand(0, 9, QStringLiteral("template.ico")));
        // In the reused row element 4 of each array gets a place, tag, picture, line and
        // visibility unlike the template and is unloaded, so the next Load must reset a used item
        // rather than keep any of them.
        if (reused) {
            pictures.Load(4);
            pictures[4].move(1500, 3000);
            pictures[4].setTag(PictureTag::location({1, 1, 1, 1}, PictureTag::Size::LC, 2));
            pictures[4].setPicture(writePicture(QStringLiteral("other.ico"), QSize(41, 18), Qt::blue));
            pictures[4].setVisible(true);
            pictures.Unload(4);
            lines.Load(4);
            lines[4].setLine(15, 15, 900, 900);
            lines[4].setVisible(true);
            lines.Unload(4);
        }
        const int items = int(scene.items().size());

        pictures.Load(1);
        // A reused item adds nothing to the scene; a new one adds one.
        QCOMPARE(int(scene.items().size()), reused ? items : items + 1);
        QVERIFY(!pictures[1].Visible());
        QCOMPARE(pictures[1].Left(), 300);
        QCOMPARE(pictures[1].Top(), 150);
        QCOMPARE(pictures[1].tag(), PictureTag::stand(0, 9, QStringLiteral("template.ico")));
        QCOMPARE(pictures[1].pictureFile(), icon);
        QCOMPARE(pictures[1].Width(), 13 * 15);
        QCOMPARE(pictures[1].Height(), 11 * 15);
        pictures[1].setVisible(true);
        // The template stands at 300, 150 units, which is pixel 20, 10; adding 6, 5 lands inside
        // the 13 x 11 picture, where only the one shown item may be.
        const QList<QGraphicsItem*> at = scene.items(QPointF(20 + 6, 10 + 5));
        QCOMPARE(at.size(), 1);
        QCOMPARE(at[0]->boundingRect(), QRectF(0, 0, 13, 11));

        lines.Load(1);
        QVERIFY(!lines[1].Visible());
        // The line comes from the QLine given to the LineArray constructor.
        QCOMPARE(lines[1].line(), QLine(30, 45, 600, 45));
        lines[1].setVisible(true);
        // From 30 to 600 units at height 45 is pixels 2 to 40 at height 3, so (20, 3) lies on the
        // line.
        QCOMPARE(scene.items(QPointF(20, 3)).size(), 1);
        QCOMPARE(shownItems(scene), 2);
    }

    // LoadAgain gives back the element last unloaded from its index, place, tag and item, while
    // no load has taken it since; otherwise it loads as Load does.
    void loadAgainGivesBackTheElementUnloadedThere_data()
    {
        QTest::addColumn<int>("unload");    // the index unloaded
        QTest::addColumn<bool>("taken");    // a load took the unloaded element since
        QTest::addColumn<int>("index");     // loaded again
        // again is what both LoadAgain calls must return; newItems is how many scene items they
        // add together.
        QTest::addColumn<bool>("again");
        QTest::addColumn<int>("newItems");
        // Row one gives element 2 back whole; in row two Load(5) took both unloaded items, so each
        // array builds a new one; in row three index 4 never held an element, so it loads from the
        // template using element 3's hidden item.
        QTest::newRow("unloaded there, unused since") << 2 << false << 2 << true << 0;
        QTest::newRow("unloaded there, taken by a load") << 2 << true << 2 << false << 2;
        QTest::newRow("never loaded there") << 3 << false << 4 << false << 0;
    }

    void loadAgainGivesBackTheElementUnloadedThere()
    {
        QFETCH(int, unload);
        QFETCH(bool, taken);
        QFETCH(int, index);
        QFETCH(bool, again);
        QFETCH(int, newItems);
        QGraphicsScene scene;
        PictureArray pictures(scene, QStringLiteral("imglocation"), QSize(195, 165));
        LineArray lines(scene, QStringLiteral("lnnFrameBookStand"), QLine(30, 45, 600, 45));
        const QString icon = writePicture(QStringLiteral("template.ico"), QSize(13, 11), Qt::red);
        const QString other = writePicture(QStringLiteral("other.ico"), QSize(41, 18), Qt::blue);
        pictures[0].setPicture(icon);
        pictures[0].setTag(PictureTag::stand(0, 9, QStringLiteral("template.ico")));
        // Elements 2 and 3 get values unlike the template: left 3000 or 4500, tags stand(1, 2) or
        // stand(1, 3), the other picture and lines ending at x 1800 or 2700.
        for (int i = 2; i <= 3; ++i) {
            pictures.Load(i);
            pictures[i].move(1500 * i, 3000);
            pictures[i].setTag(PictureTag::stand(1, qint16(i), QStringLiteral("S.ico")));
            pictures[i].setPicture(other);
            pictures[i].setVisible(true);
            lines.Load(i);
            lines[i].setLine(15, 15, 900 * i, 900);
            lines[i].setVisible(true);
        }
        pictures.Unload(unload);
        lines.Unload(unload);
        if (taken) {
            pictures.Load(5);
            lines.Load(5);
        }
        const int items = int(scene.items().size());

        QCOMPARE(pictures.LoadAgain(index), again);
        QCOMPARE(lines.LoadAgain(index), again);
        QCOMPARE(int(scene.items().size()), items + newItems);
        PictureElement& picture = pictures[index];
        QVERIFY(!picture.Visible());
        // Given back, element 2 keeps left 1500 * 2 = 3000 and its line to (1800, 900); loaded
        // fresh it takes the template's left of 0.
        QCOMPARE(picture.Left(), again ? 3000 : 0);
        QCOMPARE(picture.tag(), again ? PictureTag::stand(1, 2, QStringLiteral("S.ico"))
                                      : PictureTag::stand(0, 9, QStringLiteral("template.ico")));
        QCOMPARE(picture.pictureFile(), icon);  // the template's picture either way
        QCOMPARE(picture.Width(), 13 * 15);
        QCOMPARE(lines[index].line(), again ? QLine(15, 15, 1800, 900) : QLine(30, 45, 600, 45));

        // Shown again with what it had, it shows that picture where it stood.
        picture.setPicture(other);
        picture.setVisible(true);
        lines[index].setVisible(true);
        QCoreApplication::processEvents();
        QCOMPARE(shownItems(scene), 4);
        // Dividing units by 15 and adding 1 gives a pixel just inside the element's picture, such
        // as (201, 201) for element 2 given back; only visible pixmap items are kept, which leaves
        // the one just shown.
        QList<QGraphicsItem*> at = scene.items(QPointF(picture.Left() / 15 + 1, picture.Top() / 15 + 1));
        at.removeIf([](const QGraphicsItem* item) { return !item->isVisible() || !dynamic_cast<const QGraphicsPixmapItem*>(item); });
        QCOMPARE(at.size(), 1);
        // 41 x 18 is the other picture, so the item shows what setPicture just gave.
        QCOMPARE(at[0]->boundingRect(), QRectF(0, 0, 41, 18));
    }

    // The test has no checks: it passes when destroying the window does not crash while the arrays
    // still hold loaded and unloaded elements.
    void aSceneThatGoesFirstTakesTheItemsAlong()
    {
        QWidget window;  // children die in creation order: the scene before the arrays
        auto* scene = new QGraphicsScene(&window);
        auto* pictures = new PictureArray(*scene, QStringLiteral("imglocation"), QSize(195, 165), &window);
        auto* lines = new LineArray(*scene, QStringLiteral("lnnFrameBookStand"), QLine(), Qt::black, 1, &window);
        pictures->Load(1);
        pictures->Load(2);
        pictures->Unload(2);
        lines->Load(1);
        lines->Load(2);
        lines->Unload(2);
    }

    void positionsAreTwips()
    {
        QGraphicsScene scene;
        PictureArray pictures(scene, QStringLiteral("imglocation"), QSize(195, 165));
        LineArray lines(scene, QStringLiteral("lnnFrameBookStand"));
        pictures.Load(1);
        pictures[1].setLeft(1500);
        pictures[1].setTop(-215);
        lines.Load(1);
        lines[1].setX1(1480);
        lines[1].setX2(2135);
        lines[1].setY1(3290);
        lines[1].setY2(3290);
        QGraphicsItem* item = nullptr;
        // The template's item stays at the origin, so the pixmap item away from it is element 1's.
        for (QGraphicsItem* candidate : scene.items())
            if (dynamic_cast<QGraphicsPixmapItem*>(candidate) && candidate->pos() != QPointF()) item = candidate;
        QVERIFY(item);
        // 1500 units is 100 pixels, and -215 / 15 is about -14.33, which the item holds as the
        // whole pixel -14.
        QCOMPARE(item->pos(), QPointF(100, -14));
        // The line reads back in units just as each end was set.
        QCOMPARE(lines[1].line(), QLine(1480, 3290, 2135, 3290));
    }

    void clickCarriesTheIndex_data()
    {
        QTest::addColumn<bool>("reused");
        QTest::newRow("new items") << false;
        QTest::newRow("items of unloaded elements") << true;
    }

    void clickCarriesTheIndex()
    {
        QFETCH(bool, reused);
        ClickView v;
        PictureArray pictures(v.scene, QStringLiteral("imgBookStand"), QSize(615, 270));
        pictures[0].setPicture(writePicture(QStringLiteral("stand.ico"), QSize(20, 20), Qt::green));
        // Seven loads and unloads leave hidden items for Load(1) and Load(2) to take, so the index
        // a click carries must follow the element now using the item.
        if (reused) {
            for (int i = 1; i <= 7; ++i) pictures.Load(i);
            for (int i = 1; i <= 7; ++i) pictures.Unload(i);
        }
        pictures.Load(1);
        pictures.Load(2);
        // 50 * 15 units places picture 2 at pixel 50, 50, so its 20 x 20 picture covers (55, 55);
        // picture 1 stays at 0, 0 and reaches only to 20.
        pictures[2].setLeft(50 * 15);
        pictures[2].setTop(50 * 15);
        pictures[1].setVisible(true);
        pictures[2].setVisible(true);
        QVERIFY(v.show());
        QSignalSpy clicks(&pictures, &PictureArray::Click);
        v.click(QPointF(55, 55));
        QCOMPARE(clicks.size(), 1);
        // The Click signal's first argument is the element's index.
        QCOMPARE(clicks.at(0).at(0).toInt(), 2);
        pictures[2].setVisible(false);  // hidden pictures take no clicks
        v.click(QPointF(55, 55));
        QCOMPARE(clicks.size(), 1);
        pictures[2].setVisible(true);
        pictures.Unload(2);  // its item shows until the event loop runs, and takes no click
        v.click(QPointF(55, 55));
        QCOMPARE(clicks.size(), 1);
    }

    // As with new items, what loads later draws over what loaded before, whichever its array
    // and whether or not its item is one of an unloaded element.
    void laterLoadsDrawOnTop_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("stand on an older item over a new location") << "location" << "stand";
        QTest::newRow("line on an older item over a new location") << "location" << "line";
        QTest::newRow("new location over a stand on an older item") << "stand" << "location";
    }

    void laterLoadsDrawOnTop()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QGraphicsScene scene;
        PictureArray stands(scene, QStringLiteral("imgBookStand"), QSize(615, 270));
        PictureArray locations(scene, QStringLiteral("imglocation"), QSize(195, 165));
        // At height 75 units, pixel 5, with pen width 5, the line passes through (5, 5) like both
        // pictures.
        LineArray lines(scene, QStringLiteral("lnnFrameBookStand"), QLine(0, 75, 300, 75), Qt::black, 5);
        stands[0].setPicture(writePicture(QStringLiteral("stand.ico"), QSize(20, 20), Qt::green));
        locations[0].setPicture(writePicture(QStringLiteral("location.ico"), QSize(10, 10), Qt::red));
        stands.Load(1);
        lines.Load(1);
        stands.Unload(1);
        lines.Unload(1);
        const auto load = [&](const QString& what) {
            if (what == "stand") {
                stands.Load(1);
                stands[1].setVisible(true);
            } else if (what == "line") {
                lines.Load(1);
                lines[1].setVisible(true);
            } else {
                locations.Load(1);
                locations[1].setVisible(true);
            }
        };
        load(first);
        load(last);

        const QList<QGraphicsItem*> drawn = scene.items(QPointF(5, 5));  // topmost first
        QCOMPARE(drawn.size(), 2);
        const auto name = [](QGraphicsItem* item) {
            if (dynamic_cast<QGraphicsLineItem*>(item)) return QStringLiteral("line");
            // Items are told apart by type, then by width: the stand picture is 20 pixels wide and
            // the location 10.
            return item->boundingRect().width() == 20 ? QStringLiteral("stand") : QStringLiteral("location");
        };
        QCOMPARE(name(drawn[0]), last);
        QCOMPARE(name(drawn[1]), first);
    }

    void cacheDecodesEachFileOnce()
    {
        const QString path = writePicture(QStringLiteral("cached.ico"), QSize(8, 8), Qt::red);
        // decodeCount is shared across tests, so the test compares differences from its starting
        // value.
        const int before = PictureCache::decodeCount();
        PictureCache::load(path);
        PictureCache::load(path);
        QCOMPARE(PictureCache::decodeCount(), before + 1);

        // a changed file is decoded again
        QImage bigger(16, 16, QImage::Format_ARGB32);
        bigger.fill(Qt::blue);
        QVERIFY(bigger.save(path, "ICO"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The modification time is moved a minute ahead so it differs from the first save's even
        // when both saves fall within the file system's time resolution.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(PictureCache::load(path).width(), 16);
        QCOMPARE(PictureCache::decodeCount(), before + 2);
    }

    // A picture larger than the place it is shown in is decoded to fit it, keeping its aspect
    // ratio and what it shows; one that fits is decoded as it is.
    void largePicturesAreDecodedToFit_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("largest");
        QTest::addColumn<QSize>("decoded");
        for (const char* format : {"ICO", "PNG", "BMP", "JPEG"}) {
            auto row = [&](const char* name) -> QTestData& { return QTest::addRow("%s, %s", format, name) << QByteArray(format); };
            row("fits exactly") << QSize(40, 18) << QSize(40, 18) << QSize(40, 18);
            // Pictures inside the limit are never enlarged, and an empty QSize sets no limit.
            row("smaller") << QSize(12, 10) << QSize(40, 10) << QSize(12, 10);
            row("no place given") << QSize(200, 100) << QSize() << QSize(200, 100);
            if (qstrcmp(format, "ICO") == 0) continue;  // an icon holds at most 256 x 256
            // A picture over the limit scales by the smaller of the two ratios, keeping its
            // aspect: 3000 x 3000 into 40 x 18 gives 18 x 18, 3000 x 300 into 40 x 10 gives 40 x
            // 4, and 600 x 3000 into 40 x 10 gives 2 x 10.
            row("square, huge") << QSize(3000, 3000) << QSize(40, 18) << QSize(18, 18);
            row("too wide") << QSize(3000, 300) << QSize(40, 10) << QSize(40, 4);
            row("too tall") << QSize(600, 3000) << QSize(40, 10) << QSize(2, 10);
        }
    }
    void largePicturesAreDecodedToFit()
    {
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        QFETCH(QSize, largest);
        QFETCH(QSize, decoded);
        // Left half red, right half blue.
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        for (int y = 0; y < size.height(); ++y)
            for (int x = size.width() / 2; x < size.width(); ++x) image.setPixelColor(x, y, Qt::blue);
        const QString path = dir.filePath("fit." + format.toLower());
        QVERIFY(image.save(path, format.constData()));
        PictureCache::clear();
        const QImage shown = PictureCache::load(path, largest).toImage();
        QCOMPARE(shown.size(), decoded);
        const auto near = [](QColor a, QColor b) {
            return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
        };
        // The left edge must still read red and the right edge blue, within 40 per channel, so the
        // decoded picture still shows both halves in place.
        QVERIFY(near(shown.pixelColor(0, decoded.height() / 2), Qt::red));
        QVERIFY(near(shown.pixelColor(decoded.width() - 1, decoded.height() / 2), Qt::blue));
        // Unscaled pictures in lossless formats must come back pixel for pixel; JPEG loses detail,
        // so only the colour checks apply to it.
        if (decoded == size && format != "JPEG") QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), image);
    }

    // Inside a scene pass the elements take their pictures at once and the scene items when
    // the pass ends, or when a box shows before: an element given another picture and then its
    // own again leaves its item as it was.
    void aScenePassShowsOnlyTheLastPicture_data()
    {
        QTest::addColumn<QString>("steps");     // pictures given in the pass: r red, b blue
        QTest::addColumn<bool>("box");          // a box shows after the steps, inside the pass
        QTest::addColumn<QString>("shown");     // what the item shows at the pass's end
        QTest::addColumn<bool>("itemChanged");  // whether the item took another picture
        QTest::newRow("another picture") << "b" << false << "b" << true;
        QTest::newRow("another and back") << "br" << false << "r" << false;
        QTest::newRow("the same") << "r" << false << "r" << false;
        QTest::newRow("a box in the pass") << "b" << true << "b" << true;
    }
    void aScenePassShowsOnlyTheLastPicture()
    {
        QFETCH(QString, steps);
        QFETCH(bool, box);
        QFETCH(QString, shown);
        QFETCH(bool, itemChanged);
        QGraphicsScene scene;
        PictureArray pictures(scene, QStringLiteral("imglocation"), QSize(195, 165));
        const QString red = writePicture(QStringLiteral("red.ico"), QSize(13, 11), Qt::red);
        const QString blue = writePicture(QStringLiteral("blue.ico"), QSize(13, 11), Qt::blue);
        pictures.Load(1);
        pictures[1].setPicture(red);
        pictures[1].setVisible(true);
        // The one visible item in the scene is element 1's pixmap item.
        QGraphicsPixmapItem* item = nullptr;
        for (QGraphicsItem* candidate : scene.items())
            if (candidate->isVisible()) item = dynamic_cast<QGraphicsPixmapItem*>(candidate);
        QVERIFY(item);
        // cacheKey changes when the item is given another pixmap, so it shows whether the pass
        // replaced it.
        const qint64 before = item->pixmap().cacheKey();
        const auto colour = [&] { return item->pixmap().toImage().pixelColor(0, 0); };
        QColor inBox;
        // The handler replaces the message box: it records what the item shows when the box
        // appears and answers 1 without waiting; the previous handler is put back after the pass.
        const MsgBoxHandler previous = setMsgBoxHandler([&](const QString&, int, const QString&) {
            inBox = colour();
            return 1;
        });
        {
            // The pass lasts to the end of this block, and its end is where the item takes the
            // element's last picture.
            const ScenePass pass;
            for (const QChar step : steps) pictures[1].setPicture(step == 'r' ? red : blue);
            QCOMPARE(pictures[1].pictureFile(), steps.endsWith('r') ? red : blue);  // the element at once
            if (box) MsgBox(QStringLiteral("Komunikat"));
            else QCOMPARE(colour(), QColor(Qt::red));  // the item still as it was
        }
        setMsgBoxHandler(previous);
        if (box) QCOMPARE(inBox, QColor(Qt::blue));
        QCOMPARE(colour(), shown == "r" ? QColor(Qt::red) : QColor(Qt::blue));
        // In the there-and-back row the item keeps its first pixmap, so its cacheKey is unchanged.
        QCOMPARE(item->pixmap().cacheKey() != before, itemChanged);
    }

    // A ".ico" file is read as an icon; one holding another format is still read, by its content.
    void anIconFileHoldingAnotherFormatShows_data()
    {
        QTest::addColumn<QByteArray>("format");
        for (const char* format : {"ICO", "PNG", "BMP", "JPEG"}) QTest::newRow(format) << QByteArray(format);
    }
    void anIconFileHoldingAnotherFormatShows()
    {
        QFETCH(QByteArray, format);
        QImage image(QSize(12, 10), QImage::Format_RGB32);
        image.fill(Qt::red);
        // The name ends in .ico whatever the content, as in named.png.ico, so reading must go by
        // the bytes rather than the suffix.
        const QString path = dir.filePath("named." + format.toLower() + ".ico");
        QVERIFY(image.save(path, format.constData()));
        PictureCache::clear();
        const QImage shown = PictureCache::load(path, QSize()).toImage();
        QCOMPARE(shown.size(), image.size());
        // A red centre with little blue shows the content was decoded, not only its size.
        QVERIFY(qAbs(shown.pixelColor(5, 5).red() - 255) < 40 && shown.pixelColor(5, 5).blue() < 40);
    }

    // An array gives its elements the place they are shown in: a huge file takes no more.
    void anArraysPicturesFitItsLargestPicture()
    {
        QGraphicsScene scene;
        PictureArray stands(scene, "imgBookStand", QSize(615, 270));
        // 615 x 270 units is 41 x 18 pixels, the limit for every picture of this array.
        stands.setLargestPicture(QSize(615, 270));
        stands.Load(1);
        stands.Load(2);
        QImage huge(3000, 3000, QImage::Format_RGB32);
        huge.fill(Qt::darkCyan);
        QVERIFY(huge.save(dir.filePath("huge.png")));
        stands[1].setPicture(dir.filePath("huge.png"));
        // 3000 x 3000 scales to 18 x 18 pixels, set by the height, which is 270 x 270 units.
        QCOMPARE(QSize(stands[1].Width(), stands[1].Height()), QSize(270, 270));
        stands[2].setPicture(writePicture("small.ico", QSize(20, 10), Qt::red));
        // 20 x 10 fits inside 41 x 18 and keeps its size, 300 x 150 units.
        QCOMPARE(QSize(stands[2].Width(), stands[2].Height()), QSize(300, 150));
    }

    // What is kept stays within its budget, the pictures used least recently going first; a
    // picture dropped is decoded again when it is asked for.
    void theCacheKeepsToItsBudget()
    {
        PictureCache::clear();
        QImage big(2000, 2000, QImage::Format_RGB32);  // 16 MB decoded
        big.fill(Qt::gray);
        QStringList paths;
        for (int i = 0; i < 4; ++i) {
            paths << dir.filePath(QStringLiteral("big%1.png").arg(i));
            QVERIFY(big.save(paths.last()));
        }
        for (const QString& path : paths) PictureCache::load(path);
        // Four pictures of 16,000,000 bytes each are loaded; the kept total must stay within
        // BudgetBytes yet hold something.
        QVERIFY(PictureCache::keptBytes() <= PictureCache::BudgetBytes);
        QVERIFY(PictureCache::keptBytes() > 0);
        const int decodes = PictureCache::decodeCount();
        PictureCache::load(paths.last());
        QCOMPARE(PictureCache::decodeCount(), decodes);  // the last one used is kept
        // The first picture was used longest ago and was dropped, so asking for it decodes again.
        PictureCache::load(paths.first());
        QCOMPARE(PictureCache::decodeCount(), decodes + 1);
        QVERIFY(PictureCache::keptBytes() <= PictureCache::BudgetBytes);
    }

    void badPicturesFailAndChangeNothing_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("number");
        QTest::newRow("missing") << "missing.ico" << 53;
        QTest::newRow("not a picture") << "text.ico" << 481;
    }

    void badPicturesFailAndChangeNothing()
    {
        QFETCH(QString, file);
        QFETCH(int, number);
        // text.ico is written in every row; the missing row does not use it.
        QFile text(dir.filePath(QStringLiteral("text.ico")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no picture here");
        text.close();
        QGraphicsScene scene;
        PictureArray pictures(scene, QStringLiteral("imglocation"), QSize(195, 165));
        pictures.Load(1);
        const QString good = writePicture(QStringLiteral("good.ico"), QSize(13, 11), Qt::red);
        pictures[1].setPicture(good);
        // The failing setPicture throws the row's number and leaves the element with its earlier
        // file and picture.
        QCOMPARE(failureNumber([&] { pictures[1].setPicture(dir.filePath(file)); }), number);
        QCOMPARE(pictures[1].pictureFile(), good);
        QVERIFY(pictures[1].hasPicture());
    }
};

// QTEST_MAIN builds the application object that scenes, views and event loop calls need, then runs
// each private slot, every _data slot feeding its test's rows.
QTEST_MAIN(TestPictureArray)
#include "tst_picturearray.moc"
