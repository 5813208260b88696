/*
 * Exercises the automatic-rebuild panel on its own. A bare window carries the auto button on the
 * main toolbar and a countdown toolbar, and the panel gets a callback that counts rebuilds. Each
 * test configures the panel through its Save or Cancel button, then calls Timer1_Timer directly
 * rather than waiting for the timer, so tick counts are exact. The checks cover the minute
 * choices, minutes turned into seconds under the C and the Polish locale, the tick that rebuilds,
 * the counter kept across saves, the guard against a nested rebuild, and stopping.
 */
#include "screens/view/frmAutoRebulidCOnfig.h"
#include "support/MsgBoxRecorder.h"
#include "widgets/KeyedToolBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <QToolBar>
#include <QtTest>
#include <clocale>

namespace {

// The view's side: the main toolbar's button 4, the countdown toolbar and a counted rebuild.
struct ViewParts {
    QWidget window;
    QToolBar tlbCmd{&window};
    // The text ends in a space. The tests expect that form after loading and after stop, and the
    // -ON or -OFF form after a save.
    QAction* autoButton = tlbCmd.addAction("Auto odświeżanie ");
    QToolBar tlbStatusRefresh{&window};
    QAction* countdown = tlbStatusRefresh.addAction(QString());
    int rebuilds = 0;
    std::function<void()> duringRebuild;
    frmAutoRebulidCOnfig* panel;

    ViewParts()
    {
        // tickSequence reads the seconds left from this action's text.
        countdown->setObjectName("key_Time");
        // Besides counting, the callback runs duringRebuild inside the rebuild, so a test can tick
        // or throw while a rebuild is under way.
        panel = new frmAutoRebulidCOnfig(autoButton, &tlbStatusRefresh, [this] {
            ++rebuilds;
            if (duringRebuild) duringRebuild();
        }, &window);
        window.show();
        // These are the same two calls a load makes. They leave the panel hidden with "0" chosen
        // and the timer stopped, as loadStartsSwitchedOff checks.
        panel->FillComboTime();
        panel->resetForLoad();
    }

    // Mirrors a user: it opens the panel, picks the minutes as the combo writes them (comma
    // decimal), sets the tick box and presses Save.
    void save(const QString& minutes, bool on)
    {
        panel->AutoRebulidConfig();
        panel->cmbTime->setCurrentText(minutes);
        panel->chkAutoRebulidOn->setChecked(on);
        findButton(panel->tlbSaveAutoRebulidParam, "key_Save")->trigger();
    }
};

}

class tst_AutoRebuild : public QObject {
    Q_OBJECT

private slots:
    void loadStartsSwitchedOff()
    {
        ViewParts view;
        QCOMPARE(view.panel->cmbTime->count(), 7);
        QCOMPARE(view.panel->cmbTime->itemText(1), QString("0,5"));
        QCOMPARE(view.panel->cmbTime->currentText(), QString("0"));
        QVERIFY(!view.panel->Timer1->isActive());
        // The timer ticks once a second, so RefreshSeconds and RefreshTicks below count the same
        // unit.
        QCOMPARE(view.panel->Timer1->interval(), 1000);
        QVERIFY(!view.panel->isVisible());
        QVERIFY(!view.tlbStatusRefresh.isVisible());
        QCOMPARE(view.autoButton->text(), QString("Auto odświeżanie "));
    }

    // seconds is minutes times 60, stored even when nothing runs. running needs both the tick and
    // more than zero minutes: "0" ticked stores 0 and stays off, and "2" unticked stores 120 and
    // stays off.
    void save_data()
    {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("running");
        QTest::newRow("half a minute") << "0,5" << true << QByteArray("C") << 30.0 << true;
        QTest::newRow("half a minute, Polish locale") << "0,5" << true << QByteArray("pl_PL.UTF-8") << 30.0 << true;
        QTest::newRow("five minutes") << "5" << true << QByteArray("C") << 300.0 << true;
        QTest::newRow("zero minutes") << "0" << true << QByteArray("C") << 0.0 << false;
        QTest::newRow("not ticked") << "2" << false << QByteArray("C") << 120.0 << false;
    }
    void save()
    {
        QFETCH(QString, minutes);
        QFETCH(bool, ticked);
        QFETCH(QByteArray, locale);
        QFETCH(double, seconds);
        QFETCH(bool, running);
        // Both the C library locale and Qt's default locale are switched for the row. They are put
        // back before any QCOMPARE, so a failing check cannot leave them changed for later tests.
        const QByteArray previous = std::setlocale(LC_ALL, nullptr);
        std::setlocale(LC_ALL, locale.constData());
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        ViewParts view;
        view.save(minutes, ticked);
        std::setlocale(LC_ALL, previous.constData());
        QLocale::setDefault(QLocale::c());
        QCOMPARE(view.panel->RefreshSeconds, seconds);
        QCOMPARE(view.panel->Timer1->isActive(), running);
        QCOMPARE(view.tlbStatusRefresh.isVisible(), running);
        QCOMPARE(view.autoButton->text(), running ? QString("Auto odświeżanie-ON") : QString("Auto odświeżanie-OFF"));
        QVERIFY(!view.panel->isVisible());
    }

