// The designer window over the embedded database: the stand editor, the location panel with
// its static parameters and pictures, the group panel and the older map builder.

#include "support/DesignerFixture.h"

#include "data/Session.h"
#include "labels/LabelDocument.h"
#include "labels/LabelTemplates.h"
#include "screens/designer/StandEditorRules.h"
#include "screens/designer/frmMagCreate.h"
#include "services/RunValues.h"
#include "services/clsMagCreate.h"
#include "suitedb/engine/ProcedureCall.h"
#include "suitedb/objects/ProcedureKit.h"
#include "support/FakeLabelPrinters.h"
#include "support/MsgBoxRecorder.h"
#include "support/PdfBarCode.h"
#include "support/RecordingConnection.h"
#include "tds/TdsEndpoint.h"
#include "widgets/DataCombo.h"
#include "widgets/KeyedToolBar.h"
#include "widgets/ListView.h"
#include "widgets/OpenFileDialog.h"
#include "widgets/ProgramLook.h"
#include "widgets/Twips.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolBar>
#include <QtTest>

namespace {

// Writes a small picture file for the dialog tests. Any format but "TIFF" goes through
// QImage::save, which picks its writer from the format name, so the file's content, not its
// extension, carries the format. QVERIFY returns from this helper only, so a failed write lets the
// calling test go on and fail later on the file.
void writePicture(const QString& path, const char* format)
{
    if (qstrcmp(format, "TIFF") == 0) {  // the header alone: no TIFF writer is needed
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The length 4 keeps the embedded NUL, which a plain C string would end at. It gives the
        // little-endian TIFF signature, followed by 64 zero bytes.
        file.write(QByteArray("II*\0", 4) + QByteArray(64, '\0'));
        return;
    }
    // An 8×8 blue image, so every accepted format gets a small, valid picture.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(path, format));
}

// The designer shown over a seeded warehouse: row A with stands 1 (shelves of 3, 2, 1
// locations) and 3, row B empty.
struct Designer {
    // The database fixture, built from the given catalog. The window is declared after it, so it
    // is constructed after the database and destroyed before it.
    DesignerDatabase fx;
    // Records every message box the window raises. Tests count its entries and read the last text,
    // title and style. The answer it gives to questions is set with answer().
    MsgBoxRecorder boxes;
    // Collects error reports. Most tests end by checking it is still empty.
    RecordingReporter reporter;
    frmMagCreate window;
    // What the replaced open-file dialog returns. An empty string acts as a cancel:
    // newStandIsSavedReselectedAndDrawn shows that the icon name then stays as it was.
    QString chosenFile;
    // The handler in place before this designer's, put back by the destructor so later tests see
    // the dialog as they found it.
    OpenFileHandler previousDialog;
    // Every filter the window passed to the dialog, in order. The icon test reads the last one.
    QStringList dialogFilters;

    // Seeds the data before show(), so the window's opening reads see the extra stand, its
    // locations and the description. The window itself is already constructed by then, because
    // members are built before this body runs.
    explicit Designer(const SuiteCatalog& catalog = suiteObjects()) : fx(catalog)
    {
        fx.standA1();
        // Stand 3 of row A, with the second icon. storedStandLoadsAndOffersItsShelves expects this
        // icon after a click on stand 3.
        seed::stand(fx.db, 1, 3, 1, 4000, 3000, Value("RegA02.ico"));
        // Locations of stand 3. The removal test puts material on A-3-1-2, so that stand cannot be
        // removed.
        seed::locations(fx.db, 1, 3, {2});
        // Read back as the editor's description when stand 1 is chosen.
        fx.d().run("UPDATE zelv_mag_Stand SET StandDescription = 'Przy bramie' WHERE Stand = 1");
        // Points the stand icon folder at the fixture's icons. The icon check and the path dialog
        // look there.
        runValues().PathBitmapMagSur = fx.icons.path();
        // User 1 matches the rows the label test inserts into Zelv_PrintActiveUser. SetPrintRaport
        // then finds that user's templates.
        runValues().UserSign = 1;
        // Replaces the file dialog for the designer's lifetime. Each call records its filter and
        // answers with chosenFile, without a modal dialog.
        previousDialog = setOpenFileHandler([this](const QString&, const QString&, const QString& filter) {
            dialogFilters << filter;
            return chosenFile;
        });
        window.show();
    }
    // Closes first, then restores the handler, so nothing the window does on closing can reach a
    // dialog handler that no longer exists.
    ~Designer()
    {
        window.close();
        setOpenFileHandler(previousDialog);
    }

    // Emits the toolbar's actionTriggered for the keyed button, the same signal a user's click
    // sends. The window's own toolbar handler runs as it would for that click.
    void click(QToolBar* bar, const QString& key) { bar->actionTriggered(buttonOf(bar, key)); }

    // Rank first, then stand, in the order a user picks them. The stand is set only after its row
    // is chosen.
    void chooseStand(int rank, int stand)
    {
        window.frmCreate->dtcRank->setBoundText(QString::number(rank));
        window.frmCreate->dtcStand->setBoundText(QString::number(stand));
    }

    // The index of the stand's picture in the map's image array. Tests read a value above 0 as
    // "drawn" and -1 as "not on the map".
    int standPicture(int rank, int stand) { return standPictureIndex(*window.imgBookStand, rank, stand); }

    // The index of the location's picture. imglocation_Click takes it to choose the location as a
    // map click would.
    int locationPicture(int rank, int stand, int shelf, int location)
    {
        return locationPictureIndex(*window.imglocation, rank, stand, shelf, location);
    }

    // Lists each of the four shelf frames that is not hidden, in order, by its combo's text. A "*"
    // marks an enabled combo. Example: stand 1 with shelf 1 chosen gives {"3*","2","1"}, where
    // only the chosen shelf is editable.
    QStringList shownShelves() const
    {
        const StandEditor& editor = *window.frmCreate;
        QStringList shown;
        for (int k = 0; k < 4; ++k)
            if (!editor.frmShelf_[k]->isHidden())
                shown << editor.cmbShelf_[k]->currentText() + (editor.cmbShelf_[k]->isEnabled() ? "*" : "");
        return shown;
    }
};

}

class TestMagCreate : public QObject {
    Q_OBJECT

    OwnCacheFolder ownCache;  // counting new label PDFs needs a cache of our own

private slots:
    // Applies the program's look before any window opens, because the placement checks depend on
    // the toolbar heights. It then takes a cache of its own and checks that the label PDF folder
    // lies inside it, so the label test's before/after count of PDFs sees only files made here.
    void initTestCase()
    {
        ProgramLook::apply();  // the toolbars' heights the window's placements use
        QVERIFY(ownCache.take());
        QVERIFY(LabelDocument::pdfFolder().startsWith(ownCache.path()));
    }

    // Cases for the SQL text that fills a shelf combo, as a function of the stand (-1 new, 0 none
    // chosen) and its shelf count. "wybierz" leads while there are no shelves. "Nowa" (-1) is
    // offered while fewer than four shelves exist. A fifth shelf, or a count of -1 for a stored
    // stand, gives an empty text.
    void shelfListTexts_data()
    {
        QTest::addColumn<int>("stand");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("new stand") << -1 << -1
                                   << "select 0 as ShelfID ,N'wybierz' as ShelfName Union ALL select -1 as ShelfID ,N'Nowa' as ShelfName";
        QTest::newRow("nothing chosen") << 0 << 0 << "select 0 as ShelfID ,N'wybierz' as ShelfName";
        QTest::newRow("stored, no shelves") << 2 << 0
                                            << "select 0 as ShelfID ,N'wybierz' as ShelfName Union ALL select -1 as ShelfID ,N'Nowa' as ShelfName";
        // Worked case: one stored shelf gives "Półka 1" with id 1, then "Nowa" with id -1, joined
        // by UNION ALL. No "wybierz" row is added.
        QTest::newRow("one") << 2 << 1
                             << "select 1 as ShelfID ,N'Półka 1' as ShelfName Union ALL select -1 as ShelfID ,N'Nowa' as ShelfName";
        QTest::newRow("four, no new") << 2 << 4
                                      << "select 1 as ShelfID ,N'Półka 1' as ShelfName Union ALL select 2 as ShelfID ,N'Półka 2' "
                                         "as ShelfName Union ALL select 3 as ShelfID ,N'Półka 3' as ShelfName Union ALL select 4 "
                                         "as ShelfID ,N'Półka 4' as ShelfName";
        QTest::newRow("five") << 2 << 5 << "";
        QTest::newRow("-1 of a stored stand") << 2 << -1 << "";
    }

    // The qint16 casts match the parameter types of shelfListText.
    void shelfListTexts()
    {
        QFETCH(int, stand);
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(StandEditorRules::shelfListText(qint16(stand), qint16(count)), text);
    }

