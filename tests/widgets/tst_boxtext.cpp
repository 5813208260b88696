#include "widgets/BoxText.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

// A box's limit limits typing, as a Windows text box's does; a text set by the program shows
// whole, can be shortened and never grows by typing.
class TestBoxText : public QObject {
    Q_OBJECT
private slots:
    void typingAfterATextIsSet_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("stored");
        // "end", "home", "del", "bs", "undo", "all", "sel:<from>,<count>", "type:<text>", "paste:<text>"
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("shown");
        QTest::newRow("within the limit, typed to it") << 6 << "12" << "end type:34567" << "123456";
        QTest::newRow("over the limit, typing adds nothing") << 6 << "1234567" << "end type:8" << "1234567";
        QTest::newRow("over the limit, a deletion is kept, no retyping")
            << 6 << "1234567" << "home del type:9" << "234567";
        QTest::newRow("shortened to the limit, then typed up to it")
            << 6 << "1234567" << "end bs bs type:ab" << "12345a";
        QTest::newRow("all replaced by typing") << 6 << "1234567" << "all type:98765432" << "987654";
        QTest::newRow("pasted over everything, cut to the limit") << 6 << "1234567" << "all paste:abcdefgh" << "abcdef";
        QTest::newRow("pasted over a part, cut to the room left") << 6 << "1234567" << "sel:0,2 paste:abc" << "a34567";
        QTest::newRow("a deletion undone") << 6 << "1234567" << "home del undo" << "1234567";
        QTest::newRow("the box's own text, whole") << 3 << QString(40000, QChar('x')) << "end type:y"
                                                   << QString(40000, QChar('x'));
    }
    void typingAfterATextIsSet()
    {
        QFETCH(int, limit);
        QFETCH(QString, stored);
        QFETCH(QString, steps);
        QFETCH(QString, shown);
        QLineEdit box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        BoxText::setTypingLimit(&box, limit);
        BoxText::setBoxText(&box, stored);
        QCOMPARE(box.text(), stored);
        for (const QString& step : steps.split(' ')) {
            if (step == "end") QTest::keyClick(&box, Qt::Key_End);
            if (step == "home") QTest::keyClick(&box, Qt::Key_Home);
            if (step == "del") QTest::keyClick(&box, Qt::Key_Delete);
            if (step == "bs") QTest::keyClick(&box, Qt::Key_Backspace);
            if (step == "undo") box.undo();
            if (step == "all") box.selectAll();
            if (step.startsWith("sel:"))
                box.setSelection(step.mid(4).section(',', 0, 0).toInt(), step.section(',', 1).toInt());
            if (step.startsWith("type:")) QTest::keyClicks(&box, step.mid(5));
            if (step.startsWith("paste:")) {
                QApplication::clipboard()->setText(step.mid(6));
                box.paste();
            }
        }
        QCOMPARE(box.text(), shown);
    }

    // A shorter text after a long one: the limit is back for typing, and the long text did
    // not cut the shorter one or the one after it.
    void limitComesBackWithAShorterText()
    {
        QLineEdit box;
        BoxText::setTypingLimit(&box, 6);
        BoxText::setBoxText(&box, "123456789");
        QCOMPARE(box.maxLength(), 9);
        BoxText::setBoxText(&box, "12");
        QCOMPARE(box.text(), QString("12"));
        QCOMPARE(box.maxLength(), 6);
        BoxText::setTypingLimit(&box, 250);
        BoxText::setBoxText(&box, QString(300, QChar('a')));
        QCOMPARE(box.text().size(), 300);
        BoxText::setTypingLimit(&box, 6);
        QCOMPARE(box.text().size(), 300);  // a lower limit leaves the text shown whole
    }
};

QTEST_MAIN(TestBoxText)
#include "tst_boxtext.moc"
