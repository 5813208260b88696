#include "support/ShiftFixture.h"
#include "support/FailureOf.h"

#include <QFile>
#include <QtTest>
#include <functional>

// The procedures declared as readers answer while another client holds the write lock: a
// reader that took the write lock would wait for it and fail as locked; one that wrote would
// fail as read-only.

namespace {

using Call = std::function<QString(Connection&)>;

// The return value and the named outputs, joined with "|".
Call outputs(const QString& procedure, const ProcedureInputs& inputs, const QStringList& names = {"@ErrDesc"})
{
    return [=](Connection& c) {
        const ProcedureResult result = c.execute(procedure, inputs);
        QStringList answer{result.returnValue().toDisplayText()};
        for (const QString& name : names) answer << result.value(name).toDisplayText();
        return answer.join(QLatin1Char('|'));
    };
}

// The rows an exec text lists, by their first column.
Call listed(const QString& execText)
{
    return [=](Connection& c) {
        const RecordSet rows = c.open(execText);
        QStringList firsts;
        for (int r = 0; r < rows.recordCount(); ++r) firsts << rows.value(r, 0).toDisplayText();
        return firsts.join(QLatin1Char(','));
    };
}

ProcedureInputs user12()
{
    return ProcedureInputs()
        .set("@UserSign", 12)
        .set("@Aplication", QStringLiteral("Z"))
        .set("@Operation", QStringLiteral("S"));
}

ProcedureInputs stand(int rank, int number)
{
    return ProcedureInputs().set("@Rank", rank).set("@Stand", number);
}

// Numbering, labels, an issued package, a spare group and an icon on top of the shifting
// warehouse; user 12 has the packages of 1/1/1/1 in the work set, 1001 chosen, with proposals.
void seed(TestDatabase& db)
{
    EmbeddedDatabase& d = db.database();
    shiftfixture::seed(d);
    d.run("INSERT INTO OPOR (DocEntry, DocNum) VALUES (7, 70)");
    d.run("INSERT INTO POR1 (DocEntry, LineNum, ItemCode, Quantity) VALUES (7, 1, 'M-1', 100)");
    d.run("INSERT INTO Zelv_mag_BarCode_Number_Sur (YearCode, DocEntry, DocNum, LineNum, NumberCode, BarCode, ItemCode) "
          "VALUES (2026, 7, 70, 1, 1, '5001', 'M-1'), (2026, 7, 70, 1, 2, '5002', 'M-1')");
    d.run("INSERT INTO Zelv_Printers VALUES (3, 'Zebra')");
    d.run("INSERT INTO Zelv_Mag_BarCode_Sur_Zelvarina (BarCode, ItemCode, Quantity, PlaceStatus, GiveOutDocNum, "
          "GiveOutLineNum) VALUES ('2001', 'M-1', 15, 'W', 4, 1)");
    d.run("INSERT INTO zelv_mag_Location_Group (GroupSur, GroupSurName, OnOrOff) VALUES (6, 'Płynne', 'Y')");
    d.run("INSERT INTO zelv_mag_Rank (Rank, RankName) VALUES (1, 'A')");
    QFile icon(db.folder() + QStringLiteral("/Reg.ico"));
    QVERIFY(icon.open(QIODevice::WriteOnly));
    d.run("INSERT INTO Zelv_setup (PathBitmapMagSur) VALUES (?)", {db.folder()});

    Connection& c = db.connection();
    const ProcedureInputs staged = user12()
                                       .set("@ItemCode", QStringLiteral("M-1"))
                                       .set("@Rank", 1)
                                       .set("@Stand", 1)
                                       .set("@Shelf", 1)
                                       .set("@Location", 1)
                                       .set("@DeleteLine", QStringLiteral("N"));
    QCOMPARE(c.execute("zelv_mag_BarCode_Shift_Tmp", staged).returnValue().toInt32(), 0);
    QCOMPARE(c.execute("zelv_mag_Shift_Location_BarCode_Status",
                       user12().set("@BarCode", QStringLiteral("1001")).set("@Delete", QStringLiteral("N")))
                 .returnValue().toInt32(),
             0);
    QCOMPARE(c.execute("Zelv_mag_Watch_Prop_Location", user12().set("@PrepareFlag", 0)).returnValue().toInt32(), 0);
}

}