    // Each row gives the four shelf texts, the number of shelves being sent, the icon name, the
    // X/Y texts, the expected refusal ("" for accepted) and the counts the check writes out.
    void validation_data()
    {
        QTest::addColumn<QStringList>("shelves");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<int>>("counts");
        const QString x = "Położenie ragału poza granicami magazynu, zmien parametr położenia X - (X(min) = 200 ; X(max) = 14500) !!!";
        const QString y = "Położenie ragału poza granicami magazynu, zmien parametr położenia Y  - (Y(min) = 1100 ; Y(max) = 8500) !!!";
        const QString badIcon = "Podana nazwa dla ikony regału jest błędna !!!";
        const QStringList ok{"3", "2", "1", "0"};
        // Both limits are inclusive: X 200 and Y 1100 pass, X 199 and Y 1099 fail. The same holds
        // at 14500 and 8500.
        QTest::newRow("low bounds") << ok << 4 << "RegA01.ico" << "200" << "1100" << "" << QList<int>{3, 2, 1, 0};
        // Spaces around the icon name are accepted. Sending two shelves copies only the first two
        // counts: {3,2,0,0}.
        QTest::newRow("high bounds") << ok << 2 << " RegA01.ico " << "14500" << "8500" << "" << QList<int>{3, 2, 0, 0};
        QTest::newRow("X 199") << ok << 1 << "RegA01.ico" << "199" << "2000" << x << QList<int>{3, 0, 0, 0};
        QTest::newRow("X 14501") << ok << 1 << "RegA01.ico" << "14501" << "2000" << x << QList<int>{3, 0, 0, 0};
        // A left position of 0 is refused like any other X outside 200..14500. "abc", which reads
        // as no number, is refused the same way.
        QTest::newRow("X 0 of a new stand") << ok << 1 << "RegA01.ico" << "0" << "2000" << x << QList<int>{3, 0, 0, 0};
        QTest::newRow("X no number") << ok << 1 << "RegA01.ico" << "abc" << "2000" << x << QList<int>{3, 0, 0, 0};
        QTest::newRow("Y 1099") << ok << 1 << "RegA01.ico" << "300" << "1099" << y << QList<int>{3, 0, 0, 0};
        QTest::newRow("Y 8501") << ok << 1 << "RegA01.ico" << "300" << "8501" << y << QList<int>{3, 0, 0, 0};
        QTest::newRow("icon missing") << ok << 1 << "RegZ.ico" << "300" << "2000" << badIcon << QList<int>{3, 0, 0, 0};
        // The icon must be a bare file name found in the icon folder. A relative path is refused,
        // as are an empty name and a missing file.
        QTest::newRow("icon in a folder") << ok << 1 << "../Ikony/RegA01.ico" << "300" << "2000" << badIcon
                                          << QList<int>{3, 0, 0, 0};
        QTest::newRow("icon empty") << ok << 1 << "" << "300" << "2000" << badIcon << QList<int>{3, 0, 0, 0};
        // The checks run in order shelf, icon, X. The "-----" on the second shelf is reported even
        // though the icon and the position are also wrong.
        QTest::newRow("first fault: shelf before icon and X")
            << QStringList{"3", "-----", "1", "0"} << 2 << "" << "0" << "0"
            << "Podana ilość lokalizacji na półce drugiej jest nie poprawna !!!" << QList<int>{3, 0, 0, 0};
        QTest::newRow("first fault: icon before X") << ok << 1 << "" << "0" << "0" << badIcon << QList<int>{3, 0, 0, 0};
        // "-----" on shelves beyond those being sent is not checked, and they send 0.
        QTest::newRow("hidden shelves are not checked")
            << QStringList{"2", "-----", "-----", "-----"} << 1 << "RegA01.ico" << "300" << "2000" << ""
            << QList<int>{2, 0, 0, 0};
        // With two shelves sent, a "-----" on shelf 1 takes the stored count from the callback (7
        // in the test), while shelf 2 sends its typed 1.
        QTest::newRow("----- below the edited shelf sends the stored count")
            << QStringList{"-----", "1", "-----", "-----"} << 2 << "RegA01.ico" << "300" << "2000" << ""
            << QList<int>{7, 1, 0, 0};
        QTest::newRow("shelf 0 sends nothing") << QStringList{"-----", "-----", "-----", "-----"} << 0 << "RegA01.ico"
                                               << "300" << "2000" << "" << QList<int>{0, 0, 0, 0};
    }

    // Builds an icon folder holding only RegA01.ico and fills the edited stand from the row. The
    // callback answers 7 for any shelf, so a 7 in the written counts shows where the stored count
    // was used.
    void validation()
    {
        QFETCH(QStringList, shelves);
        QFETCH(int, sent);
        QFETCH(QString, icon);
        QFETCH(QString, left);
        QFETCH(QString, top);
        QFETCH(QString, message);
        QFETCH(QList<int>, counts);
        QTemporaryDir folder;
        QDir(folder.path()).mkdir("Ikony");
        const QString icons = folder.path() + "/Ikony";
        writeIcons(icons, {"RegA01.ico"});
        StandEditorRules::EditedStand edited;
        for (int k = 0; k < 4; ++k) edited.shelfTexts[k] = shelves[k];
        edited.iconName = icon;
        edited.leftText = left;
        edited.topText = top;
        std::array<qint16, 4> sentCounts{};
        QCOMPARE(StandEditorRules::check(edited, sent, icons, [](int) { return qint16(7); }, sentCounts), message);
        // Counts are compared for accepted rows and for rows sending one shelf. The failing
        // one-shelf rows expect {3,0,0,0}, so the first shelf's count is written even when a later
        // check refuses.
        if (message.isEmpty() || sent == 1)
            for (int k = 0; k < 4; ++k) QCOMPARE(int(sentCounts[k]), counts[k]);
    }

    // The state right after opening: the location print key is off, the side panels are hidden,
    // the rank, stand and shelf combos sit on "0", no shelf frames are shown, and the editor lies
    // at 7000 twips.
    void loadState()
    {
        Designer d;
        frmMagCreate& w = d.window;
        QVERIFY(!buttonOf(w.tlbCmd, "key_PrintEtykieteLocation")->isEnabled());
        QVERIFY(w.frmAddSurOnLocalization->cmbStatusLocation->isHidden());
        QVERIFY(w.frmDefGroupLocation->isHidden());
        QVERIFY(w.frmAddSurOnLocalization->isHidden());
        QCOMPARE(w.frmCreate->dtcRank->BoundText(), QString("0"));
        QCOMPARE(w.frmCreate->dtcStand->BoundText(), QString("0"));
        QCOMPARE(w.frmCreate->dtcShelfCount->BoundText(), QString("0"));
        QCOMPARE(d.shownShelves(), QStringList());
        QCOMPARE(w.frmCreate->cmbShelf_[0]->count(), 5);
        QCOMPARE(w.frmAddSurOnLocalization->dtcParamLocation->BoundText(), QString("0"));
        QVERIFY(d.standPicture(1, 1) > 0);
        QCOMPARE(w.frmCreate->y(), twipsToPixels(7000));
        QCOMPARE(buttonOf(w.frmAddSurOnLocalization->tlbSaveParamLocalization, "key_Save")->text(),
                 QString("&Zapisz parametr"));

        // "Góra" puts the editor under twice the main toolbar's 330 twips; clearing it gives
        // the load placement again.
        QCOMPARE(pixelsToTwips(w.tlbCmd->height()), 330);
        // The handler is called by hand after setChecked, because it reads the box's state rather
        // than reacting to the change.
        w.chkFramePozytion->setChecked(true);
        w.chkFramePozytion_Click();
        // Worked number: 2 × 330 + 100 = 760 twips from the top. The location panel follows
        // directly under the editor.
        QCOMPARE(w.frmCreate->y(), twipsToPixels(2 * 330 + 100));
        QCOMPARE(w.frmAddSurOnLocalization->y(), w.frmCreate->y() + w.frmCreate->height());
        w.chkFramePozytion->setChecked(false);
        w.chkFramePozytion_Click();
        QCOMPARE(w.frmCreate->y(), twipsToPixels(7000));

        // Closing and opening again gives the same combos.
        const int ranks = w.frmCreate->dtcRank->count();
        w.close();
        w.show();
        QCOMPARE(w.frmCreate->dtcRank->count(), ranks);
        QCOMPARE(w.frmCreate->cmbShelf_[0]->count(), 5);
        // The status combo holds two entries, the two statuses the parameter tests choose from.
        // The close-and-show cycle must not add duplicates to it or to the rank and shelf combos.
        QCOMPARE(w.frmAddSurOnLocalization->cmbStatusLocation->count(), 2);
        QCOMPARE(d.boxes.count(), 0);
        QVERIFY(d.reporter.reports.isEmpty());
    }

    // Over the wire the designer's opening reads and the map's stand query go in one request,
    // the rest of the build in two: three requests at a reopening, four at the first opening,
    // whose shelf query is prepared first.
    void openingRequests()
    {
        // Request totals exist only when the database is reached through a TDS endpoint. Otherwise
        // the test is skipped.
        Designer d;
        Tds::Endpoint* endpoint = d.fx.db.endpoint();
        if (!endpoint) QSKIP("counted over the wire only");
        // Read before the close, so it covers the fixture's first opening. The comparison below
        // expects exactly 4 at that point.
        const quint64 first = endpoint->totals().requests;
        d.window.close();
        const quint64 before = endpoint->totals().requests;
        d.window.show();
        // Only the requests made by the reopening, counted from the total taken after the close.
        QCOMPARE(endpoint->totals().requests - before, quint64(3));
        // The first opening also asks the write-back's parameter list, with the opening reads.
        QCOMPARE(first, quint64(4));
        QCOMPARE(d.boxes.count(), 0);
        QVERIFY(d.reporter.reports.isEmpty());
    }

