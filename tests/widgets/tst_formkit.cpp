#include "widgets/FormKit.h"
#include "widgets/KeyedToolBar.h"
#include "widgets/Twips.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QtTest>

using namespace FormKit;

class TestFormKit : public QObject {
    Q_OBJECT
private slots:
    void placedInTwipsUnderTheirNames_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("caption, one line") << "label" << QRect(8, 22, 80, 17);
        QTest::newRow("value label") << "valueLabel" << QRect(8, 22, 80, 17);
        QTest::newRow("group box, above its parent") << "groupBox" << QRect(40, -6, 457, 33);
        QTest::newRow("toolbar") << "keyedToolBar" << QRect(256, 168, 181, 22);
    }

    void placedInTwipsUnderTheirNames()
    {
        QFETCH(QString, kind);
        QFETCH(QRect, pixels);
        QWidget window;
        QWidget* made = nullptr;
        if (kind == "label") made = label(&window, "Rząd:", {120, 330, 1200}, "lblRow");
        if (kind == "valueLabel") made = valueLabel(&window, "lblRow", {120, 330, 1200});
        if (kind == "groupBox") made = groupBox(&window, "lblRow", {600, -90, 6855, 495});
        if (kind == "keyedToolBar") made = keyedToolBar(&window, "lblRow", {3840, 2520, 2715, 330}, {});
        QVERIFY(made);
        QCOMPARE(made->geometry(), pixels);
        QCOMPARE(made->parentWidget(), &window);
        QCOMPARE(window.findChild<QWidget*>("lblRow"), made);
    }

    void backdrop()
    {
        QWidget window;
        QVERIFY(!groupBox(&window, "frmA", {0, 0, 600, 600})->autoFillBackground());
        QGroupBox* over = groupBox(&window, "frmB", {0, 0, 600, 600}, Backdrop::Own, "Status");
        QVERIFY(over->autoFillBackground());
        QCOMPARE(over->title(), QString("Status"));
    }

    void toolbarButtonsUnderTheirKeys()
    {
        QWidget window;
        QToolBar* bar = keyedToolBar(&window, "tlbLook", {0, 0, 3600, 390},
                                     {{"key_Akcept", "&Zatwierdź"}, {}, {"key_Print", "&Drukuj"}});
        const QList<QAction*> actions = bar->actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions[0], findButton(bar, "key_Akcept"));
        QCOMPARE(actions[0]->text(), QString("&Zatwierdź"));
        QVERIFY(actions[1]->isSeparator());
        QCOMPARE(actions[2], findButton(bar, "key_Print"));
        QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonTextOnly);
    }

    void hiddenBoxes()
    {
        QWidget window;
        window.show();
        QLineEdit* box = hiddenBox(&window, "txtRank");
        QVERIFY(box->isHidden());
        QCOMPARE(window.findChild<QLineEdit*>("txtRank"), box);
    }
};

QTEST_MAIN(TestFormKit)
#include "tst_formkit.moc"
