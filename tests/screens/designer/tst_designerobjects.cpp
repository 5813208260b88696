// The designer's data service over the embedded database: what it sends, what it reads back,
// and the rules the suite's procedures keep.

#include "support/DesignerFixture.h"

#include "data/StaticParameter.h"
#include "services/clsMagCreate.h"
#include "support/PictureText.h"

#include <QBuffer>
#include <QImage>
#include <QtTest>

namespace {

BookStand newStand()
{
    BookStand s;
    s.intRank = 1;
    s.intStand = -1;
    s.intShelf = 1;
    s.strStandIcon = "RegA02.ico";
    s.lngTop = 3000;
    s.lngLeft = 2000;
    s.intShelf_1 = 3;
    s.strStandVisable = s.strStandEnable = s.strStandFrameArround = "Y";
    s.strStandDesc = "Nowy regał";
    return s;
}

}

class TestDesignerObjects : public QObject {
    Q_OBJECT

private slots:
    void standReads()
    {
        DesignerDatabase fx;
        RecordingReporter reporter;
        fx.standA1();
        fx.d().run("INSERT INTO zelv_mag_Stand (Rank, Stand, ShelfCount) VALUES (2, 4, NULL)");
        clsMagCreate service;
        QString icon = "x", visible, enabled, frame, description = "keep";
        qint32 left = -1, top = -1;
        QVERIFY(service.GetStandParame(2, 4, icon, left, top, visible, enabled, frame, description));
        QCOMPARE(icon, QString());
        QCOMPARE(left, 0);
        QCOMPARE(top, 0);
        QCOMPARE(visible + enabled + frame, QString("NNN"));
        QCOMPARE(description, QString());
        description = "keep";
        QVERIFY(!service.GetStandParame(2, 9, icon, left, top, visible, enabled, frame, description));
        QCOMPARE(description, QString("keep"));

        QCOMPARE(service.GetShelfCountOnStand(1, 1), qint16(3));
        QCOMPARE(service.GetShelfCountOnStand(1, -1), qint16(0));
        QCOMPARE(service.GetLocalizationCount(1, 1, 2), qint16(2));
        QCOMPARE(service.GetLocalizationCount(1, 1, 4), qint16(0));
        QCOMPARE(service.GetStandCount(1), qint16(1));
        QCOMPARE(service.GetStandCount(3), qint16(0));
        QCOMPARE(service.GetIconFamily(1), QString("RegA*.ico"));
        QCOMPARE(service.GetIconFamily(2), QString("*.ico"));   // NULL family
        QCOMPARE(service.GetIconFamily(5), QString("*.ico"));   // no such row
        QVERIFY(reporter.reports.isEmpty());
    }