    // What the window shows after opening is what it shows when its reads go one by one.
    void openingReadsAheadShowTheSame()
    {
        // Snapshots every item and the bound value of six combos, with "|" between combos, plus
        // the pictures of stand 1-1 and location 1-1-1-1. It is taken once with the normal
        // connection, then again after a reopening through a recording connection whose reads go
        // one by one.
        Designer d;
        auto shown = [&] {
            QStringList texts;
            for (DataCombo* combo : {d.window.frmCreate->dtcRank, d.window.frmCreate->dtcStand,
                                     d.window.frmCreate->dtcShelfCount, d.window.frmAddSurOnLocalization->dtcSurOnLOcalization,
                                     d.window.frmAddSurOnLocalization->dtcGroupOnLocalization,
                                     d.window.frmAddSurOnLocalization->dtcParamLocation}) {
                for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
                texts << combo->BoundText() << QStringLiteral("|");
            }
            texts << QString::number(d.standPicture(1, 1)) << QString::number(d.locationPicture(1, 1, 1, 1));
            return texts;
        };
        const QStringList ahead = shown();
        d.window.close();
        RecordingConnection alone(*Session::connection());
        // Swapped in only around show(), and put back right after, so the later snapshot and the
        // fixture's destructor use the fixture's own connection.
        Session::setConnection(&alone);
        d.window.show();
        Session::setConnection(&d.fx.db.connection());
        // More than eight opened on the recorder shows the reopening really ran its reads through
        // it.
        QVERIFY(alone.opened > 8);
        QCOMPARE(shown(), ahead);
        QCOMPARE(d.boxes.count(), 0);
    }

    // The print key checks the address and prints nothing: no box, no template chosen.
    void printKeyChecksTheAddress()
    {
        Designer d;
        // The key is disabled at load, so the window's handler is called directly to reach its
        // address check. With no location chosen, it answers with one box.
        d.window.tlbCmd_ButtonClick(buttonOf(d.window.tlbCmd, "key_PrintEtykieteLocation"));
        QCOMPARE(d.boxes.count(), 1);
        QCOMPARE(d.boxes.last().text, QString("Nie prawidłowy parametr przekazywany do wydruku etykiety lokalizacji !!!"));
        // With location 1-1-1-1 chosen, print and template add no box. The report file and the
        // status stay empty, so neither key chose a template or started printing.
        d.window.frmAddSurOnLocalization->imglocation_Click(d.locationPicture(1, 1, 1, 1));
        d.window.tlbCmd_ButtonClick(buttonOf(d.window.tlbCmd, "key_PrintEtykieteLocation"));
        d.window.tlbCmd_ButtonClick(buttonOf(d.window.tlbCmd, "key_Templete"));
        QCOMPARE(d.boxes.count(), 1);
        QCOMPARE(d.window.frmAddSurOnLocalization->txtRaportFile->text(), QString());
        QCOMPARE(d.window.lblStatus->text(), QString());
        QVERIFY(d.reporter.reports.isEmpty());
    }

    // The designer's label operations, which the suite's callers use: without a template of
    // the user the print stops at the notice; with one it prints the location's label (a PDF
    // on a machine without printers, named in the status) whose Code 128 reads back as the
    // location's barcode text.
    void locationLabelPrintsThroughTheTemplate()
    {
        // Stands for a machine with no printers, so a successful print writes a PDF. The two tools
        // checked next turn that PDF back into barcode text.
        FakeLabelPrinters none;
        QVERIFY2(!QStandardPaths::findExecutable("gs").isEmpty() && !QStandardPaths::findExecutable("zbarimg").isEmpty(),
                 "gs and zbarimg are installed by scripts/install-deps.sh");
        Designer d;
        QTemporaryDir suite;
        // The template folder is looked up under this path. It is cleared again right after the
        // print, because the temporary folder goes away when the test ends.
        runValues().ApplicationPath = suite.path();
        // With no report rows in the database, no template file is chosen. The print then stops at
        // the notice, after the status already shows the connecting text.
        d.window.SetPrintRaport();
        QCOMPARE(d.window.frmAddSurOnLocalization->txtRaportFile->text(), QString());
        QVERIFY(!d.window.PrintEtykietaLocation("1", "3", "1", "2"));
        QCOMPARE(d.boxes.count(), 1);
        QCOMPARE(d.boxes.last().title, QString("Komunkat"));
        QCOMPARE(d.boxes.last().text, QString("Brak wybranego szablonu wydruku etykiety lokalizacji"));
        QCOMPARE(d.window.lblStatus->text(), QString("Łączenie z generatorem etykiet"));

        // The label printer: none assigned reads as "", else the suite's name for code 100,
        // asked of the procedure by its name in the dbo schema.
        Connection* connection = Session::connection();
        // Records the names of the procedures called while it is installed, so the two printer
        // lookups can be checked by name.
        RecordingConnection called(*connection);
        Session::setConnection(&called);
        // No row for code 100 gives an empty name. After the insert, the same call returns the
        // stored name.
        QCOMPARE(d.window.magCreate()->GetPrintersName(1, 100), QString());
        d.fx.d().run("INSERT INTO Zelv_Printers VALUES (100, 'Zebra GK420')");
        QCOMPARE(d.window.magCreate()->GetPrintersName(1, 100), QString("Zebra GK420"));
        Session::setConnection(connection);
        QCOMPARE(called.names, QStringList(2, "dbo.Zelv_Get_PrintersName"));
        // The printer row is removed again before the template part.
        d.fx.d().run("DELETE FROM Zelv_Printers");

        QDir().mkpath(suite.filePath("Etykiety"));
        QFile label(suite.filePath("Etykiety/EtykietaLokalizacji.html"));
        QVERIFY(label.open(QIODevice::WriteOnly));
        // Each placeholder takes one part of the address. The image marks where the barcode goes,
        // and {{BarCode}} adds its text.
        label.write("<html><body><p>{{Rank}}-{{Stand}}-{{Shelf}}-{{Location}}</p>"
                    "<p><img src=\"orlavik:barcode\"></p><p>{{BarCode}}</p></body></html>");
        label.close();
        // Two reports in different form groups, both active for user 1. SetPrintRaport must pick
        // the one of group 3: file EtykietaLokalizacji.html, code 1.
        d.fx.d().run("INSERT INTO Zelv_ListPrint (RaportCode, RaportName, RaportFile, RaporFileWath, GroupForm) "
                     "VALUES (1, 'Etykieta lokalizacji', 'EtykietaLokalizacji.html', NULL, 3), "
                     "(2, 'Etykieta paczki', 'EtykietaPaczki.html', NULL, 4)");
        d.fx.d().run("INSERT INTO Zelv_PrintActiveUser (UserSign, GroupForm, RaportCode) VALUES (1, 3, 1), (1, 4, 2)");
        d.window.SetPrintRaport();
        QCOMPARE(d.window.frmAddSurOnLocalization->txtRaportFile->text(), QString("EtykietaLokalizacji.html"));
        QCOMPARE(d.window.frmAddSurOnLocalization->txtRaportCode->text(), QString("1"));

        // PDFs that already exist are set aside, so exactly one new file must appear after the
        // print. The status must name that file.
        const QStringList before = QDir(LabelDocument::pdfFolder()).entryList({"*.pdf"});
        QVERIFY(d.window.PrintEtykietaLocation("1", "3", "1", "2"));
        runValues().ApplicationPath.clear();
        QCOMPARE(d.boxes.count(), 1);
        QVERIFY(d.reporter.reports.isEmpty());
        QStringList after = QDir(LabelDocument::pdfFolder()).entryList({"*.pdf"});
        for (const QString& old : before) after.removeAll(old);
        QCOMPARE(after.size(), 1);
        const QString pdf = QDir(LabelDocument::pdfFolder()).filePath(after.first());
        QCOMPARE(d.window.lblStatus->text(), "Etykieta zapisana w pliku " + pdf);
        // The barcode text built from today's date and the address 1-3-1-2 is 14 characters.
        // Decoding the PDF must give it as Code 128.
        const QString barCode = LabelTemplates::locationBarCode(QDate::currentDate(), "1", "3", "1", "2");
        QCOMPARE(barCode.size(), 14);
        QCOMPARE(decodePdf(pdf), "CODE-128:" + barCode);
    }

    // Choosing stand 1-1 fills the editor from the stored row: icon, position 1000/3000, the
    // enabled flag, the description and a loaded icon preview.
    void storedStandLoadsAndOffersItsShelves()
    {
        Designer d;
        frmMagCreate& w = d.window;
        d.chooseStand(1, 1);
        QCOMPARE(w.frmCreate->txtImageName->text(), QString("RegA01.ico"));
        QCOMPARE(w.frmCreate->txtLeft->text(), QString("1000"));
        QCOMPARE(w.frmCreate->txtTop->text(), QString("3000"));
        QVERIFY(w.frmCreate->chkStandEnable->isChecked());
        QCOMPARE(w.frmCreate->txtDescStand->text(), QString("Przy bramie"));
        QVERIFY(!w.frmCreate->frmDetailsStand->isHidden());
        QVERIFY(!w.frmCreate->imgWathFindIcon->pixmap().isNull());
        QCOMPARE(w.frmCreate->dtcShelfCount->BoundText(), QString("1"));
        QCOMPARE(w.frmCreate->dtcShelfCount->count(), 4);  // three shelves and "Nowa"
        // Stand 1 has three shelves: all three frames show, and only shelf 1, the chosen one, is
        // editable.
        QCOMPARE(d.shownShelves(), (QStringList{"3*", "2", "1"}));
        w.frmCreate->dtcShelfCount->setBoundText("-1");
        // "Nowa" opens a fourth frame with "-----" to fill, and turns the stored shelves
        // read-only.
        QCOMPARE(d.shownShelves(), (QStringList{"3", "2", "1", "-----*"}));

        // A click on a stand of the map chooses it in the combos.
        w.frmCreate->imgBookStand_Click(d.standPicture(1, 3));
        QCOMPARE(w.frmCreate->dtcStand->BoundText(), QString("3"));
        QCOMPARE(w.frmCreate->txtImageName->text(), QString("RegA02.ico"));
        QVERIFY(d.reporter.reports.isEmpty());
    }