    void tickSequence()
    {
        ViewParts view;
        view.save("0,5", true);
        QStringList shown;
        // With 30 seconds, after tick n the countdown reads 31 − n: 30 after the first tick, 1
        // after the 30th and 0 after the 31st. The 31st is the one tick that rebuilds.
        for (int tick = 1; tick <= 31; ++tick) {
            view.panel->Timer1_Timer();
            shown << view.countdown->text();
            QCOMPARE(view.rebuilds, tick == 31 ? 1 : 0);
        }
        QCOMPARE(shown.first(), QString("30"));
        QCOMPARE(shown.at(29), QString("1"));
        QCOMPARE(shown.last(), QString("0"));
        // The rebuild sets the counter back to zero, so the next 31 ticks bring the second
        // rebuild.
        QCOMPARE(view.panel->RefreshTicks, 0);
        for (int tick = 1; tick <= 31; ++tick) view.panel->Timer1_Timer();
        QCOMPARE(view.rebuilds, 2);  // every interval + 1 ticks
    }

    void counterSurvivesASave()
    {
        ViewParts view;
        view.save("1", true);
        for (int tick = 0; tick < 45; ++tick) view.panel->Timer1_Timer();
        view.save("1", false);
        view.save("1", true);
        QCOMPARE(view.panel->RefreshTicks, 45);
        // The save kept the 45 ticks. A 60-second interval rebuilds on tick 61, so 16 more ticks
        // are needed. The limit of 100 ends the loop if no rebuild comes.
        int ticks = 0;
        while (view.rebuilds == 0 && ticks < 100) {
            view.panel->Timer1_Timer();
            ++ticks;
        }
        QCOMPARE(ticks, 16);
    }

    void lowerIntervalRebuildsAtTheNextTick()
    {
        ViewParts view;
        view.save("2", true);
        for (int tick = 0; tick < 50; ++tick) view.panel->Timer1_Timer();
        // After 50 ticks the counter is already past the new 30 seconds, so the first tick after
        // this save rebuilds.
        view.save("0,5", true);
        view.panel->Timer1_Timer();
        QCOMPARE(view.rebuilds, 1);
    }

    void cancelChangesNothing()
    {
        ViewParts view;
        view.save("1", true);
        view.panel->AutoRebulidConfig();
        view.panel->cmbTime->setCurrentText("5");
        view.panel->chkAutoRebulidOn->setChecked(false);
        // Cancel hides the panel and keeps the saved one minute and the running timer, although
        // the combo and the box were changed.
        findButton(view.panel->tlbSaveAutoRebulidParam, "key_Cancel")->trigger();
        QVERIFY(!view.panel->isVisible());
        QCOMPARE(view.panel->RefreshSeconds, 60.0);
        QVERIFY(view.panel->Timer1->isActive());
    }

    // A box shown during a rebuild runs an event loop: ticks then must not start another one.
    void noRebuildWhileOneRuns()
    {
        ViewParts view;
        view.save("0,5", true);
        // 30 ticks at 30 seconds means the next tick is the rebuilding one.
        view.panel->RefreshTicks = 30;
        int ticksDuringRebuild = 0;
        // Runs 40 ticks inside the rebuild, more than a whole interval. None may start a second
        // rebuild, and rebuildOnce refuses while the first one runs.
        view.duringRebuild = [&] {
            for (int i = 0; i < 40; ++i) {
                view.panel->Timer1_Timer();
                ++ticksDuringRebuild;
            }
            QVERIFY(!view.panel->rebuildOnce());
        };
        view.panel->Timer1_Timer();
        QCOMPARE(ticksDuringRebuild, 40);
        QCOMPARE(view.rebuilds, 1);
        QCOMPARE(view.panel->RefreshTicks, 0);
        QVERIFY(!view.panel->rebuilding());
    }

    void rebuildFailureLeavesTheGuardOpen()
    {
        MsgBoxRecorder boxes;
        ViewParts view;
        view.save("0,5", true);
        view.panel->RefreshTicks = 30;
        // The exception is caught and shown in one box. rebuilding() must be false afterwards, so
        // later ticks can rebuild again.
        view.duringRebuild = [] { throw std::runtime_error("broken"); };
        view.panel->Timer1_Timer();
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, QString("frmMagWatch - Timer1_Timer"));
        QVERIFY(!view.panel->rebuilding());
    }

    void stopEndsTheTimer()
    {
        ViewParts view;
        view.save("1", true);
        view.panel->Timer1_Timer();
        // stop turns the timer off, hides the countdown toolbar and restores the loaded button
        // text. It keeps the 1 counted tick and the 60 seconds.
        view.panel->stop();
        QVERIFY(!view.panel->Timer1->isActive());
        QCOMPARE(view.autoButton->text(), QString("Auto odświeżanie "));
        QVERIFY(view.tlbStatusRefresh.isHidden());
        QCOMPARE(view.panel->RefreshTicks, 1);
        QCOMPARE(view.panel->RefreshSeconds, 60.0);
    }
};

QTEST_MAIN(tst_AutoRebuild)
#include "tst_autorebuild.moc"
