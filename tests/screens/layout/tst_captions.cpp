// Every screen and panel as a user opens them, in the program's font: every label, button,
// check box, frame and tab shows its whole caption, and every toolbar shows each of its
// buttons, with a text or a picture, none behind the extension chevron.

#include "LayoutChecks.h"

#include "support/MapFixture.h"
#include "map/frmLookForSur.h"
#include "screens/barcodes/BarCodeContentsPanel.h"
#include "screens/barcodes/BarCodeLookForPanel.h"
#include "screens/barcodes/frmMagWatchBarCodeLoc.h"
#include "screens/designer/frmMagCreate.h"
#include "screens/shift/frmMagWatchShiftLoc.h"
#include "screens/view/frmMagWatch.h"
#include "screens/view/frmMagWatchDetal.h"
#include "services/RunValues.h"
#include "support/ShiftFixture.h"
#include "support/MsgBoxRecorder.h"
#include "widgets/DataCombo.h"
#include "widgets/KeyedToolBar.h"
#include "widgets/MsgBox.h"
#include "widgets/ProgramLook.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabBar>
#include <QtTest>

class tst_Captions : public QObject {
    Q_OBJECT

    QTemporaryDir icons;
    std::unique_ptr<TestDatabase> db;
    std::unique_ptr<MsgBoxRecorder> boxes;
    QStringList found;

    // The window's faults in the state just reached.
    void look(const QString& state, QWidget* window)
    {
        for (const QString& f : layout::faults(window)) found << state + ": " + f;
    }

    template <class Screen>
    int locationAt(const Screen& screen, int rank, int stand, int shelf, int location)
    {
        return locationPictureIndex(*screen.imglocation, rank, stand, shelf, location);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(ProgramLook::apply(), "the font Liberation Sans is not installed: run scripts/install-deps.sh "
                                       "(package fonts-liberation2)");
        writeIcons(icons.path(), shiftfixture::iconNames());
    }

    void init()
    {
        db = std::make_unique<TestDatabase>();
        shiftfixture::seed(db->database());
        db->database().run("INSERT INTO zelv_mag_Rank (Rank, RankName) VALUES (1, 'A'), (2, 'B')");
        db->database().run("INSERT INTO zelv_mag_Location_Group (GroupSur, GroupSurName, OnOrOff) VALUES (6, 'Drobnica', 'Y')");
        runValues().PathBitmapMagSur = icons.path();
        runValues().UserSign = 12;
        boxes = std::make_unique<MsgBoxRecorder>();
        found.clear();
    }

    void cleanup()
    {
        setShowModalHandler({});
        boxes.reset();
        db.reset();
    }

    void warehouseViewAndStandDetail()
    {
        frmMagWatch screen;
        screen.show();
        look("load", &screen);
        screen.imglocation_Click(locationAt(screen, 1, 1, 1, 1));
        look("location", &screen);

        bool shown = false;
        setShowModalHandler([&](QWidget* window) {
            shown = true;
            window->show();
            look("stand detail", window);
            auto& detail = *qobject_cast<frmMagWatchDetal*>(window);
            detail.imglocation_Click(frmMagWatchDetal::gridIndex(1, 1));
            for (int tab = 0; tab < detail.tabSurParam->count(); ++tab) {
                detail.tabSurParam->setCurrentIndex(tab);
                look(QString("stand detail, tab %1").arg(tab), window);
            }
            window->hide();
        });
        screen.imgBookStand_Click(standPictureIndex(*screen.imgBookStand, 1, 1));

        screen.imglocation_Click(locationAt(screen, 1, 1, 1, 1));
        buttonOf(screen.tlbWatchFullSurLocation, "key_Akcept")->trigger();
        look("materials on the location", &screen);
        buttonOf(screen.tlbCmd, "key_AutoRebulid")->trigger();
        look("refresh settings", &screen);
        buttonOf(screen.tlbCmd, "key_LokkFor")->trigger();
        look("material search", &screen);
        QVERIFY(shown);
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    void designer()
    {
        frmMagCreate screen;
        screen.show();
        look("load", &screen);
        screen.frmCreate->dtcRank->setBoundText("1");
        screen.frmCreate->dtcStand->setBoundText("1");
        look("stored stand", &screen);
        screen.frmCreate->dtcShelfCount->setBoundText("-1");
        look("new shelf", &screen);
        screen.frmCreate->dtcStand->setBoundText("-1");
        look("new stand", &screen);

        screen.frmAddSurOnLocalization->imglocation_Click(locationAt(screen, 1, 1, 1, 1));
        look("location panel", &screen);
        for (const char* parameter : {"Height_int", "Description_char", "StatLocation_cmb", "Picture_pic"}) {
            screen.frmAddSurOnLocalization->dtcParamLocation->setBoundText(parameter);
            look(QString("parameter ") + parameter, &screen);
        }
        screen.chkFramePozytion->click();
        look("upper placement", &screen);

        buttonOf(screen.tlbCmd, "key_GroupSur")->trigger();
        look("group panel", &screen);
        screen.frmDefGroupLocation->dtcGroupSur->setBoundText("-1");
        look("new group", &screen);
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    void shifting()
    {
        frmMagWatchShiftLoc screen;
        screen.show();
        look("load", &screen);
        screen.imglocation_Click(locationAt(screen, 1, 1, 1, 1));
        look("location", &screen);
        buttonOf(screen.tlbAkceptLocation, "key_AkceptLoc")->trigger();
        look("material stage", &screen);
        buttonOf(screen.tlbAkceptItem, "key_AkceptItem")->trigger();
        QVERIFY(screen.packageStage());
        look("package stage", &screen);
        // The way back keeps the back arrow on the second button, which then needs more room.
        buttonOf(screen.tlbAkceptItem, "key_Cancel")->trigger();
        QVERIFY(!screen.packageStage());
        look("back to the material stage", &screen);
        buttonOf(screen.tlbCmd, "key_LokkFor")->trigger();
        look("material search", &screen);
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    void barcodes()
    {
        frmMagWatchBarCodeLoc screen;
        screen.show();
        look("load", &screen);
        screen.imglocation_Click(locationAt(screen, 1, 1, 1, 1));
        look("location", &screen);
        buttonOf(screen.tlbAkceptLocation, "key_AkceptLoc")->trigger();
        look("location contents", &screen);
        buttonOf(screen.frmWathLocationShift->tlbPodlad, "key_Watch")->trigger();
        look("template preview", &screen);
        buttonOf(screen.tlbCmd, "key_LokkForBarCode")->trigger();
        screen.frmLookForSurBarCode->txtBarCodeLookFor->setText("1001");
        buttonOf(screen.frmLookForSurBarCode->tlbLookForBarCode, "key_Akcept")->trigger();
        QVERIFY(screen.frmLookForSurBarCode->lblItemCodeLookForBarCodeData->isVisible());
        look("barcode found", &screen);
        buttonOf(screen.tlbCmd, "key_LokkFor")->trigger();
        look("material search", &screen);
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }
};

QTEST_MAIN(tst_Captions)
#include "tst_captions.moc"
