#include "map/LocationNameLists.h"
#include "map/MapNames.h"

#include <QTest>

class TestMapNames : public QObject {
    Q_OBJECT

private slots:
    void sizeCodes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("location");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("only one") << 1 << 1 << "LC" << "xxx.ico";
        QTest::newRow("first of two") << 2 << 1 << "LA" << "x.ico";
        QTest::newRow("second of two") << 2 << 2 << "LB" << "xx.ico";
        QTest::newRow("first of three") << 3 << 1 << "LA" << "x.ico";
        QTest::newRow("third of three") << 3 << 3 << "LA" << "x.ico";
        QTest::newRow("beyond the table") << 4 << 1 << "" << "";
    }

    void sizeCodes()
    {
        QFETCH(int, count);
        QFETCH(int, location);
        QFETCH(QString, code);
        QFETCH(QString, placeholder);
        QCOMPARE(PictureTag::sizeText(MapNames::locationSizeCode(count, location)), code);
        QCOMPARE(MapNames::placeholderIcon(MapNames::locationSizeCode(count, location)), placeholder);
    }

    void tags()
    {
        using Size = PictureTag::Size;
        QCOMPARE(PictureTag::location({1, 3, 2, 1}, Size::LA, 17).text(), QStringLiteral("1_3_2_1_LA_17"));
        QCOMPARE(PictureTag::location({1, 1, 1, 1}, Size::LC, 2).text(), QStringLiteral("1_1_1_1_LC_2"));
        QCOMPARE(PictureTag::location({-32768, 32767, 0, -1}, Size::None, 2147483647).text(),
                 QStringLiteral("-32768_32767_0_-1__2147483647"));
        QCOMPARE(PictureTag::stand(1, 4, "").text(), QStringLiteral("R_1_4_"));
        QCOMPARE(PictureTag::stand(12, 103, "Reg_A.ico").text(), QStringLiteral("R_12_103_Reg_A.ico"));
        QCOMPARE(PictureTag().text(), QString());
    }

    // A stored name names a location picture exactly when it is the text of the picture's tag:
    // read back, it gives that tag; any other text (a number written otherwise, another size
    // code, parts missing or more) gives none; the empty name the untagged picture's.
    void namesReadAsTags_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("names");
        for (const char* name : {"1_3_2_1_LA_17", "1_1_1_1_LC_2", "-32768_32767_0_-1__2147483647", "12_103_4_3_LB_3001", ""})
            QTest::newRow(*name ? name : "empty") << QString::fromLatin1(name) << true;
        for (const char* name : {"01_3_2_1_LA_17", "1_3_2_1_LA_017", "+1_3_2_1_LA_17", "-0_3_2_1_LA_17", "1_3_2_1_LD_17",
                                 "1_3_2_1_L_17", "1_3_2_1_LAA_17", "1_3_2_LA_17", "1_3_2_1_LA_17_", "1_3_2_1_LA",
                                 "40000_3_2_1_LA_17", "1_3_2_1_LA_99999999999", "R_1_4_", "1_3_2_1_la_17", " 1_3_2_1_LA_17",
                                 "1_3_2_1_LA_1 7", "1_3_2_1_ĄA_17"})
            QTest::newRow(name) << QString::fromUtf8(name) << false;
    }
    void namesReadAsTags()
    {
        QFETCH(QString, name);
        QFETCH(bool, names);
        const std::optional<PictureTag> fromText = PictureTag::fromLocationName(name);
        const std::optional<PictureTag> fromBytes = PictureTag::fromLocationName(QUtf8StringView(name.toUtf8()));
        QCOMPARE(fromText.has_value(), names);
        QCOMPARE(fromBytes.has_value(), names);
        if (names) {
            QCOMPARE(fromText->text(), name);
            QVERIFY(*fromText == *fromBytes);
        }
    }

    void iconNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fill 0") << MapNames::fillIcon("LA", 0) << "LA_G_00.ico";
        QTest::newRow("fill 5") << MapNames::fillIcon("LA", 5) << "LA_G_05.ico";
        QTest::newRow("fill 7") << MapNames::fillIcon("LA", 7) << "LA_G_07.ico";
        QTest::newRow("fill 99") << MapNames::fillIcon("LA", 99) << "LA_G_99.ico";
        QTest::newRow("fill 100") << MapNames::fillIcon("LB", 100) << "LB_G_100.ico";
        QTest::newRow("fill above 100 clamps") << MapNames::fillIcon("LC", 130) << "LC_G_100.ico";
        QTest::newRow("fill below 0 clamps") << MapNames::fillIcon("LC", -15) << "LC_G_00.ico";
        QTest::newRow("error icon") << MapNames::errorIcon("LB") << "LB_R_Err.ico";
        QTest::newRow("several materials") << MapNames::severalMaterialsIcon("LC") << "LC_M_00.ico";
        QTest::newRow("stand icon") << MapNames::standIcon("S1.ico") << "S1.ico";
        QTest::newRow("stand without icon") << MapNames::standIcon("") << "Reg.ico";
        QTest::newRow("marker row 2 stand 7") << MapNames::standMarkerIcon(2, 7) << "RR2_S_07.ico";
        QTest::newRow("marker row 10 stand 12") << MapNames::standMarkerIcon(10, 12) << "RR10_S_12.ico";
        QTest::newRow("marker stand 112") << MapNames::standMarkerIcon(1, 112) << "RR1_S_12.ico";
        QTest::newRow("two chars of -5") << MapNames::twoChars(-5) << "-5";
        QTest::newRow("two chars of -15") << MapNames::twoChars(-15) << "15";
    }

    void iconNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(name, expected);
    }

    void nameListsSplitAt251_data()
    {
        QTest::addColumn<int>("names");
        QTest::addColumn<QList<int>>("sizes");
        QTest::newRow("none") << 0 << QList<int>{0, 0, 0};
        QTest::newRow("one") << 1 << QList<int>{1, 0, 0};
        QTest::newRow("251 fill the first") << 251 << QList<int>{251, 0, 0};
        QTest::newRow("252nd opens the second") << 252 << QList<int>{251, 1, 0};
        QTest::newRow("502 fill the second") << 502 << QList<int>{251, 251, 0};
        QTest::newRow("503rd opens the third") << 503 << QList<int>{251, 251, 1};
        QTest::newRow("the third has no limit") << 900 << QList<int>{251, 251, 398};
    }

    void nameListsSplitAt251()
    {
        QFETCH(int, names);
        QFETCH(QList<int>, sizes);
        LocationNameLists lists;
        for (int i = 1; i <= names; ++i) lists.append(QStringLiteral("n%1").arg(i));
        for (int l = 0; l < 3; ++l) QCOMPARE(lists.names(l), sizes[l]);
        const auto first = [&](int l) { return lists.joined(l).section(QLatin1Char(','), 0, 0); };
        if (names >= 252) QCOMPARE(first(1), QStringLiteral("n252"));
        if (names >= 503) QCOMPARE(first(2), QStringLiteral("n503"));
        if (names == 252) QCOMPARE(lists.joined(2), QString());
        if (names == 0) QCOMPARE(lists.joined(0), QString());
        if (names == 1) QCOMPARE(lists.joined(0), QStringLiteral("n1"));
        QCOMPARE(lists.joined(0).section(QLatin1Char(','), -1),
                 names ? QStringLiteral("n%1").arg(std::min(names, 251)) : QString());
    }

    // Long names (two- and three-digit stands) close a list before its 251st name, so that its
    // joined text stays under 4000 characters; only the third list can overflow.
    void nameListsSplitBelow4000_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("names");
        QTest::addColumn<QList<int>>("sizes");
        QTest::addColumn<bool>("fits");
        QTest::newRow("short names split at 251") << 10 << 300 << QList<int>{251, 49, 0} << true;
        QTest::newRow("250 names of 15 make 3999") << 15 << 251 << QList<int>{250, 1, 0} << true;
        QTest::newRow("names of 17 split at 222") << 17 << 500 << QList<int>{222, 222, 56} << true;
        QTest::newRow("third list too long") << 17 << 700 << QList<int>{222, 222, 256} << false;
    }

    void nameListsSplitBelow4000()
    {
        QFETCH(int, length);
        QFETCH(int, names);
        QFETCH(QList<int>, sizes);
        QFETCH(bool, fits);
        LocationNameLists lists;
        QStringList all;
        for (int i = 1; i <= names; ++i) {
            const QString number = QString::number(i);
            all << QString(length - number.size(), QLatin1Char('_')) + number;
            lists.append(all.last());
        }
        for (int l = 0; l < 3; ++l) QCOMPARE(lists.names(l), sizes[l]);
        QCOMPARE(lists.fitWriteBack(), fits);
        QStringList joined;
        for (int l = 0; l < 3; ++l)
            if (!lists.joined(l).isEmpty()) joined << lists.joined(l);
        QCOMPARE(joined.join(QLatin1Char(',')), all.join(QLatin1Char(',')));  // building order kept
        for (int l = 0; l < 2; ++l) QVERIFY(lists.joined(l).size() < LocationNameLists::MaxJoinedLength);
    }

    void aListChangedFromOutsideIsMeasuredAgain()
    {
        LocationNameLists lists;
        lists.append(QStringLiteral("n1"));
        lists.set(0, QString(3990, QLatin1Char('a')), 1);
        // 3990, a comma and 9: the joined list would reach 4000
        lists.append(QString(9, QLatin1Char('b')));
        QCOMPARE(lists.names(0), 1);
        QCOMPARE(lists.joined(1), QString(9, QLatin1Char('b')));
    }

    void joinedListsMustStayUnder4000_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("fits");
        for (int list = 0; list < 3; ++list) {
            QTest::addRow("list %d at 3999", list + 1) << list << 3999 << true;
            QTest::addRow("list %d at 4000", list + 1) << list << 4000 << false;
        }
    }

    void joinedListsMustStayUnder4000()
    {
        QFETCH(int, list);
        QFETCH(int, length);
        QFETCH(bool, fits);
        LocationNameLists lists;
        // two names and a comma, so the measure is of the joined text
        lists.set(list, QString(length - 2, QLatin1Char('a')) + QStringLiteral(",b"), 2);
        QCOMPARE(lists.joined(list).size(), length);
        QCOMPARE(lists.fitWriteBack(), fits);
    }
};

QTEST_MAIN(TestMapNames)
#include "tst_mapnames.moc"