class tst_ReadingProcedures : public QObject {
    Q_OBJECT

private slots:
    void answerUnderAnotherClientsWrite_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("expected");
        QTest::newRow("printer name") << outputs("Zelv_Get_PrintersName",
                                                 ProcedureInputs().set("@EtykietCodePrint", 3), {"@PrinterName", "@ErrDesc"})
                                      << "0|Zebra|";
        QTest::newRow("location by barcode screen") << listed("exec Zelv_mag_Param_Location_BarCode 1,1,1,1") << "M-1";
        QTest::newRow("packages on location, prepare") << listed("exec Zelv_mag_Watch_BarCode_Location 1,1,1,1,N'Y',0")
                                                       << "";
        QTest::newRow("packages on location") << listed("exec Zelv_mag_Watch_BarCode_Location 1,1,1,1,N'N',1")
                                              << "1007,1003,1002,1001";
        QTest::newRow("where a package lies") << listed("exec Zelv_mag_Param_BarCode N'1002'") << "M-1";
        QTest::newRow("last barcode of a line")
            << outputs("Zelv_mag_GetLastBarCode_Sur",
                       ProcedureInputs().set("@Year", 2026).set("@DocEntry", 7).set("@DocNum", 70).set("@LineNum", 1), {})
            << "2";
        QTest::newRow("line status") << outputs("zelv_mag_Line_Status_PurchaseOrder",
                                                ProcedureInputs().set("@DocEntry", 7).set("@Linenum", 1).set("@UserSign", 12))
                                     << "2|Wszystkie etykiety linii wydrukowane.";
        QTest::newRow("return quantity")
            << outputs("zelv_mag_Confirm_Quantity_Input_Zelv",
                       ProcedureInputs()
                           .set("@GiveOutDocNum", 4)
                           .set("@GiveOutLineNum", 1)
                           .set("@BarCode", QStringLiteral("2001"))
                           .set("@ItemCode", QStringLiteral("M-1"))
                           .set("@Quantity", 10),
                       {"@ErrDesc", "@QuantityOrg"})
            << "0||15";
        QTest::newRow("item to issue") << outputs("Zelv_mag_Confirm_Item_GiveOut",
                                                  ProcedureInputs().set("@ItemCode", QStringLiteral("X-9")))
                                       << "0|";
        QTest::newRow("work set confirmed") << outputs("Zelv_mag_Watch_Prop_Location_Confirm", user12()) << "0|";
        QTest::newRow("proposals, list") << outputs("Zelv_mag_Watch_Prop_Location", user12().set("@PrepareFlag", 1))
                                         << "0|";
        QTest::newRow("proposals, rows") << listed("exec Zelv_mag_Watch_Prop_Location 12,N'Z',N'S',2,NULL")
                                         << "2,2,1,1,1,1,1";
        QTest::newRow("work set packages") << listed("exec zelv_mag_Watch_BarCode_On_Location 12,N'Z',N'S',1")
                                           << "M-1,M-1,M-1";
        QTest::newRow("items on location, shifting")
            << listed("exec zelv_mag_Watch_Item_On_Location 1,1,1,1,N'12',N'Z',1,N'S'") << "Cukier,Mąka";
        QTest::newRow("stand checked")
            << outputs("zelv_mag_AddBookstandValidate", stand(1, 1)
                                                            .set("@Shelf", 2)
                                                            .set("@StandIcon", QStringLiteral("Reg.ico"))
                                                            .set("@Top", 3000)
                                                            .set("@Left", 1000)
                                                            .set("@Shelf_1", 3)
                                                            .set("@Shelf_2", 3)
                                                            .set("@Shelf_3", 0)
                                                            .set("@Shelf_4", 0)
                                                            .set("@StandVisable", QStringLiteral("Y"))
                                                            .set("@StandEnable", QStringLiteral("Y"))
                                                            .set("@StandFrameArround", QStringLiteral("N")))
            << "0|";
        QTest::newRow("stand removal checked")
            << outputs("zelv_mag_RemoveBookstandValidate", stand(1, 1))
            << "1|Regał nie może zostać usunięty: lokalizacja A-1-1-1 zawiera surowiec.";
        QTest::newRow("group removal checked")
            << outputs("zelv_mag_ConfirmGroupSur", ProcedureInputs().set("@GroupSur", 6)) << "0|";
    }
    void answerUnderAnotherClientsWrite()
    {
        QFETCH(Call, call);
        QFETCH(QString, expected);
        TestDatabase db;
        seed(db);
        auto writer = db.openAnother();
        writer->database().run(QStringLiteral("BEGIN IMMEDIATE; DELETE FROM Zelv_Mag_BarCode_Sur_Zelvarina"));
        QString answer;
        const Failure failure = failureOf([&] { answer = call(db.connection()); });
        QCOMPARE(failure.description, QString());
        QCOMPARE(answer, expected);
        writer->database().run(QStringLiteral("ROLLBACK"));
    }
};

QTEST_GUILESS_MAIN(tst_ReadingProcedures)
#include "tst_readingprocedures.moc"
