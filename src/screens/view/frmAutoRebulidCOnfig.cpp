#include "screens/view/frmAutoRebulidCOnfig.h"

#include "platform/Conversions.h"
#include "widgets/ErrorBoxes.h"
#include "widgets/KeyedToolBar.h"
#include "widgets/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTimer>
#include <QToolBar>

namespace {

const QString WindowName = QStringLiteral("frmMagWatch");

}

frmAutoRebulidCOnfig::frmAutoRebulidCOnfig(QAction* autoButton, QToolBar* statusRefresh,
                                           std::function<void()> rebuild, QWidget* parent)
    : QGroupBox(QStringLiteral("Konfiguracja odświeżania magazynu"), parent),
      autoButton(autoButton), statusRefresh(statusRefresh), rebuild(std::move(rebuild))
{
    setObjectName(QStringLiteral("frmAutoRebulidCOnfig"));
    setAutoFillBackground(true);
    lblTime = new QLabel(QStringLiteral("Czas odświeżania:"), this);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    // The caption ends just before the list, whatever the type's width.
    lblTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    placeTwips(lblTime, 0, 380, 1620, 300);
    cmbTime = new QComboBox(this);
    cmbTime->setObjectName(QStringLiteral("cmbTime"));
    placeTwips(cmbTime, 1680, 360, 975, 315);
    lblTimeJed = new QLabel(QStringLiteral("[minuta]"), this);
    lblTimeJed->setObjectName(QStringLiteral("lblTimeJed"));
    placeTwips(lblTimeJed, 2760, 405, 900, 255);
    chkAutoRebulidOn = new QCheckBox(QStringLiteral("Włączone automatyczne odświeżanie"), this);
    chkAutoRebulidOn->setObjectName(QStringLiteral("chkAutoRebulidOn"));
    placeTwips(chkAutoRebulidOn, 240, 840, 4000, 285);
    tlbSaveAutoRebulidParam = textToolBar(this, QStringLiteral("tlbSaveAutoRebulidParam"));
    addKeyButton(tlbSaveAutoRebulidParam, QStringLiteral("key_Save"), QStringLiteral("&Zapisz"));
    addKeyButton(tlbSaveAutoRebulidParam, QStringLiteral("key_Cancel"), QStringLiteral("&Anuluj"));
    placeTwips(tlbSaveAutoRebulidParam, 12600, 840, 2355, 330);
    connect(tlbSaveAutoRebulidParam, &QToolBar::actionTriggered, this,
            &frmAutoRebulidCOnfig::tlbSaveAutoRebulidParam_ButtonClick);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &frmAutoRebulidCOnfig::Timer1_Timer);
}

void frmAutoRebulidCOnfig::resetForLoad()
{
    stop();
    chkAutoRebulidOn->setChecked(false);
    hide();
}

void frmAutoRebulidCOnfig::stop()
{
    Timer1->stop();
    // A reopened view must not show the last session's state, even before its load runs.
    autoButton->setText(QStringLiteral("Auto odświeżanie "));
    statusRefresh->hide();
}

void frmAutoRebulidCOnfig::FillComboTime()
{
    trapped(WindowName, QStringLiteral("FillComboTime"), [&] {
        cmbTime->clear();
        for (const char* minutes : {"0", "0,5", "1", "2", "3", "4", "5"}) cmbTime->addItem(QString::fromLatin1(minutes));
        cmbTime->setCurrentIndex(cmbTime->findText(QStringLiteral("0")));
    });
}

void frmAutoRebulidCOnfig::AutoRebulidConfig()
{
    trapped(WindowName, QStringLiteral("AutoRebulidConfig"), [&] {
        show();
        raise();
    });
}

void frmAutoRebulidCOnfig::tlbSaveAutoRebulidParam_ButtonClick(QAction* button)
{
    trapped(WindowName, QStringLiteral("tlbSaveAutoRebulidParam_ButtonClick"), [&] {
        const QString key = button->objectName();
        if (key == QLatin1String("key_Save")) {
            // "0,5" is half a minute whatever the locale says.
            if (const auto minutes = Conversions::readNumber(cmbTime->currentText())) {
                RefreshSeconds = *minutes * 60;
                if (*minutes > 0 && chkAutoRebulidOn->isChecked()) {
                    Timer1->start();
                    autoButton->setText(QStringLiteral("Auto odświeżanie-ON"));
                    statusRefresh->show();
                } else {
                    Timer1->stop();
                    autoButton->setText(QStringLiteral("Auto odświeżanie-OFF"));
                    statusRefresh->hide();
                }
            }
            hide();
        } else if (key == QLatin1String("key_Cancel")) {
            hide();
        }
    });
}

void frmAutoRebulidCOnfig::Timer1_Timer()
{
    if (busy) return;
    trapped(WindowName, QStringLiteral("Timer1_Timer"), [&] {
        if (QAction* countdown = findButton(statusRefresh, QStringLiteral("key_Time")))
            countdown->setText(Conversions::formatNumber(RefreshSeconds - RefreshTicks));
        ++RefreshTicks;
        if (RefreshTicks > RefreshSeconds) {
            rebuildOnce();
            RefreshTicks = 0;
        }
    });
}

bool frmAutoRebulidCOnfig::rebuildOnce()
{
    if (busy) return false;
    busy = true;
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{busy};
    rebuild();
    return true;
}