    // The server's stand rules: each row is one refusal, checked by the validate procedure and
    // again by the save, which then changes nothing.
    void standRefusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("no row") << "rank" << "3" << "Wskazany rząd nie istnieje w magazynie.";
        QTest::newRow("no stand") << "stand" << "5" << "Wskazany regał nie istnieje w rzędzie.";
        QTest::newRow("shelf 5") << "shelf" << "5" << "Nieprawidłowy numer półki (dopuszczalne 0 - 4).";
        QTest::newRow("shelf skipped") << "shelf" << "3" << "Półki regału dodaje się kolejno, jedna po drugiej.";
        QTest::newRow("four locations") << "count" << "4" << "Nieprawidłowa ilość lokalizacji na półce 1 (dopuszczalne 0 - 3).";
        QTest::newRow("missing icon") << "icon" << "RegZ.ico" << "Ikona regału \"RegZ.ico\" nie istnieje w katalogu ikon.";
        QTest::newRow("icon outside") << "icon" << "../RegA02.ico" << "Ikona regału \"../RegA02.ico\" nie istnieje w katalogu ikon.";
        QTest::newRow("empty icon") << "icon" << "" << "Ikona regału \"\" nie istnieje w katalogu ikon.";
        QTest::newRow("X 199") << "left" << "199" << "Położenie regału poza granicami magazynu.";
        QTest::newRow("X 14501") << "left" << "14501" << "Położenie regału poza granicami magazynu.";
        QTest::newRow("Y 1099") << "top" << "1099" << "Położenie regału poza granicami magazynu.";
        QTest::newRow("Y 8501") << "top" << "8501" << "Położenie regału poza granicami magazynu.";
        QTest::newRow("flag") << "flag" << "T" << "Nieprawidłowa wartość cechy regału (dopuszczalne Y lub N).";
    }

    void standRefusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        DesignerDatabase fx;
        RecordingReporter reporter;
        clsMagCreate service;
        BookStand s = newStand();
        if (field == "rank") s.intRank = value.toShort();
        if (field == "stand") s.intStand = value.toShort();
        if (field == "shelf") s.intShelf = value.toShort();
        if (field == "count") s.intShelf_1 = value.toShort();
        if (field == "icon") s.strStandIcon = value;
        if (field == "left") s.lngLeft = value.toInt();
        if (field == "top") s.lngTop = value.toInt();
        if (field == "flag") s.strStandEnable = value;
        QString reply;
        QVERIFY(!service.AddBookStandValidate(s, reply));
        QCOMPARE(reply, message);
        reply.clear();
        QVERIFY(!service.AddBookStandToDB(s, reply));
        QCOMPARE(reply, message);
        QCOMPARE(fx.scalar("SELECT count(*) FROM zelv_mag_Stand").toInt(), 0);
        QVERIFY(reporter.reports.isEmpty());
    }

    void boundsAndTrimmedIconPass()
    {
        DesignerDatabase fx;
        clsMagCreate service;
        BookStand s = newStand();
        s.strStandIcon = " RegA02.ico ";
        for (auto [left, top] : {std::pair{200, 1100}, std::pair{14500, 8500}}) {
            s.lngLeft = left;
            s.lngTop = top;
            QString reply = "x";
            QVERIFY2(service.AddBookStandValidate(s, reply), qPrintable(reply));
            QCOMPARE(reply, QString());
        }
    }

    void newStandIsNumberedAfterTheHighest()
    {
        DesignerDatabase fx;
        fx.standA1();
        seed::stand(fx.db, 1, 5, 0, 3000, 3000, Value("RegA01.ico"));  // stands 2 to 4 were removed
        clsMagCreate service;
        BookStand s = newStand();
        s.intShelf_1 = 2;
        QString reply;
        QVERIFY2(service.AddBookStandToDB(s, reply), qPrintable(reply));
        QCOMPARE(service.GetLastStand(1), qint16(6));
        QCOMPARE(service.GetStandCount(1), qint16(3));
        const RecordSet stand = fx.d().query("SELECT StandName, StandIcon, ShelfCount, StandLeft, StandTop, StandDescription "
                                             "FROM zelv_mag_Stand WHERE Rank = 1 AND Stand = 6");
        QCOMPARE(stand.value(0, 0).toText(), QString("Regał A-6"));
        QCOMPARE(stand.value(0, 1).toText(), QString("RegA02.ico"));
        QCOMPARE(stand.value(0, 2).toInt32(), 1);
        QCOMPARE(stand.value(0, 3).toInt32(), 2000);
        QCOMPARE(stand.value(0, 4).toInt32(), 3000);
        QCOMPARE(stand.value(0, 5).toText(), QString("Nowy regał"));
        const RecordSet locations = fx.d().query("SELECT Location, LocationIcon FROM zelv_mag_Location "
                                                 "WHERE Rank = 1 AND Stand = 6 ORDER BY Location");
        QCOMPARE(locations.recordCount(), 2);
        QCOMPARE(locations.value(0, 1).toText(), QString("LA_Pusta.ico"));
        QCOMPARE(locations.value(1, 1).toText(), QString("LB_Pusta.ico"));
    }

    // Shelf 2 of a stand goes from 2 locations to 3 and the icons follow the new size codes;
    // shrinking a shelf away from its material is refused.
    void shelvesFollowTheSentCounts()
    {
        DesignerDatabase fx;
        fx.standA1();
        fx.d().run("UPDATE zelv_mag_Location SET LocationIcon = 'LB_Metal.ico' WHERE Stand = 1 AND Shelf = 2 AND Location = 2");
        seed::item(fx.db, 1, 1, 1, 3, Value("SR-1"));
        clsMagCreate service;
        BookStand s = newStand();
        s.intStand = 1;
        s.intShelf = 2;
        s.intShelf_1 = 3;
        s.intShelf_2 = 3;
        QString reply;
        QVERIFY2(service.AddBookStandToDB(s, reply), qPrintable(reply));
        QCOMPARE(service.GetLocalizationCount(1, 1, 2), qint16(3));
        QCOMPARE(fx.scalar("SELECT LocationIcon FROM zelv_mag_Location WHERE Stand = 1 AND Shelf = 2 AND Location = 2")
                     .toString(),
                 QString("LA_Metal.ico"));
        QCOMPARE(service.GetShelfCountOnStand(1, 1), qint16(3));  // shelf 3 stays

        s.intShelf_1 = 2;
        QVERIFY(!service.AddBookStandToDB(s, reply));
        QCOMPARE(reply, QString("Lokalizacja A-1-1-3 zawiera surowiec i nie może zostać usunięta."));
        QCOMPARE(service.GetLocalizationCount(1, 1, 1), qint16(3));
    }

    void removal()
    {
        DesignerDatabase fx;
        fx.standA1();
        seed::stand(fx.db, 1, 2, 1, 3000, 3000, Value("RegA02.ico"));
        seed::locations(fx.db, 1, 2, {2});
        fx.d().run("UPDATE zelv_mag_Location SET LocationQuantity = 5 WHERE Stand = 2 AND Location = 2");
        seed::item(fx.db, 1, 1, 1, 1, Value("0"));  // no material: the row goes with the stand
        clsMagCreate service;
        QString reply;
        QVERIFY(!service.RemoveBookStandValidate(1, 2, reply));
        QCOMPARE(reply, QString("Regał nie może zostać usunięty: lokalizacja A-2-1-2 zawiera surowiec."));
        QVERIFY(!service.RemoveBookStandDB(1, 2, reply));
        QVERIFY(!service.RemoveBookStandValidate(1, 9, reply));
        QCOMPARE(reply, QString("Wskazany regał nie istnieje w magazynie."));
        QVERIFY(service.RemoveBookStandValidate(1, 1, reply));
        QVERIFY(service.RemoveBookStandDB(1, 1, reply));
        QCOMPARE(reply, QString());
        QCOMPARE(fx.scalar("SELECT count(*) FROM zelv_mag_Location WHERE Stand = 1").toInt(), 0);
        QCOMPARE(fx.scalar("SELECT count(*) FROM zelv_mag_Location_Item WHERE Stand = 1").toInt(), 0);
        QCOMPARE(fx.scalar("SELECT count(*) FROM zelv_mag_Stand").toInt(), 1);
    }

    void materialOfALocation_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("user");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("lying");  // the item of a package lying on the location, "" none
        QTest::newRow("stored") << "SR-2" << 1 << 1 << "" << "";
        QTest::newRow("no group") << "SR-2" << 0 << 1 << "" << "";
        QTest::newRow("unknown item") << "XX-9" << 1 << 1 << "Surowiec \"XX-9\" nie istnieje w kartotece." << "";
        QTest::newRow("inactive group") << "SR-2" << 2 << 1 << "Grupa surowców 2 nie istnieje lub jest nieaktywna." << "";
        QTest::newRow("unknown user") << "SR-2" << 1 << 9 << "Użytkownik 9 nie istnieje w systemie." << "";
        QTest::newRow("another item lies there")
            << "SR-2" << 1 << 1 << "Na lokalizacji A-1-1-1 leżą paczki surowca SR-1; nie można zmienić surowca lokalizacji."
            << "SR-1";
        QTest::newRow("its own item lies there") << "SR-2" << 0 << 1 << "" << "sr-2";
    }

    void materialOfALocation()
    {
        QFETCH(QString, code);
        QFETCH(int, group);
        QFETCH(int, user);
        QFETCH(QString, message);
        QFETCH(QString, lying);
        DesignerDatabase fx;
        fx.standA1();
        seed::group(fx.db, 1, "Śruby", {});
        seed::group(fx.db, 2, "Stare", {});
        fx.d().run("UPDATE zelv_mag_Location_Group SET OnOrOff = 'N' WHERE GroupSur = 2");
        seed::item(fx.db, 1, 1, 1, 1, Value("SR-1"));
        if (!lying.isEmpty())
            fx.d().run("INSERT INTO Zelv_Mag_BarCode_Sur_Zelvarina (BarCode, ItemCode, Quantity, PlaceStatus, Rank, Stand, "
                       "Shelf, Location) VALUES ('2600000001', ?, 5, 'L', 1, 1, 1, 1), "
                       "('2600000002', 'SR-3', 0, 'L', 1, 1, 1, 1)",
                       {lying});
        clsMagCreate service;
        QString reply;
        qint16 userSign = qint16(user);
        QCOMPARE(service.AddSurOnLocalization(1, 1, 1, 1, code, qint16(group), userSign, reply), message.isEmpty());
        QCOMPARE(reply, message);
        QString storedCode, name;
        qint16 storedGroup = -5;
        QVERIFY(service.GetParamLocalization(1, 1, 1, 1, storedCode, name, storedGroup));
        QCOMPARE(storedCode, message.isEmpty() ? code : QString("SR-1"));
        if (message.isEmpty()) {
            QCOMPARE(name, QString("Nakrętka"));
            QCOMPARE(storedGroup, qint16(group));
        }
        // A location without a row gets one.
        if (message.isEmpty()) {
            QVERIFY(service.AddSurOnLocalization(1, 1, 2, 2, code, qint16(group), userSign, reply));
            QVERIFY(service.GetParamLocalization(1, 1, 2, 2, storedCode, name, storedGroup));
        }
    }

    // The parameter name is a column only when the view lists it, on the client and the server.
    void parameterColumnWhitelist()
    {
        DesignerDatabase fx;
        RecordingReporter reporter;
        fx.standA1();
        seed::item(fx.db, 1, 1, 1, 1, Value("SR-1"));
        fx.d().run("UPDATE zelv_mag_Location_Item SET Height_int = 1200, ItemName = 'tajne' WHERE Location = 1");
        clsMagCreate service;
        QString value = "keep";
        QVERIFY(service.GetParamLocalizationStatic(1, 1, 1, 1, "Height_int", value));
        QCOMPARE(value, QString("1200"));
        for (const QString& name : {QString("ItemName"), QString("0"), QString("Height_int] from OITM --"),
                                    QString("Height_int,ItemName")}) {
            value = "keep";
            QVERIFY(!service.GetParamLocalizationStatic(1, 1, 1, 1, name, value));
            QCOMPARE(value, QString("keep"));
            QString reply;
            QVERIFY(!service.SaveLocationParamStatic(1, 1, 1, 1, name, "x", StaticParameter::typeOf(name), reply));
            QCOMPARE(reply, QString("Parametr \"%1\" nie jest parametrem statycznym lokalizacji.").arg(name));
        }
        QCOMPARE(fx.scalar("SELECT ItemName FROM zelv_mag_Location_Item WHERE Location = 1").toString(), QString("tajne"));
        QVERIFY(reporter.reports.isEmpty());
    }

    void parameterValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QVariant>("stored");
        const QString notWhole = "Wartość parametru musi być liczbą całkowitą (najwyżej 6 cyfr).";
        QTest::newRow("six digits") << "Height_int" << "int" << "999999" << "" << QVariant(999999);
        QTest::newRow("negative") << "Height_int" << "int" << "-12" << "" << QVariant(-12);
        QTest::newRow("seven digits") << "Height_int" << "int" << "1000000" << notWhole << QVariant();
        QTest::newRow("int text") << "Height_int" << "int" << "12a" << notWhole << QVariant();
        QTest::newRow("int empty clears") << "Height_int" << "int" << "" << "" << QVariant();
        QTest::newRow("cmb 1") << "StatLocation_cmb" << "cmb" << "1" << "" << QVariant(1);
        QTest::newRow("cmb 2") << "StatLocation_cmb" << "cmb" << "2" << "Status lokalizacji może mieć wartość 0 lub 1."
                               << QVariant();
        QTest::newRow("char") << "Description_char" << "char" << "Przy bramie" << "" << QVariant("Przy bramie");
        QTest::newRow("char too long") << "Description_char" << "char" << QString(251, 'x')
                                       << "Wartość parametru może mieć najwyżej 250 znaków." << QVariant();
        QTest::newRow("picture") << "Picture_pic" << "pic" << pngBase64() << "" << QVariant(pngBase64());
        QTest::newRow("picture cleared") << "Picture_pic" << "pic" << "" << "" << QVariant();
        QTest::newRow("no picture") << "Picture_pic" << "pic" << "C:\\obraz.bmp"
                                    << "Przesłany obraz nie jest poprawnym obrazem zapisanym w Base64." << QVariant();
        QTest::newRow("type mismatch") << "Height_int" << "char" << "12" << "Nieprawidłowy typ parametru \"char\"."
                                       << QVariant();
    }

    void parameterValues()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(QVariant, stored);
        DesignerDatabase fx;
        fx.standA1();
        seed::item(fx.db, 1, 1, 1, 1, Value("SR-1"));
        fx.d().run("UPDATE zelv_mag_Location_Item SET Height_int = 7, StatLocation_cmb = NULL WHERE Location = 1");
        clsMagCreate service;
        QString reply;
        QCOMPARE(service.SaveLocationParamStatic(1, 1, 1, 1, name, value, type, reply), message.isEmpty());
        QCOMPARE(reply, message);
        if (message.isEmpty()) {
            const QVariant now = fx.scalar(QString("SELECT %1 FROM zelv_mag_Location_Item WHERE Location = 1").arg(name));
            QCOMPARE(now.isNull(), stored.isNull());
            if (!stored.isNull()) QCOMPARE(now.toString(), stored.toString());
        } else {
            QCOMPARE(fx.scalar("SELECT Height_int FROM zelv_mag_Location_Item WHERE Location = 1").toInt(), 7);
        }
    }

    void parameterOfALocationWithoutMaterialIsRefused()
    {
        DesignerDatabase fx;
        fx.standA1();
        clsMagCreate service;
        QString reply;
        QVERIFY(!service.SaveLocationParamStatic(1, 1, 1, 2, "Height_int", "5", "int", reply));
        QCOMPARE(reply, QString("Lokalizacja nie ma przypisanego surowca; najpierw zapisz surowiec lokalizacji."));
        QVERIFY(!service.SaveLocationParamStatic(1, 1, 4, 1, "Height_int", "5", "int", reply));
        QCOMPARE(reply, QString("Wskazana lokalizacja nie istnieje w magazynie."));
    }

    void groups()
    {
        DesignerDatabase fx;
        fx.standA1();
        seed::group(fx.db, 1, "Śruby", {"SR-1"});
        clsMagCreate service;
        QString reply;
        QVERIFY(!service.AddOrRemoveNewGroup(-1, "  ", 1, reply));
        QCOMPARE(reply, QString("Podaj nazwę nowej grupy surowców."));
        QVERIFY(!service.AddOrRemoveNewGroup(-1, "śruby", 1, reply));
        QCOMPARE(reply, QString("Grupa surowców o nazwie \"śruby\" już istnieje."));
        QVERIFY(!service.AddOrRemoveNewGroup(-1, "Kleje", 9, reply));
        QCOMPARE(reply, QString("Użytkownik 9 nie istnieje w systemie."));
        QVERIFY(service.AddOrRemoveNewGroup(-1, " Kleje ", 1, reply));
        QCOMPARE(fx.scalar("SELECT GroupSurName || OnOrOff FROM zelv_mag_Location_Group WHERE GroupSur = 2").toString(),
                 QString("KlejeY"));

        QVERIFY(!service.AddSurOnGroup(2, "SR-1,XX-9", 1, reply));
        QCOMPARE(reply, QString("Surowiec \"XX-9\" nie istnieje w kartotece."));
        QVERIFY(service.AddSurOnGroup(2, "SR-3,SR-1", 1, reply));
        QCOMPARE(fx.scalar("SELECT group_concat(ItemCode) FROM (SELECT ItemCode FROM zelv_mag_Group_Item "
                           "WHERE GroupSur = 2 ORDER BY ItemCode)").toString(),
                 QString("SR-1,SR-3"));
        QVERIFY(service.AddSurOnGroup(2, "", 1, reply));
        QCOMPARE(fx.scalar("SELECT count(*) FROM zelv_mag_Group_Item WHERE GroupSur = 2").toInt(), 0);

        // In use on a location: kept.
        seed::item(fx.db, 1, 1, 1, 1, Value("SR-1"), Value(1));
        QVERIFY(!service.ConfirmGroupUse(1));
        QVERIFY(!service.DeleteGroupSur(1));
        QVERIFY(service.ConfirmGroupUse(2));
        QVERIFY(service.DeleteGroupSur(2));
        QCOMPARE(fx.scalar("SELECT count(*) FROM zelv_mag_Location_Group").toInt(), 1);
        QCOMPARE(fx.scalar("SELECT count(*) FROM zelv_mag_Group_Item WHERE GroupSur = 1").toInt(), 1);
    }

    void olderIconByName()
    {
        DesignerDatabase fx;
        RecordingReporter reporter;
        fx.standA1();
        fx.d().run("UPDATE zelv_mag_Location SET LocationName = '1_1_1_1_LA_1', LocationIcon = 'LA_Metal.ico' "
                   "WHERE Shelf = 1 AND Location = 1");
        fx.d().run("UPDATE zelv_mag_Location SET LocationName = 'it''s', LocationIcon = NULL WHERE Shelf = 1 AND Location = 2");
        clsMagCreate service;
        QCOMPARE(service.GetIconLoactionName("1_1_1_1_LA_1"), QString("LA_Metal.ico"));
        QCOMPARE(service.GetIconLoactionName("it's"), QString());
        QCOMPARE(service.GetIconLoactionName("none"), QString());
        QVERIFY(reporter.reports.isEmpty());
    }

    void viewsListWhatThePanelsExpect()
    {
        DesignerDatabase fx;
        seed::group(fx.db, 1, "Śruby", {"SR-1"});
        seed::group(fx.db, 2, "Stare", {});
        fx.d().run("UPDATE zelv_mag_Location_Group SET OnOrOff = 'N' WHERE GroupSur = 2");
        const RecordSet groups = fx.db.connection().open("select * from Zelv_vv_mag_Group_On_Localization");
        QCOMPARE(groups.recordCount(), 2);
        QCOMPARE(groups.value(0, 0).toInt32(), 0);
        const RecordSet params = fx.db.connection().open("select * from Zelv_vv_mag_Param_Location");
        QCOMPARE(params.value(0, 0).toText(), QString("0"));
        QCOMPARE(params.value(0, 1).toText(), QString("wybierz"));
        const RecordSet members = fx.db.connection().open("select * from Zelv_vv_mag_Sur_Location_group where xxx_GroupSur = 1");
        QCOMPARE(members.recordCount(), 1);
        QCOMPARE(members.columns().last().name, QString("xxx_GroupSur"));
        const RecordSet ranks = fx.db.connection().open(
            "select '0' as Rank,'wybierz' RankName UNION ALL select Rank,RankName from zelv_mag_Rank(nolock) order by Rank");
        QCOMPARE(ranks.value(0, 1).toText(), QString("wybierz"));
        QCOMPARE(ranks.value(3, 1).toText(), QString("Bufor"));
    }
};

QTEST_MAIN(TestDesignerObjects)
#include "tst_designerobjects.moc"
