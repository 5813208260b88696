#include "platform/Failure.h"
#include "platform/LineArray.h"
#include "platform/PictureArray.h"
#include "platform/PictureCache.h"

#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

class TestPictureArray : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;

    QString writePicture(const QString& name, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        if (!image.save(path, "ICO")) qFatal("cannot write %s", qPrintable(path));
        return path;
    }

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
    void loadCopiesTheHiddenTemplate()
    {
        QGraphicsScene scene;
        PictureArray pictures(scene, QStringLiteral("imglocation"), QSize(195, 165));
        const QString icon = writePicture(QStringLiteral("x.ico"), QSize(13, 11), Qt::red);
        pictures[0].setPicture(icon);
        pictures[0].setTag(QStringLiteral("template"));

        pictures.Load(1);
        QCOMPARE(pictures.Count(), 2);
        QVERIFY(!pictures[1].Visible());
        QCOMPARE(pictures[1].pictureFile(), icon);
        QCOMPARE(pictures[1].Tag(), QStringLiteral("template"));
        QCOMPARE(pictures[1].Width(), 13 * 15);
        QCOMPARE(pictures[1].Height(), 11 * 15);
    }

    void sizeFollowsThePicture()
    {
        QGraphicsScene scene;
        PictureArray pictures(scene, QStringLiteral("imgBookStand"), QSize(615, 270));
        pictures.Load(1);
        QCOMPARE(pictures[1].Width(), 615);  // no picture yet: the template's size
        pictures[1].setPicture(writePicture(QStringLiteral("wide.ico"), QSize(41, 18), Qt::blue));
        QCOMPARE(pictures[1].Width(), 41 * 15);
        QCOMPARE(pictures[1].Height(), 18 * 15);
    }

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
        const QStringList parts = action.split(' ');
        const int index = parts[1].toInt();
        if (parts[0] == "load") {
            QCOMPARE(failureNumber([&] { pictures.Load(index); }), number);
            QCOMPARE(failureNumber([&] { lines.Load(index); }), number);
        } else if (parts[0] == "unload") {
            QCOMPARE(failureNumber([&] { pictures.Unload(index); }), number);
            QCOMPARE(failureNumber([&] { lines.Unload(index); }), number);
        } else {
            QCOMPARE(failureNumber([&] { pictures[index].Tag(); }), number);
            QCOMPARE(failureNumber([&] { lines[index].X1(); }), number);
        }
        QCOMPARE(pictures.Count(), 2);
        QCOMPARE(lines.Count(), 2);
    }

    void unloadRemovesTheSceneItems()
    {
        QGraphicsScene scene;
        PictureArray pictures(scene, QStringLiteral("imglocation"), QSize(195, 165));
        LineArray lines(scene, QStringLiteral("lnnFrameBookStand"));
        const int templates = int(scene.items().size());
        for (int i = 1; i <= 3; ++i) {
            pictures.Load(i);
            lines.Load(i);
        }
        QCOMPARE(int(scene.items().size()), templates + 6);
        for (int i = 1; i <= 3; ++i) {
            pictures.Unload(i);
            lines.Unload(i);
        }
        QCOMPARE(int(scene.items().size()), templates);
        pictures.Load(1);  // an unloaded index can be loaded again
        QCOMPARE(pictures.Count(), 2);
    }

    void aSceneThatGoesFirstTakesTheItemsAlong()
    {
        QWidget window;  // children die in creation order: the scene before the arrays
        auto* scene = new QGraphicsScene(&window);
        auto* pictures = new PictureArray(*scene, QStringLiteral("imglocation"), QSize(195, 165), &window);
        auto* lines = new LineArray(*scene, QStringLiteral("lnnFrameBookStand"), QLine(), Qt::black, 1, &window);
        pictures->Load(1);
        lines->Load(1);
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
        for (QGraphicsItem* candidate : scene.items())
            if (dynamic_cast<QGraphicsPixmapItem*>(candidate) && candidate->pos() != QPointF()) item = candidate;
        QVERIFY(item);
        QCOMPARE(item->pos(), QPointF(100, -14));
        QCOMPARE(lines[1].line(), QLine(1480, 3290, 2135, 3290));
    }

    void clickCarriesTheIndex()
    {
        QGraphicsScene scene(0, 0, 200, 200);
        QGraphicsView view(&scene);
        view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.resize(240, 240);
        PictureArray pictures(scene, QStringLiteral("imgBookStand"), QSize(615, 270));
        pictures[0].setPicture(writePicture(QStringLiteral("stand.ico"), QSize(20, 20), Qt::green));
        pictures.Load(1);
        pictures.Load(2);
        pictures[2].setLeft(50 * 15);
        pictures[2].setTop(50 * 15);
        pictures[1].setVisible(true);
        pictures[2].setVisible(true);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy clicks(&pictures, &PictureArray::Click);
        const QPoint inside = view.mapFromScene(QPointF(55, 55));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, inside);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 2);
        pictures[2].setVisible(false);  // hidden pictures take no clicks
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, inside);
        QCOMPARE(clicks.size(), 1);
    }

    void cacheDecodesEachFileOnce()
    {
        const QString path = writePicture(QStringLiteral("cached.ico"), QSize(8, 8), Qt::red);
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
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(PictureCache::load(path).width(), 16);
        QCOMPARE(PictureCache::decodeCount(), before + 2);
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
        QFile text(dir.filePath(QStringLiteral("text.ico")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("no picture here");
        text.close();
        QGraphicsScene scene;
        PictureArray pictures(scene, QStringLiteral("imglocation"), QSize(195, 165));
        pictures.Load(1);
        const QString good = writePicture(QStringLiteral("good.ico"), QSize(13, 11), Qt::red);
        pictures[1].setPicture(good);
        QCOMPARE(failureNumber([&] { pictures[1].setPicture(dir.filePath(file)); }), number);
        QCOMPARE(pictures[1].pictureFile(), good);
        QVERIFY(pictures[1].hasPicture());
    }
};

QTEST_MAIN(TestPictureArray)
#include "tst_picturearray.moc"
