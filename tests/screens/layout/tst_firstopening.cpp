// The four warehouse screens opened for the first time in a run: their windows and the map's
// icons are shown without Qt's image reader trying image formats, which loads every
// image-format plugin there is.

#include "app/mdiZelvarina.h"
#include "services/RunValues.h"
#include "support/MsgBoxRecorder.h"
#include "support/ShiftFixture.h"
#include "widgets/ProgramLook.h"

#include <QFile>
#include <QGroupBox>
#include <QStyle>
#include <QStyleFactory>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

// A 1 x 1 icon file written byte by byte (Qt's image writer would load plugins itself): the
// icon directory, its one entry, and a 32-bit bitmap of double height with its mask.
QByteArray iconFile()
{
    QByteArray bytes;
    const auto put = [&](quint32 value, int size) {
        for (int i = 0; i < size; ++i) bytes.append(char((value >> (8 * i)) & 0xff));
    };
    put(0, 2), put(1, 2), put(1, 2);                                  // ICONDIR: an icon, one image
    put(1, 1), put(1, 1), put(0, 1), put(0, 1), put(1, 2), put(32, 2);  // 1 x 1, 32 bits
    put(40 + 4 + 4, 4), put(22, 4);                                   // its size and place
    put(40, 4), put(1, 4), put(2, 4), put(1, 2), put(32, 2);          // BITMAPINFOHEADER
    put(0, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4), put(0, 4);
    put(0xff208040, 4);                                               // the pixel, opaque
    put(0, 4);                                                        // the mask's row
    return bytes;
}

// The image-format plugins the process has loaded.
QSet<QString> imageFormatPlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return {};
    QSet<QString> loaded;
    static const QRegularExpression plugin(QStringLiteral("imageformats/(lib[^/\\s]+\\.so)"));
    for (auto match = plugin.globalMatch(QString::fromLocal8Bit(maps.readAll())); match.hasNext();)
        loaded.insert(match.next().captured(1));
    return loaded;
}

}

class tst_FirstOpening : public QObject {
    Q_OBJECT

private slots:
    void noImageFormatIsTried()
    {
        QTemporaryDir icons;
        for (const QString& name : shiftfixture::iconNames()) {
            QFile file(icons.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(iconFile()) > 0);
        }
        ProgramLook::apply();
        runValues().PathBitmapMagSur = icons.path();
        runValues().UserSign = 12;
        TestDatabase db;
        shiftfixture::seed(db.database());
        MsgBoxRecorder boxes;
        mdiZelvarina window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (const char* item : {"mnuMagWatch", "mnuMagCreate", "mnuMagWatchShiftLoc", "mnuMagSurBarCodeLoc"}) {
            window.findChild<QAction*>(item)->trigger();
            QCoreApplication::processEvents();
            window.grab();  // every title bar and button painted
        }
        QCOMPARE(window.mdiArea()->subWindowList().size(), 4);
        QCOMPARE(boxes.count(), 0);
        // The map's icons are read as the icons they are, and nothing else needs a format found.
        QCOMPARE(imageFormatPlugins(), QSet<QString>{QStringLiteral("libqico.so")});
    }

    // (After the test above: Fusion's own pictures, read here, load the plugins.)
    void thePicturesAreFusions_data()
    {
        QTest::addColumn<int>("icon");
        QTest::newRow("title-bar menu") << int(QStyle::SP_TitleBarMenuButton);
        QTest::newRow("title-bar maximise") << int(QStyle::SP_TitleBarMaxButton);
        QTest::newRow("contents view") << int(QStyle::SP_FileDialogContentsView);
        QTest::newRow("title-bar close, drawn by Fusion") << int(QStyle::SP_TitleBarCloseButton);
    }
    void thePicturesAreFusions()
    {
        QFETCH(int, icon);
        ProgramLook::apply();
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        const auto sp = QStyle::StandardPixmap(icon);
        for (const int size : {13, 16, 20, 32, 48, 64, 128})
            QCOMPARE(QApplication::style()->standardIcon(sp).pixmap(size).toImage(),
                     fusion->standardIcon(sp).pixmap(size).toImage());
    }

    void theGroupBoxFrameIsFusions_data()
    {
        QTest::addColumn<QString>("title");
        QTest::newRow("with a title") << "Wyszukiwanie surowca";
        QTest::newRow("without") << "";
    }
    void theGroupBoxFrameIsFusions()
    {
        QFETCH(QString, title);
        ProgramLook::apply();
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QGroupBox ours(title), theirs(title);
        theirs.setStyle(fusion.get());
        for (QGroupBox* box : {&ours, &theirs}) box->resize(240, 90);
        QCOMPARE(ours.grab().toImage(), theirs.grab().toImage());
    }
};

QTEST_MAIN(tst_FirstOpening)
#include "tst_firstopening.moc"
