#pragma once

#include <QGroupBox>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QTimer;
class QToolBar;

// The warehouse view's automatic refresh: the settings frame "Konfiguracja odświeżania
// magazynu", the one-second timer and the countdown. Its counter and interval belong to the
// view's window object, so they survive a close of the view.
class frmAutoRebulidCOnfig : public QGroupBox {
    Q_OBJECT
public:
    // autoButton: the main toolbar's "Auto odświeżanie " button; statusRefresh: the countdown
    // toolbar with its one button "key_Time"; rebuild: the view's map rebuild.
    frmAutoRebulidCOnfig(QAction* autoButton, QToolBar* statusRefresh, std::function<void()> rebuild,
                         QWidget* parent = nullptr);

    QLabel* lblTime;
    QComboBox* cmbTime;
    QLabel* lblTimeJed;
    QCheckBox* chkAutoRebulidOn;
    QToolBar* tlbSaveAutoRebulidParam;
    QTimer* Timer1;

    void FillComboTime();
    void AutoRebulidConfig();
    void tlbSaveAutoRebulidParam_ButtonClick(QAction* button);
    void Timer1_Timer();

    // The view's load: refresh off, the settings as designed (the counter and interval stay).
    void resetForLoad();
    // The view closes: the timer stops with it, the button's caption reads as at load and the
    // countdown hides.
    void stop();

    // Runs the rebuild unless one is running already (a box shown during a rebuild lets timer
    // ticks through); true when it ran.
    bool rebuildOnce();
    bool rebuilding() const { return busy; }

    qint32 RefreshTicks = 0;
    double RefreshSeconds = 0;

private:
    QAction* autoButton;
    QToolBar* statusRefresh;
    std::function<void()> rebuild;
    bool busy = false;
};
