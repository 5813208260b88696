// The warehouse screens as child windows of the main window: the active one fills the main
// window's area, one behind it keeps its design size, whatever was opened and closed before.

#include "app/mdiZelvarina.h"
#include "support/MapFixture.h"
#include "screens/designer/frmMagCreate.h"
#include "services/RunValues.h"
#include "support/ShiftFixture.h"
#include "support/MsgBoxRecorder.h"
#include "widgets/ProgramLook.h"
#include "widgets/Twips.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

class tst_ChildWindows : public QObject {
    Q_OBJECT

    QTemporaryDir icons;

    static QAction* menu(QWidget& window, const char* name) { return window.findChild<QAction*>(name); }

    static QMdiSubWindow* frameOf(mdiZelvarina& window, const QString& screen)
    {
        for (QMdiSubWindow* frame : window.mdiArea()->subWindowList())
            if (frame->widget() && frame->widget()->objectName() == screen) return frame;
        return nullptr;
    }

    // Shown at a size a user can work in: maximised over the whole area (always so when it is
    // the active one), or behind it at its design size.
    static QString sizeFault(mdiZelvarina& window, const QString& screen)
    {
        QCoreApplication::processEvents();
        QMdiSubWindow* frame = frameOf(window, screen);
        if (!frame || !frame->isVisible()) return screen + " is not shown";
        const QSize area = window.mdiArea()->viewport()->size();
        const QSize inside = frame->widget()->size();
        const QSize design = frame->widget()->sizeHint();
        const bool active = frame == window.mdiArea()->activeSubWindow();
        if (frame->isMaximized() ? frame->size() == area : inside == design && !active) return {};
        return QStringLiteral("%1 %2: %3x%4 (area %5x%6, design %7x%8)")
            .arg(screen, frame->isMaximized() ? "maximised" : "normal")
            .arg(inside.width()).arg(inside.height()).arg(area.width()).arg(area.height())
            .arg(design.width()).arg(design.height());
    }

private slots:
    void initTestCase()
    {
        ProgramLook::apply();
        writeIcons(icons.path(), shiftfixture::iconNames());
        runValues().PathBitmapMagSur = icons.path();
        runValues().UserSign = 12;
    }

    void openedAndReopened_data()
    {
        // Menu entries in the order they are used; "-" closes the child window opened last.
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("view over the designer, closed") << QStringList{"mnuMagCreate", "mnuMagWatch", "-"};
        QTest::newRow("designer after the view") << QStringList{"mnuMagWatch", "-", "mnuMagCreate"};
        QTest::newRow("designer closed and opened again")
            << QStringList{"mnuMagCreate", "-", "mnuMagWatch", "-", "mnuMagCreate"};
        QTest::newRow("all four, closed from the top")
            << QStringList{"mnuMagCreate", "mnuMagWatchShiftLoc", "mnuMagSurBarCodeLoc", "mnuMagWatch", "-", "-", "-"};
    }

    void openedAndReopened()
    {
        QFETCH(QStringList, steps);
        TestDatabase db;
        shiftfixture::seed(db.database());
        MsgBoxRecorder boxes;
        mdiZelvarina window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QList<QMdiSubWindow*> opened;
        for (const QString& step : steps) {
            if (step == "-") {
                QVERIFY(!opened.isEmpty());
                QVERIFY(opened.takeLast()->close());
            } else {
                menu(window, qPrintable(step))->trigger();
                opened << window.mdiArea()->activeSubWindow();
            }
            QCoreApplication::processEvents();
            QMdiSubWindow* top = nullptr;
            for (QMdiSubWindow* frame : window.mdiArea()->subWindowList(QMdiArea::StackingOrder))
                if (frame->isVisible()) {
                    const QString fault = sizeFault(window, frame->widget()->objectName());
                    QVERIFY2(fault.isEmpty(), qPrintable(step + ": " + fault));
                    top = frame;
                }
            // The one on top is the one a user works in.
            if (top) {
                QVERIFY2(top->isMaximized(), qPrintable(step + ": " + top->widget()->objectName() + " not maximised"));
                QCOMPARE(window.mdiArea()->activeSubWindow(), top);
            }
        }
        // Restored, the designer takes its design size.
        if (QMdiSubWindow* designer = frameOf(window, "frmMagCreate"); designer && designer->isVisible()) {
            designer->showNormal();
            QCOMPARE(designer->widget()->size(),
                     twipsToPixels(QSize(frmMagCreate::DesignWidth, frmMagCreate::DesignHeight)));
        }
        QCOMPARE(boxes.count(), 0);
    }
};

QTEST_MAIN(tst_ChildWindows)
#include "tst_childwindows.moc"