    // A stored stand without shelves (as saving a new stand on "wybierz" leaves it) gets its
    // first shelf through "Nowa".
    void standWithoutShelvesGetsItsFirstShelf()
    {
        // Stand 5 is stored with no shelves. Its shelf combo holds only "wybierz" and "Nowa", as
        // shelfListText gives for a stored stand with count 0.
        Designer d;
        frmMagCreate& w = d.window;
        seed::stand(d.fx.db, 1, 5, 0, 9000, 5000, Value("RegA01.ico"));
        d.chooseStand(1, 5);
        QCOMPARE(w.frmCreate->dtcShelfCount->count(), 2);
        QCOMPARE(w.frmCreate->dtcShelfCount->itemText(1), QString("Nowa"));
        QCOMPARE(d.shownShelves(), QStringList());
        w.frmCreate->dtcShelfCount->setBoundText("-1");
        QCOMPARE(d.shownShelves(), QStringList{"-----*"});
        w.frmCreate->cmbShelf_[0]->setCurrentText("2");
        // Saving the new first shelf with 2 locations stores ShelfCount 1, draws location 1-5-1-2,
        // and moves the combo to shelf 1, shown as "2*".
        d.click(w.frmCreate->tlbSaveStand, "key_Add");
        QCOMPARE(d.boxes.count(), 0);
        QCOMPARE(d.fx.scalar("SELECT ShelfCount FROM zelv_mag_Stand WHERE Rank = 1 AND Stand = 5").toInt(), 1);
        QVERIFY(d.locationPicture(1, 5, 1, 2) > 0);
        QCOMPARE(w.frmCreate->dtcShelfCount->BoundText(), QString("1"));
        QCOMPARE(d.shownShelves(), QStringList{"2*"});
    }

    // A stand whose icon file is missing still loads completely, so a save cannot write the
    // previous stand's flags, description or shelves onto it.
    void staleStandIsNotLeftInTheEditor()
    {
        Designer d;
        frmMagCreate& w = d.window;
        seed::stand(d.fx.db, 1, 4, 1, 6000, 2500, Value("Zaginiona.ico"));
        d.fx.d().run("UPDATE zelv_mag_Stand SET StandVisable = 'N', StandEnable = 'N', StandFrameArround = 'N', "
                     "StandDescription = 'Czwarty' WHERE Stand = 4");
        seed::locations(d.fx.db, 1, 4, {1});
        // Stand 1 is chosen first, so the editor holds its values. Switching to stand 4 must
        // replace every field even though its icon file cannot be loaded: no box, an empty
        // preview, the stored name, both flags unchecked, its description and its single shelf.
        d.chooseStand(1, 1);
        w.frmCreate->dtcStand->setBoundText("4");
        QCOMPARE(d.boxes.count(), 0);
        QVERIFY(w.frmCreate->imgWathFindIcon->pixmap().isNull());
        QCOMPARE(w.frmCreate->txtImageName->text(), QString("Zaginiona.ico"));
        QVERIFY(!w.frmCreate->chkStandVisable->isChecked());
        QVERIFY(!w.frmCreate->chkStandEnable->isChecked());
        QCOMPARE(w.frmCreate->txtDescStand->text(), QString("Czwarty"));
        QCOMPARE(d.shownShelves(), QStringList{"1*"});
    }

    void newStandIsSavedReselectedAndDrawn()
    {
        Designer d;
        frmMagCreate& w = d.window;
        // Stand -1 starts a new stand with all three flags checked. Its shelf combo offers
        // "wybierz" and "Nowa".
        d.chooseStand(1, -1);
        for (const QCheckBox* box : {w.frmCreate->chkStandVisable, w.frmCreate->chkStandEnable,
                                     w.frmCreate->chkStandFrameArround})
            QVERIFY(box->isChecked());
        QCOMPARE(w.frmCreate->dtcShelfCount->count(), 2);
        w.frmCreate->dtcShelfCount->setBoundText("-1");
        QCOMPARE(d.shownShelves(), QStringList{"-----*"});

        // The icon dialog: the row's family, a cancel changes nothing.
        w.frmCreate->txtImageName->setText("RegA01.ico");
        d.chosenFile.clear();
        d.click(w.frmCreate->tlbPathIconFile, "key_Path");
        // The filter keeps only the icons of the chosen row's family, here row A.
        QCOMPARE(d.dialogFilters.last(), QString("Pliki graficzne|RegA*.ico*"));
        QCOMPARE(w.frmCreate->txtImageName->text(), QString("RegA01.ico"));
        d.chosenFile = d.fx.icons.path() + "/RegA02.ico";
        // A chosen path puts only the file name into the box.
        d.click(w.frmCreate->tlbPathIconFile, "key_Path");
        QCOMPARE(w.frmCreate->txtImageName->text(), QString("RegA02.ico"));

        // Saving with "-----" on the shelf being added is refused.
        w.frmCreate->txtLeft->setText("9000");
        w.frmCreate->txtTop->setText("5000");
        d.click(w.frmCreate->tlbSaveStand, "key_Add");
        // The new first shelf still shows "-----", so the save is refused with the first-shelf
        // message and nothing is stored.
        QCOMPARE(d.boxes.last().text, QString("Podana ilość lokalizacji na półce pierwszej jest nie poprawna !!!"));
        w.frmCreate->cmbShelf_[0]->setCurrentText("3");
        w.frmCreate->txtDescStand->setText("Nowy");

        // The preview: the stand alone, without shelves while it is not stored.
        d.click(w.frmCreate->tlbSaveStand, "key_Wath");
        QCOMPARE(w.imgBookStandWath->Count(), 2);
        QCOMPARE(w.imglocationWath->Count(), 1);

        d.boxes.clear();
        d.click(w.frmCreate->tlbSaveStand, "key_Add");
        QCOMPARE(d.boxes.count(), 0);
        // Stands 1 and 3 are stored: the new one is 4, not the count of stands.
        QCOMPARE(w.frmCreate->dtcStand->BoundText(), QString("4"));
        QCOMPARE(w.frmCreate->txtImageName->text(), QString("RegA02.ico"));
        QCOMPARE(w.frmCreate->txtLeft->text(), QString("9000"));
        QVERIFY(d.standPicture(1, 4) > 0);
        QVERIFY(d.locationPicture(1, 4, 1, 3) > 0);
        // The stored stand is drawn at the typed left of 9000.
        QCOMPARE((*w.imgBookStand)[d.standPicture(1, 4)].Left(), 9000);
        // The preview showed the stand before its save: it goes.
        QCOMPARE(w.imgBookStandWath->Count(), 1);
        QCOMPARE(w.imglocationWath->Count(), 1);

        // A second shelf of two locations.
        w.frmCreate->dtcShelfCount->setBoundText("-1");
        // Shelf 1 is now stored and read-only, and the added shelf 2 is editable.
        QCOMPARE(d.shownShelves(), (QStringList{"3", "-----*"}));
        w.frmCreate->cmbShelf_[1]->setCurrentText("2");
        d.click(w.frmCreate->tlbSaveStand, "key_Add");
        QCOMPARE(d.boxes.count(), 0);
        QVERIFY(d.locationPicture(1, 4, 2, 2) > 0);
        QCOMPARE(d.fx.scalar("SELECT ShelfCount FROM zelv_mag_Stand WHERE Rank = 1 AND Stand = 4").toInt(), 2);
        QVERIFY(d.reporter.reports.isEmpty());
    }

    void removal()
    {
        Designer d;
        frmMagCreate& w = d.window;
        // Material on location 3-1-2 blocks removal of stand 3.
        seed::item(d.fx.db, 1, 3, 1, 2, Value("SR-1"));

        w.frmCreate->dtcRank->setBoundText("1");
        // With only a rank chosen, the removal is refused before any question.
        d.click(w.frmCreate->tlbSaveStand, "key_Remove");
        QCOMPARE(d.boxes.last().text, QString("Próba usunięcia regału bez wskaznaia rzędu i regału !!"));

        d.chooseStand(1, 1);
        // Cancelling the question leaves stand 1 stored and drawn.
        d.boxes.answer(MsgBoxResult::Cancel);
        d.click(w.frmCreate->tlbSaveStand, "key_Remove");
        QCOMPARE(d.boxes.last().style, 33);
        QVERIFY(d.standPicture(1, 1) > 0);
        QCOMPARE(d.fx.scalar("SELECT count(*) FROM zelv_mag_Stand WHERE Stand = 1").toInt(), 1);

        d.chooseStand(1, 3);
        d.click(w.frmCreate->tlbSaveStand, "key_Remove");
        // The refusal names the first filled location with its row as a letter: A-3-1-2.
        QCOMPARE(d.boxes.last().text, QString("Regał nie może zostać usunięty: lokalizacja A-3-1-2 zawiera surowiec."));
        QCOMPARE(d.boxes.last().title, QString("Komunikat"));
        QVERIFY(d.standPicture(1, 3) > 0);

        d.chooseStand(1, 1);
        d.boxes.clear();
        // After clear(), the question is the only box and the removal goes through. The stand
        // combo falls back to "0" while the rank stays. Stand 1 leaves the map and stand 3 is
        // kept.
        d.click(w.frmCreate->tlbSaveStand, "key_Remove");
        QCOMPARE(d.boxes.count(), 1);  // the question only
        QCOMPARE(w.frmCreate->dtcRank->BoundText(), QString("1"));
        QCOMPARE(w.frmCreate->dtcStand->BoundText(), QString("0"));
        QCOMPARE(d.standPicture(1, 1), -1);
        QVERIFY(d.standPicture(1, 3) > 0);
    }

