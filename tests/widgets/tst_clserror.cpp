#include "widgets/BusyPointer.h"
#include "widgets/MsgBox.h"
#include "widgets/clsError.h"

#include <QtTest>

namespace {
struct Shown {
    QString text;
    qint32 style;
    QString title;
};
}

class TestClsError : public QObject {
    Q_OBJECT
private slots:
    void extract_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no marker") << "42\r\nplain" << "42\r\nplain";
        QTest::newRow("number then marked description") << "-2147217900\r\n##Brak lokacji" << "Brak lokacji";
        QTest::newRow("driver prefixes")
            << "[Microsoft][ODBC] ##Pierwszy\n[Microsoft][ODBC] ##Drugi" << "Pierwszy\r\nDrugi";
        QTest::newRow("carriage return stays with its part") << "a##x\r\nb##y" << "x\r\r\ny";
        QTest::newRow("first occurrence only") << "##a##b" << "a##b";
        QTest::newRow("unmarked lines dropped") << "one\n##two\nthree" << "two";
        QTest::newRow("marker alone gives nothing") << "##" << "##";
        QTest::newRow("empty lines skipped") << "\n\n##a\n\n##b" << "a\r\nb";
    }
    void extract()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(clsError::Extract(text, QStringLiteral("##")), expected);
    }

    void showError_data()
    {
        QTest::addColumn<int>("severity");
        QTest::addColumn<bool>("debug");
        QTest::addColumn<qint32>("number");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("strMsg");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("style");
        QTest::addColumn<QString>("title");
        const qint32 db = -2147217900;
        QTest::newRow("4 database failure") << 4 << false << db << "Bad column" << "" << true
                                            << "-2147217900\r\nBad column" << 16 << "Error - clsMagWatch [EcexProcedure]";
        QTest::newRow("4 own failure") << 4 << false << qint32(0x80040201) << "Nieprawidłowy format liczby." << ""
                                       << true << "Nieprawidłowy format liczby." << 16
                                       << "Error - clsMagWatch [EcexProcedure]";
        QTest::newRow("4 ## lines") << 4 << false << db << "[Driver] ##Lokacja zajęta\n[Driver] ##Spróbuj ponownie"
                                    << "" << true << "Lokacja zajęta\r\nSpróbuj ponownie" << 16
                                    << "Error - clsMagWatch [EcexProcedure]";
        QTest::newRow("4 strMsg") << 4 << false << db << "Bad column" << "Own text" << true << "Own text" << 16
                                  << "Error - clsMagWatch [EcexProcedure]";
        QTest::newRow("3 warning") << 3 << false << 5 << "Invalid call" << "" << true << "5\r\nInvalid call" << 48
                                   << "Warning - clsMagWatch [EcexProcedure]";
        QTest::newRow("2 information") << 2 << false << 5 << "Zapisano" << "" << true << "Zapisano" << 64 << "Info  ";
        QTest::newRow("1 without DebugMode") << 1 << false << 5 << "x" << "" << false << "" << 0 << "";
        QTest::newRow("1 with DebugMode, no extraction") << 1 << true << 5 << "##x" << "" << true << "5\r\n##x" << 0
                                                         << "Debug - clsMagWatch [EcexProcedure]";
        QTest::newRow("0 debug") << 0 << false << 5 << "x" << "" << true << "5\r\nx" << 0
                                 << "Debug - clsMagWatch [EcexProcedure]";
        QTest::newRow("5 debug") << 5 << false << 5 << "x" << "" << true << "5\r\nx" << 0
                                 << "Debug - clsMagWatch [EcexProcedure]";
    }
    void showError()
    {
        QFETCH(int, severity);
        QFETCH(bool, debug);
        QFETCH(qint32, number);
        QFETCH(QString, description);
        QFETCH(QString, strMsg);
        QFETCH(bool, shown);
        QFETCH(QString, text);
        QFETCH(qint32, style);
        QFETCH(QString, title);

        clsError reporter;
        reporter.setDebugMode(debug);
        QList<Shown> calls;
        reporter.SetShowErrorFunction([&](QString& t, qint32& s, QString& ti) { calls.append({t, s, ti}); });
        reporter.ShowError(severity, QStringLiteral("clsMagWatch"), QStringLiteral("EcexProcedure"),
                           Failure(number, description, QStringLiteral("src")), strMsg);
        QCOMPARE(calls.size(), shown ? 1 : 0);
        if (shown) {
            QCOMPARE(calls[0].text, text);
            QCOMPARE(calls[0].style, style);
            QCOMPARE(calls[0].title, title);
        }
        QCOMPARE(reporter.LastErrorNumber(), number);
        // The last message before extraction.
        QCOMPARE(reporter.LastErrorDescription(),
                 !strMsg.isEmpty() ? strMsg
                 : (severity == 2 || number == qint32(0x80040201)) ? description
                                                                   : QString::number(number) + "\r\n" + description);
    }

    void withoutCallbackTheBoxShows()
    {
        QList<Shown> boxes;
        const auto previous = setMsgBoxHandler([&](const QString& t, int s, const QString& ti) {
            boxes.append({t, s, ti});
            return MsgBoxResult::Ok;
        });
        clsError reporter;
        reporter.ShowError(4, QStringLiteral("modListBox"), QStringLiteral("FilleListView"), Failure(9, "Subscript"));
        setMsgBoxHandler(previous);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QStringLiteral("Error - modListBox [FilleListView]"));
    }

    void failingCallbackShowsOwnBox()
    {
        QList<Shown> boxes;
        const auto previous = setMsgBoxHandler([&](const QString& t, int s, const QString& ti) {
            boxes.append({t, s, ti});
            return MsgBoxResult::Ok;
        });
        clsError reporter;
        reporter.SetShowErrorFunction([](QString&, qint32&, QString&) { throw Failure(438, "No such method"); });
        reporter.ShowError(4, QStringLiteral("clsX"), QStringLiteral("P"), Failure(9, "Subscript"));
        setMsgBoxHandler(previous);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, QStringLiteral("438\r\nNo such method"));
        QCOMPARE(boxes[0].style, 16);
        QCOMPARE(boxes[0].title, QStringLiteral("clsError [ShowMessage]"));
    }

    void pointerRestoredAfterReport()
    {
        clsError reporter;
        PointerKind during = PointerKind::Custom;
        reporter.SetShowErrorFunction([&](QString&, qint32&, QString&) { during = currentPointerKind(); });
        SetMouseIcon(true);
        reporter.ShowError(4, QStringLiteral("clsMagWatch"), QStringLiteral("WathStore"), Failure(5, "x"));
        QCOMPARE(during, PointerKind::Default);
        QCOMPARE(currentPointerKind(), PointerKind::Custom);
        SetMouseIcon(false);
    }

    void otherOperations()
    {
        clsError reporter;
        QCOMPARE(reporter.UserErrorNumber(), qint32(0x80040201));
        QCOMPARE(reporter.DebugMode(), false);
        reporter.SaveError(Failure(13, "Type mismatch"));
        QCOMPARE(reporter.LastErrorNumber(), 13);
        QCOMPARE(reporter.LastErrorDescription(), QStringLiteral("Type mismatch"));
        reporter.setDoNotLogNextError(true);
        reporter.SetLogging(1);
    }

    void programReporterIsRegistered()
    {
        QVERIFY(!ErrorReporter());
        clsError& reporter = startErrorReporter();
        QCOMPARE(ErrorReporter(), &reporter);
        QCOMPARE(Session::errorReporter(), static_cast<ErrorReporterInterface*>(&reporter));
        QCOMPARE(&startErrorReporter(), &reporter);  // one reporter
    }
};

QTEST_MAIN(TestClsError)
#include "tst_clserror.moc"
