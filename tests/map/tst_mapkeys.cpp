/*
 * Checks the map screen's keyboard handling. Form_KeyDown unloads the screen only on Alt+W, and a
 * failure while unloading shows an error box; in both tests the busy pointer set by SetMouseIcon
 * returns to default. ScreenKeyPreview is checked on real windows: it reports each key of its own
 * window, with code and shift mask, while the focused control still receives the keys.
 */
#include "support/MapFixture.h"

#include "map/ScreenKeyPreview.h"
#include "support/MsgBoxRecorder.h"
#include "widgets/BusyPointer.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

class TestMapKeys : public QObject {
    Q_OBJECT

private slots:
    // The shift masks follow the row names: 4 for Alt, with 1 added for Shift and 2 for Ctrl. Key
    // code 87 is W and 65 is A.
    void onlyAltWUnloads_data()
    {
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("unloads");
        QTest::newRow("Alt+W") << 87 << 4 << 1;
        QTest::newRow("Shift+Alt+W") << 87 << 5 << 0;
        QTest::newRow("Ctrl+Alt+W") << 87 << 6 << 0;
        QTest::newRow("W") << 87 << 0 << 0;
        QTest::newRow("Alt+A") << 65 << 4 << 0;
    }

    void onlyAltWUnloads()
    {
        QFETCH(int, keyCode);
        QFETCH(int, shift);
        QFETCH(int, unloads);
        MapFixture f;
        // A busy pointer is set first; the handler must put it back whatever the key.
        SetMouseIcon(true);
        f.map.Form_KeyDown(keyCode, shift);
        QCOMPARE(f.unloads, unloads);
        QCOMPARE(currentPointerKind(), PointerKind::Default);
    }

    void aFailingKeyShowsItsBoxAndStillRestoresThePointer()
    {
        MsgBoxRecorder boxes;
        MapFixture f;
        // The unload throws a Failure with number 5. The box text must be that number, CRLF, then
        // the description.
        f.host.unloadScreen = [] { throw Failure(5, QStringLiteral("Invalid procedure call or argument"), "src"); };
        SetMouseIcon(true);
        f.map.Form_KeyDown(87, 4);
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QStringLiteral("frmMagWatch - Form_KeyDown"));
        QCOMPARE(boxes.last().style, 16);
        QCOMPARE(boxes.last().text, QStringLiteral("5\r\nInvalid procedure call or argument"));
        QCOMPARE(currentPointerKind(), PointerKind::Default);
    }

    void theScreenSeesKeysBeforeItsControls()
    {
        QWidget screen;
        auto* text = new QLineEdit(&screen);
        auto* layout = new QVBoxLayout(&screen);
        layout->addWidget(text);
        QList<std::pair<int, int>> seen;
        // The preview is parented to the screen and reports through the lambda, which records each
        // key code with its shift mask.
        new ScreenKeyPreview(&screen, [&](int keyCode, int shift) { seen.append({keyCode, shift}); });
        screen.show();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        text->setFocus();
        QTest::keyClick(text, Qt::Key_W, Qt::AltModifier);
        QTest::keyClick(text, Qt::Key_A);
        QTest::keyClick(text, Qt::Key_W, Qt::ShiftModifier | Qt::AltModifier);
        // the modifier keys come on their own too, as the Alt (18) and Shift (16) keys
        QCOMPARE(seen, (QList<std::pair<int, int>>{{18, 4}, {87, 4}, {65, 0}, {16, 1}, {18, 5}, {87, 5}}));
        QVERIFY(text->text().contains(QLatin1Char('a')));  // the control still gets its keys

        QWidget elsewhere;  // keys of another window are not the screen's
        auto* other = new QLineEdit(&elsewhere);
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        other->setFocus();
        QTest::keyClick(other, Qt::Key_B);
        QCOMPARE(seen.size(), 6);
    }
};

QTEST_MAIN(TestMapKeys)
#include "tst_mapkeys.moc"