    void locationPanelSavesMaterialAndGroup()
    {
        Designer d;
        frmMagCreate& w = d.window;
        // Seeded after the window opened, so the group combo is refilled by hand to offer group 1.
        seed::group(d.fx.db, 1, "Śruby", {"SR-1"});
        seed::item(d.fx.db, 1, 1, 2, 1, Value("SR-1"), Value(1));
        w.frmAddSurOnLocalization->FillComboGroupOnLocalization();

        d.click(w.frmAddSurOnLocalization->tlbSaveSurLocalization, "key_Save");
        // Saving before any location is chosen is refused with a box.
        QCOMPARE(d.boxes.last().text, QString("Błąd w przekazaniu głównych parametrów do definiowania parametrów lokalizacji !!!"));

        w.frmAddSurOnLocalization->imglocation_Click(d.locationPicture(1, 1, 2, 1));
        QVERIFY(!w.frmAddSurOnLocalization->isHidden());
        // The panel's title spells the address with the row as its letter. The material label
        // shows "code - name".
        QCOMPARE(w.frmAddSurOnLocalization->title(), QString("Rząd: A Regał: 1 Półka: 2 Lokazliacja: 1"));
        QCOMPARE(w.frmAddSurOnLocalization->lblSurOnLOcationData->text(), QString("SR-1 - Surowiec"));
        QCOMPARE(w.frmAddSurOnLocalization->dtcSurOnLOcalization->BoundText(), QString("SR-1"));
        QCOMPARE(w.frmAddSurOnLocalization->dtcGroupOnLocalization->BoundText(), QString("1"));
        QVERIFY(buttonOf(w.tlbCmd, "key_PrintEtykieteLocation")->isEnabled());

        // A location with no material shows "0" and the no-material text, and turns the print key
        // off.
        w.frmAddSurOnLocalization->imglocation_Click(d.locationPicture(1, 1, 1, 3));
        QCOMPARE(w.frmAddSurOnLocalization->lblSurOnLOcationData->text(), QString("Brak przypisanego surowca"));
        QCOMPARE(w.frmAddSurOnLocalization->dtcSurOnLOcalization->BoundText(), QString("0"));
        QVERIFY(!buttonOf(w.tlbCmd, "key_PrintEtykieteLocation")->isEnabled());
        const int boxes = d.boxes.count();
        // A save with material "0" does nothing and raises no box.
        d.click(w.frmAddSurOnLocalization->tlbSaveSurLocalization, "key_Save");  // material "0": nothing
        QCOMPARE(d.boxes.count(), boxes);

        w.frmAddSurOnLocalization->dtcSurOnLOcalization->setBoundText("SR-3");
        w.frmAddSurOnLocalization->dtcGroupOnLocalization->setBoundText("1");
        d.click(w.frmAddSurOnLocalization->tlbSaveSurLocalization, "key_Save");
        QCOMPARE(d.boxes.count(), boxes);
        // Material and group are checked in one value, joined with "/", so "SR-3/1" proves both
        // were saved.
        QCOMPARE(d.fx.scalar("SELECT ItemCode || '/' || GroupSur FROM zelv_mag_Location_Item WHERE Stand = 1 "
                             "AND Shelf = 1 AND Location = 3").toString(),
                 QString("SR-3/1"));
        // The panel shows what the location holds now.
        QCOMPARE(w.frmAddSurOnLocalization->lblSurOnLOcationData->text(),
                 "SR-3 - " + d.fx.scalar("SELECT ItemName FROM zelv_mag_Location_Item WHERE Stand = 1 AND Shelf = 1 "
                                         "AND Location = 3").toString());
        QVERIFY(buttonOf(w.tlbCmd, "key_PrintEtykieteLocation")->isEnabled());

        d.click(w.frmAddSurOnLocalization->tlbSaveSurLocalization, "key_Cancel");
        QVERIFY(w.frmAddSurOnLocalization->isHidden());
    }

    void parameterSetUp()
    {
        Designer d;
        frmMagCreate& w = d.window;
        // The material's location gets a height, a description and a Picture_pic text that is no
        // picture, so each parameter type can be checked against stored data.
        seed::item(d.fx.db, 1, 1, 1, 1, Value("SR-1"), Value::null(), Value::null());
        d.fx.d().run("UPDATE zelv_mag_Location_Item SET Height_int = 1200, Description_char = 'Opis', Picture_pic = 'nie obraz' "
                     "WHERE Location = 1");
        w.frmAddSurOnLocalization->imglocation_Click(d.locationPicture(1, 1, 1, 1));
        // Parameter "0" hides the value box.
        QVERIFY(w.frmAddSurOnLocalization->txtParamValueLocalization->isHidden());

        w.frmAddSurOnLocalization->dtcParamLocation->setBoundText("Height_int");
        QVERIFY(!w.frmAddSurOnLocalization->txtParamValueLocalization->isHidden());
        QCOMPARE(w.frmAddSurOnLocalization->txtParamValueLocalization->text(), QString("1200"));
        // An int parameter allows 6 characters and a char parameter 250. The picture frame appears
        // only for Picture_pic.
        QCOMPARE(w.frmAddSurOnLocalization->txtParamValueLocalization->maxLength(), 6);
        QVERIFY(w.frmAddSurOnLocalization->frmWathSurPicture->isHidden());

        w.frmAddSurOnLocalization->dtcParamLocation->setBoundText("Description_char");
        QCOMPARE(w.frmAddSurOnLocalization->txtParamValueLocalization->text(), QString("Opis"));
        QCOMPARE(w.frmAddSurOnLocalization->txtParamValueLocalization->maxLength(), 250);

        w.frmAddSurOnLocalization->dtcParamLocation->setBoundText("StatLocation_cmb");
        QVERIFY(w.frmAddSurOnLocalization->txtParamValueLocalization->isHidden());
        QVERIFY(!w.frmAddSurOnLocalization->cmbStatusLocation->isHidden());
        // A status parameter swaps the text box for the status combo.
        QCOMPARE(w.frmAddSurOnLocalization->cmbStatusLocation->currentText(), QString("Mono Indeksowa"));

        // A stored text that is no picture shows the picture box and nothing else changes.
        w.frmAddSurOnLocalization->dtcParamLocation->setBoundText("Picture_pic");
        QVERIFY(!w.frmAddSurOnLocalization->frmWathSurPicture->isHidden());
        // The stored text cannot be shown as a picture: the frame still appears and a box titled
        // by the picture routine reports it.
        QCOMPARE(d.boxes.last().title, QString("frmMagCreate - ShowPictureOnImageFields"));

        // An int box: a text that is no number keeps the focus, an empty one lets it go.
        w.frmAddSurOnLocalization->dtcParamLocation->setBoundText("Width_int");
        bool cancel = false;
        w.frmAddSurOnLocalization->txtParamValueLocalization->setText("12a");
        // cancel is not reset between the two calls. Its false after the second call shows that
        // the handler writes it both ways: "12a" keeps the focus, an empty box lets it go.
        w.frmAddSurOnLocalization->txtParamValueLocalization_Validate(cancel);
        QVERIFY(cancel);
        w.frmAddSurOnLocalization->txtParamValueLocalization->clear();
        w.frmAddSurOnLocalization->txtParamValueLocalization_Validate(cancel);
        QVERIFY(!cancel);

        w.frmAddSurOnLocalization->dtcParamLocation->setBoundText("0");
        QVERIFY(w.frmAddSurOnLocalization->txtParamValueLocalization->isHidden());
        QVERIFY(w.frmAddSurOnLocalization->frmWathSurPicture->isHidden());

        // A stored picture keeps its proportions in its box.
        QImage wide(80, 20, QImage::Format_RGB32);
        wide.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(wide.save(&buffer, "BMP"));
        d.fx.d().run("UPDATE zelv_mag_Location_Item SET Picture_pic = ? WHERE Location = 1",
                     {QString::fromLatin1(bytes.toBase64())});
        w.frmAddSurOnLocalization->dtcParamLocation->setBoundText("Picture_pic");
        const QSize shown = w.frmAddSurOnLocalization->impPictureSur->pixmap().size();
        QCOMPARE(shown.width(), w.frmAddSurOnLocalization->impPictureSur->width());
        QCOMPARE(shown.height(), shown.width() / 4);
    }

    // Each row names a parameter, an input and the expected result. A picture input is
    // "file:FORMAT[:size]": the file is written in FORMAT and padded to size bytes. "stored" is
    // the column's text afterwards, and "picture" means the chosen file's Base64.
    void parameterSaves_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("input");    // the box's text, a status, or a picture file
        QTest::addColumn<QString>("message");  // "" when saved
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("stored");
        const QString notPicture = "Wybrany plik nie jest plikiem obrazka. Preferowane pliki to *.bmp , *.jpg , *.ico , *.tif !!";
        // An int may be negative: "-1250" fits the 6-character box. A refused "12a" leaves the
        // seeded 7.
        QTest::newRow("int") << "Height_int" << "-1250" << "" << 0 << "-1250";
        QTest::newRow("int no number") << "Height_int" << "12a" << "Wartość parametru musi być liczbą całkowitą (najwyżej 6 cyfr) !!"
                                       << 64 << "7";
        QTest::newRow("int empty clears") << "Height_int" << "" << "" << 0 << "";
        QTest::newRow("char") << "Description_char" << "Przy oknie" << "" << 0 << "Przy oknie";
        // The status list stores Multi as 1 and Mono as 0.
        QTest::newRow("cmb multi") << "StatLocation_cmb" << "Multi Indeksowa" << "" << 0 << "1";
        QTest::newRow("cmb mono") << "StatLocation_cmb" << "Mono Indeksowa" << "" << 0 << "0";
        QTest::newRow("bmp") << "Picture_pic" << "picture.bmp:BMP" << "" << 0 << "picture";
        // Pictures are judged by content, not by extension: a JPEG named .png is accepted and a
        // PNG named .bmp refused. TIFF is refused although the message lists *.tif.
        QTest::newRow("jpeg named .png") << "Picture_pic" << "photo.png:JPEG" << "" << 0 << "picture";
        QTest::newRow("icon") << "Picture_pic" << "small.ico:ICO" << "" << 0 << "picture";
        QTest::newRow("tiff") << "Picture_pic" << "scan.tif:TIFF" << notPicture << 48 << "";
        QTest::newRow("png named .bmp") << "Picture_pic" << "fake.bmp:PNG" << notPicture << 48 << "";
        // The size limit is below 3,000,000 bytes: exactly 3,000,000 is refused and 2,999,999
        // accepted.
        QTest::newRow("too big") << "Picture_pic" << "big.bmp:BMP:3000000"
                                 << "Rozmiar wybranego pliku obrazka jest za duży. Preferowany rozmiar ponizej 3 MGB !!" << 48
                                 << "";
        QTest::newRow("one byte below") << "Picture_pic" << "big.bmp:BMP:2999999" << "" << 0 << "picture";
        QTest::newRow("no file chosen") << "Picture_pic" << "" << "Nie wybrano pliku obrazka lub wybrany plik nie istnieje !!"
                                        << 48 << "";
    }

    // Seeds location 1-1-1-1 with height 7 and picks the parameter. The input is then put in
    // through the dialog, the status combo or the text box, and "Zapisz" is pressed.
    void parameterSaves()
    {
        QFETCH(QString, parameter);
        QFETCH(QString, input);
        QFETCH(QString, message);
        QFETCH(int, style);
        QFETCH(QString, stored);
        Designer d;
        frmMagCreate& w = d.window;
        seed::item(d.fx.db, 1, 1, 1, 1, Value("SR-1"));
        d.fx.d().run("UPDATE zelv_mag_Location_Item SET Height_int = 7 WHERE Location = 1");
        w.frmAddSurOnLocalization->imglocation_Click(d.locationPicture(1, 1, 1, 1));
        w.frmAddSurOnLocalization->dtcParamLocation->setBoundText(parameter);

        QTemporaryDir files;
        if (parameter == "Picture_pic" && !input.isEmpty()) {
            const QStringList parts = input.split(':');
            const QString path = files.path() + "/" + parts[0];
            writePicture(path, qPrintable(parts[1]));
            if (parts.size() > 2) {  // padded to the size: a bitmap reader ignores trailing bytes
                QFile file(path);
                QVERIFY(file.open(QIODevice::Append));
                // Appends zeros up to the asked size. For example, a row of 2,999,999 appends
                // 2,999,999 minus the written file's size.
                file.write(QByteArray(parts[2].toLongLong() - file.size(), '\0'));
            }
            d.chosenFile = path;
            d.click(w.frmAddSurOnLocalization->tlbPictureSur, "key_Path");
            // The box shows only the file name, while the save reads the chosen file.
            QCOMPARE(w.frmAddSurOnLocalization->txtParamValueLocalization->text(), parts[0]);
        } else if (parameter == "StatLocation_cmb") {
            w.frmAddSurOnLocalization->cmbStatusLocation->setCurrentText(input);
        } else {
            w.frmAddSurOnLocalization->txtParamValueLocalization->setText(input);
        }
        const int before = d.boxes.count();
        d.click(w.frmAddSurOnLocalization->tlbSaveParamLocalization, "key_Save");
        if (message.isEmpty()) {
            QCOMPARE(d.boxes.count(), before);
            QCOMPARE(buttonOf(w.frmAddSurOnLocalization->tlbSaveParamLocalization, "key_Save")->text(),
                     QString("Zapisano"));
            // The key's "Zapisano" survives one timer tick and returns to "Zapisz parametr" on the
            // second.
            w.frmAddSurOnLocalization->Timer1_Timer();
            QCOMPARE(buttonOf(w.frmAddSurOnLocalization->tlbSaveParamLocalization, "key_Save")->text(),
                     QString("Zapisano"));
            w.frmAddSurOnLocalization->Timer1_Timer();
            QCOMPARE(buttonOf(w.frmAddSurOnLocalization->tlbSaveParamLocalization, "key_Save")->text(),
                     QString("Zapisz parametr"));
        } else {
            QCOMPARE(d.boxes.count(), before + 1);
            QCOMPARE(d.boxes.last().text, message);
            QCOMPARE(d.boxes.last().style, style);
        }
        // The parameter's name is the column's name, so the stored value is read with it.
        const QString now = d.fx.scalar(QString("SELECT %1 FROM zelv_mag_Location_Item WHERE Location = 1").arg(parameter)).toString();
        if (stored == "picture") {
            QFile file(d.chosenFile);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // Compared with the file's own bytes in Base64, padding included, so the whole file
            // was stored unchanged.
            QCOMPARE(now, QString::fromLatin1(file.readAll().toBase64()));
        } else {
            QCOMPARE(now, stored);
        }
    }

    // A picture chosen for one location is not saved onto the next one clicked.
    void pictureIsForgottenOnAnotherLocation()
    {
        // The picture chosen on location 1 is never saved there. Moving to location 2 must drop
        // it, so saving there finds no file and leaves the column null.
        Designer d;
        frmMagCreate& w = d.window;
        seed::item(d.fx.db, 1, 1, 1, 1, Value("SR-1"));
        seed::item(d.fx.db, 1, 1, 1, 2, Value("SR-1"));
        QTemporaryDir files;
        writePicture(files.path() + "/a.bmp", "BMP");
        w.frmAddSurOnLocalization->imglocation_Click(d.locationPicture(1, 1, 1, 1));
        w.frmAddSurOnLocalization->dtcParamLocation->setBoundText("Picture_pic");
        d.chosenFile = files.path() + "/a.bmp";
        d.click(w.frmAddSurOnLocalization->tlbPictureSur, "key_Path");
        w.frmAddSurOnLocalization->imglocation_Click(d.locationPicture(1, 1, 1, 2));
        w.frmAddSurOnLocalization->dtcParamLocation->setBoundText("Picture_pic");
        d.click(w.frmAddSurOnLocalization->tlbSaveParamLocalization, "key_Save");
        QCOMPARE(d.boxes.last().text, QString("Nie wybrano pliku obrazka lub wybrany plik nie istnieje !!"));
        QVERIFY(d.fx.scalar("SELECT Picture_pic FROM zelv_mag_Location_Item WHERE Location = 2").isNull());
    }

    // A box's limit limits typing only: a stored text longer than the limit the box had before
    // it, or than its own, shows whole and is saved whole. Rows in the order a user meets them.
    void storedTextsStayWhole_data()
    {
        // Each row gives the parameters shown before, the column under test, the stored text, the
        // box's limit and the expected refusal. The parameters shown first leave their own limits
        // on the shared value box.
        QTest::addColumn<QStringList>("shownBefore");  // parameters chosen first
        QTest::addColumn<QString>("column");           // a parameter, or a column of the stand
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("refusal");          // "" when the save stores the text
        const QString description = QStringLiteral("Strefa kompletacji: pobierać od frontu regału.");
        // 300 characters against a limit of 250, non-ASCII so the count is in characters.
        const QString longDescription = QString(300, QChar(u'ł'));
        QTest::newRow("description after an int") << QStringList{"Height_int"} << "Description_char" << description
                                                   << 250 << "";
        // The procedures take 250 characters at most: a longer text is refused, never cut.
        QTest::newRow("description over its own limit")
            << QStringList{"Height_int", "Description_char"} << "Description_char" << longDescription << 250
            << "Wartość parametru może mieć najwyżej 250 znaków.";
        QTest::newRow("int over its limit after a description")
            << QStringList{"Description_char"} << "Height_int" << "-123456" << 6 << "";
        QTest::newRow("stand description over its limit") << QStringList{} << "StandDescription" << longDescription
                                                          << 250 << "Opis regału może mieć najwyżej 250 znaków.";
        // 123456 has 6 digits, over the box's 5, and lies beyond X 14500, so the position check
        // refuses it.
        QTest::newRow("stand position beyond the warehouse")
            << QStringList{} << "StandLeft" << "123456" << 5
            << "Położenie ragału poza granicami magazynu, zmien parametr położenia X - (X(min) = 200 ; "
               "X(max) = 14500) !!!";
    }
    // A stand column is written into stand 1 and then chosen. A location column is seeded, the
    // earlier parameters are walked in order, and then the column is chosen. Either way the box
    // must show the stored text whole, the save must store it or refuse without cutting it, and
    // typed input must still stop at the limit.
    void storedTextsStayWhole()
    {
        QFETCH(QStringList, shownBefore);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(int, limit);
        QFETCH(QString, refusal);
        Designer d;
        frmMagCreate& w = d.window;
        const bool standColumn = column.startsWith("Stand");
        QLineEdit* box = nullptr;
        QToolBar* saveBar = nullptr;
        QString save, read;
        if (standColumn) {
            // The column's name is set into the SQL, and the value goes as a bound parameter.
            d.fx.d().run(QString("UPDATE zelv_mag_Stand SET %1 = ? WHERE Rank = 1 AND Stand = 1").arg(column), {stored});
            d.chooseStand(1, 1);
            box = column == "StandLeft" ? w.frmCreate->txtLeft : w.frmCreate->txtDescStand;
            saveBar = w.frmCreate->tlbSaveStand;
            save = "key_Add";
            read = QString("SELECT %1 FROM zelv_mag_Stand WHERE Rank = 1 AND Stand = 1").arg(column);
        } else {
            seed::item(d.fx.db, 1, 1, 1, 1, Value("SR-1"));
            d.fx.d().run("UPDATE zelv_mag_Location_Item SET Height_int = 1200, Description_char = 'Opis' "
                         "WHERE Location = 1");
            d.fx.d().run(QString("UPDATE zelv_mag_Location_Item SET %1 = ? WHERE Location = 1").arg(column), {stored});
            w.frmAddSurOnLocalization->imglocation_Click(d.locationPicture(1, 1, 1, 1));
            for (const QString& parameter : shownBefore)
                w.frmAddSurOnLocalization->dtcParamLocation->setBoundText(parameter);
            w.frmAddSurOnLocalization->dtcParamLocation->setBoundText(column);
            box = w.frmAddSurOnLocalization->txtParamValueLocalization;
            saveBar = w.frmAddSurOnLocalization->tlbSaveParamLocalization;
            save = "key_Save";
            read = QString("SELECT %1 FROM zelv_mag_Location_Item WHERE Location = 1").arg(column);
        }
        QCOMPARE(box->text(), stored);
        // Typing at the end adds nothing to a text over the limit.
        if (stored.size() > limit) {
            // End plus one typed character on an over-long text must leave it unchanged, neither
            // cut nor lengthened.
            box->setFocus();
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClicks(box, "7");
            QCOMPARE(box->text(), stored);
        }

        d.click(saveBar, save);
        if (refusal.isEmpty()) {
            QVERIFY2(d.boxes.count() == 0, qPrintable(d.boxes.count() ? d.boxes.last().text : QString()));
        } else {
            QCOMPARE(d.boxes.count(), 1);
            QCOMPARE(d.boxes.last().text, refusal);
        }
        // Accepted or refused, the column must still hold the full text.
        QCOMPARE(d.fx.scalar(read).toString(), stored);
        QCOMPARE(box->text(), stored);

        // Typed text still stops at the limit.
        box->clear();
        // Typing limit + 3 characters keeps the first limit of them. With 6, for example, 9 are
        // typed and 6 stay.
        QTest::keyClicks(box, QString(limit + 3, QChar('1')));
        QCOMPARE(box->text(), QString(limit, QChar('1')));
        QVERIFY(d.reporter.reports.isEmpty());
    }

    // A stored status other than 0 or 1 shows as itself, over no choice of the list; the save
    // asks for a status of the list and stores nothing.
    void otherStoredStatusShowsItself()
    {
        Designer d;
        frmMagCreate& w = d.window;
        // A stored status of 2 matches no list entry: the combo selects nothing and shows "2" as
        // its placeholder, with its two entries unchanged.
        seed::item(d.fx.db, 1, 1, 1, 1, Value("SR-1"), Value::null(), Value(2));
        w.frmAddSurOnLocalization->imglocation_Click(d.locationPicture(1, 1, 1, 1));
        w.frmAddSurOnLocalization->dtcParamLocation->setBoundText("StatLocation_cmb");
        QComboBox* status = w.frmAddSurOnLocalization->cmbStatusLocation;
        QCOMPARE(status->currentIndex(), -1);
        QCOMPARE(status->placeholderText(), QString("2"));
        QCOMPARE(status->count(), 2);
        // The save is refused with the list message, and the column keeps 2.
        d.click(w.frmAddSurOnLocalization->tlbSaveParamLocalization, "key_Save");
        QCOMPARE(d.boxes.count(), 1);
        QCOMPARE(d.boxes.last().text, QString("Wybierz status lokalizacji z listy !!"));
        QCOMPARE(d.fx.scalar("SELECT StatLocation_cmb FROM zelv_mag_Location_Item WHERE Location = 1").toInt(), 2);

        // A location with a status of the list shows it, and nothing of the other one.
        seed::item(d.fx.db, 1, 1, 1, 2, Value("SR-1"), Value::null(), Value(1));
        // Status 1 selects its entry and clears the placeholder left by the previous location. The
        // save then stores 1 with no box.
        w.frmAddSurOnLocalization->imglocation_Click(d.locationPicture(1, 1, 1, 2));
        w.frmAddSurOnLocalization->dtcParamLocation->setBoundText("StatLocation_cmb");
        QCOMPARE(status->currentText(), QString("Multi Indeksowa"));
        QCOMPARE(status->placeholderText(), QString());
        d.click(w.frmAddSurOnLocalization->tlbSaveParamLocalization, "key_Save");
        QCOMPARE(d.boxes.count(), 1);
        QCOMPARE(d.fx.scalar("SELECT StatLocation_cmb FROM zelv_mag_Location_Item WHERE Location = 2").toInt(), 1);
    }

    void groupPanel()
    {
        Designer d;
        frmMagCreate& w = d.window;
        seed::group(d.fx.db, 1, "Śruby", {"SR-1"});
        seed::item(d.fx.db, 1, 1, 1, 1, Value("SR-1"), Value(1));
        // Refilled because group 1 was seeded after the window opened.
        w.frmAddSurOnLocalization->FillComboGroupOnLocalization();
        // The location panel shows the location's group; creating or deleting another group
        // keeps it chosen.
        w.frmAddSurOnLocalization->imglocation_Click(d.locationPicture(1, 1, 1, 1));
        QCOMPARE(w.frmAddSurOnLocalization->dtcGroupOnLocalization->BoundText(), QString("1"));
        // The group panel opens on "0", with "Delete" and ">" off. Its warehouse list holds three
        // items.
        d.click(w.tlbCmd, "key_GroupSur");
        QVERIFY(!w.frmDefGroupLocation->isHidden());
        QCOMPARE(w.frmDefGroupLocation->dtcGroupSur->BoundText(), QString("0"));
        QVERIFY(!w.frmDefGroupLocation->cmdAddSurOnGroup->isEnabled());
        QVERIFY(!buttonOf(w.frmDefGroupLocation->tlbSaveGroupLocation, "key_Delete")->isEnabled());
        QCOMPARE(w.frmDefGroupLocation->lstSurOnMag->rowCount(), 3);

        // A new group: an empty name is refused, then it is made and chosen.
        w.frmDefGroupLocation->dtcGroupSur->setBoundText("-1");
        QVERIFY(!w.frmDefGroupLocation->txtNewGroupName->isHidden());
        d.click(w.frmDefGroupLocation->tlbSaveGroupLocation, "key_Save");
        QCOMPARE(d.boxes.last().text, QString("Podaj nazwę nowej grupy surowców."));
        w.frmDefGroupLocation->txtNewGroupName->setText("Śruby");
        d.click(w.frmDefGroupLocation->tlbSaveGroupLocation, "key_Save");
        // Names are checked before saving: an empty name and one already used ("Śruby") are
        // refused with their own boxes.
        QCOMPARE(d.boxes.last().text, QString("Grupa surowców o nazwie \"Śruby\" już istnieje."));
        w.frmDefGroupLocation->txtNewGroupName->setText("Kleje");
        const int boxes = d.boxes.count();
        d.click(w.frmDefGroupLocation->tlbSaveGroupLocation, "key_Save");
        QCOMPARE(d.boxes.count(), boxes);
        // The new group is chosen with id 2, and "Delete" turns on. The location panel's group
        // combo now offers it but stays on group 1.
        QCOMPARE(w.frmDefGroupLocation->dtcGroupSur->text(), QString("Kleje"));
        QCOMPARE(w.frmDefGroupLocation->dtcGroupSur->BoundText(), QString("2"));
        QVERIFY(buttonOf(w.frmDefGroupLocation->tlbSaveGroupLocation, "key_Delete")->isEnabled());
        bool offered = false;
        for (const DataComboRow& row : w.frmAddSurOnLocalization->dtcGroupOnLocalization->rows())
            offered |= row.shown == "Kleje";
        QVERIFY(offered);
        QCOMPARE(w.frmAddSurOnLocalization->dtcGroupOnLocalization->BoundText(), QString("1"));

        // ">" and "<" wait for a row of their list.
        QVERIFY(!w.frmDefGroupLocation->cmdAddSurOnGroup->isEnabled());
        QVERIFY(!w.frmDefGroupLocation->cmdRemovroup->isEnabled());
        // Selecting a row of the warehouse list turns ">" on. "<" waits for a row of the group
        // list.
        w.frmDefGroupLocation->lstSurOnMag->selectRow(w.frmDefGroupLocation->lstSurOnMag->row(0));
        QVERIFY(w.frmDefGroupLocation->cmdAddSurOnGroup->isEnabled());
        QVERIFY(!w.frmDefGroupLocation->cmdRemovroup->isEnabled());

        // Filled from the warehouse list, twice the same item once.
        for (const char* code : {"SR-3", "SR-1", "SR-3"}) {
            ListView& onMag = *w.frmDefGroupLocation->lstSurOnMag;
            for (int r = 0; r < onMag.rowCount(); ++r)
                if (onMag.cellText(r, 0) == code) onMag.selectRow(onMag.row(r));
            w.frmDefGroupLocation->cmdAddSurOnGroup_Click();
        }
        QCOMPARE(w.frmDefGroupLocation->lstSurOnGroup->rowCount(), 2);
        w.frmDefGroupLocation->lstSurOnGroup->selectRow(w.frmDefGroupLocation->lstSurOnGroup->row(0));
        QVERIFY(w.frmDefGroupLocation->cmdRemovroup->isEnabled());
        d.click(w.frmDefGroupLocation->tlbSaveGroupLocation, "key_Save");
        QCOMPARE(d.boxes.count(), boxes);
        // The save writes both items of group 2.
        QCOMPARE(d.fx.scalar("SELECT count(*) FROM zelv_mag_Group_Item WHERE GroupSur = 2").toInt(), 2);

        // Group 1 lies on a location: it cannot be deleted; group 2 can.
        w.frmDefGroupLocation->dtcGroupSur->setBoundText("1");
        // Group 1 is on a location, so "Delete" turns off when it is chosen.
        QVERIFY(!buttonOf(w.frmDefGroupLocation->tlbSaveGroupLocation, "key_Delete")->isEnabled());
        w.frmDefGroupLocation->dtcGroupSur->setBoundText("2");
        // A deletion is asked first, as a stand's removal is.
        d.boxes.answer(MsgBoxResult::Cancel);
        d.click(w.frmDefGroupLocation->tlbSaveGroupLocation, "key_Delete");
        QCOMPARE(d.boxes.last().text, QString("Jesteś pewien że chcesz usunąć wskazaną grupę surowców ?"));
        QCOMPARE(d.boxes.last().style, MsgBoxStyle::OkCancel + MsgBoxStyle::Question);
        QCOMPARE(d.boxes.last().title, QString("Komunikat"));
        QCOMPARE(d.fx.scalar("SELECT count(*) FROM zelv_mag_Location_Group").toInt(), 2);
        d.boxes.answer(MsgBoxResult::Ok);
        d.click(w.frmDefGroupLocation->tlbSaveGroupLocation, "key_Delete");
        // Only after Ok is group 2 deleted. The group combo returns to "0" and the location panel
        // drops "Kleje" but keeps group 1.
        QCOMPARE(d.fx.scalar("SELECT count(*) FROM zelv_mag_Location_Group").toInt(), 1);
        QCOMPARE(w.frmDefGroupLocation->dtcGroupSur->BoundText(), QString("0"));
        offered = false;
        for (const DataComboRow& row : w.frmAddSurOnLocalization->dtcGroupOnLocalization->rows())
            offered |= row.shown == "Kleje";
        QVERIFY(!offered);
        QCOMPARE(w.frmAddSurOnLocalization->dtcGroupOnLocalization->BoundText(), QString("1"));
        // A "Zapisz" of the location now keeps its group.
        d.click(w.frmAddSurOnLocalization->tlbSaveSurLocalization, "key_Save");
        QCOMPARE(d.fx.scalar("SELECT GroupSur FROM zelv_mag_Location_Item WHERE Stand = 1 AND Shelf = 1 AND Location = 1")
                     .toInt(),
                 1);

        d.click(w.frmDefGroupLocation->tlbSaveGroupLocation, "key_Cancel");
        QVERIFY(w.frmDefGroupLocation->isHidden());
        QVERIFY(d.reporter.reports.isEmpty());
    }

    // A new group is chosen by the name the server stored, whatever it made of the typed one;
    // a name like an existing group's chooses the first such group, as choosing by text does.
    void newGroupIsChosenAsStored_data()
    {
        // Each row gives the typed name, whether the save procedure is replaced, and the name and
        // id expected to be chosen.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("storedAsGiven");  // a server whose procedure stores the name as it came
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("group");
        QTest::newRow("trimmed by the server") << "  Kleje  " << false << "Kleje" << "2";
        QTest::newRow("stored as typed") << "  Kleje" << true << "  Kleje" << "2";
        // With two groups named "Śruby", choosing by the stored name selects group 1, the first.
        QTest::newRow("named like a group") << "Śruby" << true << "Śruby" << "1";
    }
    void newGroupIsChosenAsStored()
    {
        QFETCH(QString, typed);
        QFETCH(bool, storedAsGiven);
        QFETCH(QString, shown);
        QFETCH(QString, group);
        SuiteCatalog catalog = suiteObjects();
        if (storedAsGiven) {
            // Looks up the catalog's save procedure. Its name and parameters are then used with a
            // body that stores @NewGroupName untouched.
            const SuiteProcedure* save = catalog.procedure("zelv_mag_Save_Group_Sur");
            QVERIFY(save);
            catalog.addProcedure({save->name, save->params, [](ProcedureCall& call) {
                                      // The new id is one above the highest, or 1 on an empty
                                      // table. With group 1 seeded, the new group gets 2.
                                      call.run("INSERT INTO zelv_mag_Location_Group (GroupSur, GroupSurName, OnOrOff) "
                                               "SELECT coalesce(max(GroupSur), 0) + 1, ?, 'Y' FROM zelv_mag_Location_Group",
                                               {call.arg("@NewGroupName")});
                                      return ProcedureKit::done(call);
                                  }});
        }
        Designer d(catalog);
        frmMagCreate& w = d.window;
        seed::group(d.fx.db, 1, "Śruby", {"SR-1"});
        d.click(w.tlbCmd, "key_GroupSur");
        w.frmDefGroupLocation->dtcGroupSur->setBoundText("-1");
        w.frmDefGroupLocation->txtNewGroupName->setText(typed);
        d.click(w.frmDefGroupLocation->tlbSaveGroupLocation, "key_Save");
        QCOMPARE(d.boxes.count(), 0);
        QCOMPARE(w.frmDefGroupLocation->dtcGroupSur->text(), shown);
        QCOMPARE(w.frmDefGroupLocation->dtcGroupSur->BoundText(), group);
        // After a successful save the name box is hidden again.
        QVERIFY(w.frmDefGroupLocation->txtNewGroupName->isHidden());
        QVERIFY(d.reporter.reports.isEmpty());
    }

    // A new group's name may be as long as the server's column is declared, counted in
    // characters whatever the column's type.
    void newGroupNameFitsTheColumn_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("declared");
        QTest::newRow("as the suite declares it") << "NVARCHAR" << 100;
        QTest::newRow("shorter") << "NVARCHAR" << 40;
        QTest::newRow("longer") << "NVARCHAR" << 250;
        QTest::newRow("varchar") << "VARCHAR" << 100;
        QTest::newRow("shorter varchar") << "VARCHAR" << 40;
    }
    void newGroupNameFitsTheColumn()
    {
        QFETCH(QString, type);
        QFETCH(int, declared);
        Designer d;
        frmMagCreate& w = d.window;
        // Only rows other than the catalog's NVARCHAR(100) rebuild the group table. Its name
        // column then gets the row's type and length, and the table starts empty.
        if (type != QLatin1String("NVARCHAR") || declared != 100) {
            d.fx.d().run("DROP TABLE zelv_mag_Location_Group");
            d.fx.d().run(QStringLiteral("CREATE TABLE zelv_mag_Location_Group (GroupSur SMALLINT PRIMARY KEY, "
                                        "GroupSurName %1(%2) COLLATE Polish_CI_AS, "
                                        "OnOrOff NVARCHAR(1) COLLATE Polish_CI_AS DEFAULT 'Y')")
                             .arg(type)
                             .arg(declared));
        }
        d.click(w.tlbCmd, "key_GroupSur");
        w.frmDefGroupLocation->dtcGroupSur->setBoundText("-1");
        // The name box's limit follows the declared length, for VARCHAR as well as NVARCHAR.
        QCOMPARE(w.frmDefGroupLocation->txtNewGroupName->maxLength(), declared);
        // Non-ASCII characters show that the limit counts characters, not bytes. The extra "x" is
        // cut by the box, so the full declared length is stored.
        const QString longest(declared, QChar(u'ą'));
        w.frmDefGroupLocation->txtNewGroupName->setText(longest + "x");
        QCOMPARE(w.frmDefGroupLocation->txtNewGroupName->text(), longest);
        d.click(w.frmDefGroupLocation->tlbSaveGroupLocation, "key_Save");
        QCOMPARE(d.boxes.count(), 0);
        QCOMPARE(d.fx.scalar("SELECT GroupSurName FROM zelv_mag_Location_Group WHERE GroupSur = 1").toString(), longest);
        // No group is seeded here, so the new group gets id 1.
        QCOMPARE(w.frmDefGroupLocation->dtcGroupSur->BoundText(), QString("1"));
        QVERIFY(d.reporter.reports.isEmpty());
    }

    // The older builder draws and icons what the current one does.
    void olderMapBuilderDrawsTheSameMap()
    {
        Designer d;
        frmMagCreate& w = d.window;
        // Gives shelf 1 of stand 1 a different icon before the map is refreshed, so the comparison
        // also covers icons.
        d.fx.d().run("UPDATE zelv_mag_Location SET LocationIcon = 'LA_Pusta.ico' WHERE Stand = 1 AND Shelf = 1");
        w.RefreschWatchStore();
        // Lists, from index 1 on, each location picture's tag, position and icon file name, then
        // each stand picture's tag and position.
        const auto snapshot = [&] {
            QStringList drawn;
            for (int i = 1; i < w.imglocation->Count(); ++i)
                drawn << QString("%1@%2,%3:%4").arg((*w.imglocation)[i].Tag()).arg((*w.imglocation)[i].Left())
                             .arg((*w.imglocation)[i].Top()).arg(QFileInfo((*w.imglocation)[i].pictureFile()).fileName());
            for (int i = 1; i < w.imgBookStand->Count(); ++i)
                drawn << QString("%1@%2,%3").arg((*w.imgBookStand)[i].Tag()).arg((*w.imgBookStand)[i].Left())
                             .arg((*w.imgBookStand)[i].Top());
            return drawn;
        };
        const QStringList current = snapshot();
        // Clears the drawn stands and locations. The older builder then draws the map again,
        // reports through built that it did, and applies its icons, and the snapshot must match
        // the current builder's.
        w.warehouseMap().KillBookStand(*w.imgBookStand, *w.imglocation, *w.lnnFrameBookStand);
        bool built = false;
        w.WathStoreOld(true, built);
        QVERIFY(built);
        w.ChangeIconLocationOld(*w.imglocation);
        QCOMPARE(snapshot(), current);
        QCOMPARE(d.boxes.count(), 0);
    }
};

// Creates the application QtTest needs and runs every private slot of the test class in order.
QTEST_MAIN(TestMagCreate)
#include "tst_magcreate.moc"
