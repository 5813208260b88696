#include "labels/LabelDocument.h"
#include "labels/LabelTemplates.h"
#include "labels/LocationLabel.h"
#include "data/RecordSet.h"
#include "platform/Failure.h"
#include "support/MsgBoxRecorder.h"
#include "support/PdfBarCode.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const char* const LocationTemplate = R"(<html><body>
<p>Rząd {{Rank}} Regał {{Stand}} Półka {{Shelf}} Lokalizacja {{Location}}</p>
<p><img src="orlavik:barcode"></p><p>{{BarCode}} drukarka {{PrinterCode}} użytkownik {{UserSign}}</p>
</body></html>)";

void writeFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

RecordSet templateRows(const Value& code, const Value& name, const Value& file)
{
    QList<RecordSet::Column> columns;
    for (const char* c : {"RaportCode", "RaportName", "RaportFile", "RaporFileWath"})
        columns.append({QString::fromLatin1(c), FieldType::VarWChar});
    return RecordSet(columns, {{code, name, file, Value::null()}});
}

}

class tst_LabelPrint : public QObject {
    Q_OBJECT

    OwnCacheFolder ownCache;  // counting new label PDFs needs a cache of our own

private slots:
    void initTestCase()
    {
        QVERIFY(ownCache.take());
        QVERIFY(LabelDocument::pdfFolder().startsWith(ownCache.path()));
    }

    void locationBarCode_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("address");
        QTest::addColumn<QString>("text");
        QTest::newRow("row 2") << QDate(2024, 3, 5) << QStringList{"2", "15", "3", "1"} << "72403051021531";
        QTest::newRow("row 12") << QDate(2031, 12, 24) << QStringList{"12", "3", "1", "2"} << "73112241120312";
        QTest::newRow("three digits keep the last two") << QDate(2024, 3, 5) << QStringList{"123", "7", "4", "3"}
                                                        << "72403051230743";
    }
    void locationBarCode()
    {
        QFETCH(QDate, date);
        QFETCH(QStringList, address);
        QFETCH(QString, text);
        QCOMPARE(LabelTemplates::locationBarCode(date, address[0], address[1], address[2], address[3]), text);
    }

    // A template is a file of the templates folder; a name that leads outside it is none.
    void templatePathStaysInTheFolder_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("inside");
        QTest::newRow("plain") << "Lokalizacja.html" << true;
        QTest::newRow("sub-folder") << "stare/Lokalizacja.html" << true;
        QTest::newRow("empty is the folder") << "" << true;
        QTest::newRow("parent") << "../connect.txt" << false;
        QTest::newRow("deeper parent") << "stare/../../connect.txt" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("windows separator") << "..\\connect.txt" << false;
    }
    void templatePathStaysInTheFolder()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, inside);
        const QString path = LabelTemplates::documentPath("/opt/suite", fileName);
        QCOMPARE(!path.isEmpty(), inside);
        if (inside) QVERIFY(path.startsWith("/opt/suite/Etykiety"));
    }

    void templateFields()
    {
        QWidget form;
        auto* name = new QLabel(&form);
        name->setObjectName("lblRaportName");
        auto* file = new QLineEdit(&form);
        file->setObjectName("txtRaportFile");
        auto* code = new QLineEdit(&form);
        code->setObjectName("txtRaportCode");
        LabelTemplates::writeTemplateFields(form, templateRows(4, "Paczka", "Paczka.html"));
        QCOMPARE(name->text(), QStringLiteral("Szablon wydruku: Paczka"));
        QCOMPARE(file->text(), QStringLiteral("Paczka.html"));
        QCOMPARE(code->text(), QStringLiteral("4"));
        LabelTemplates::writeTemplateFields(form, templateRows(Value::null(), Value::null(), Value::null()));
        QCOMPARE(name->text(), QStringLiteral("Szablon wydruku: Brak"));
        QCOMPARE(file->text(), QStringLiteral("Brak"));
        QCOMPARE(code->text(), QStringLiteral("0"));
        LabelTemplates::writeTemplateFields(form, RecordSet(templateRows(1, "x", "y").columns(), {}));
        QCOMPARE(name->text(), QStringLiteral("Szablon wydruku: "));
        QCOMPARE(file->text(), QString());

        // The designer shows no name: its two hidden fields are filled all the same.
        delete name;
        LabelTemplates::writeTemplateFields(form, templateRows(3, "Lokalizacja", "Lok.html"));
        QCOMPARE(file->text(), QStringLiteral("Lok.html"));
        QCOMPARE(code->text(), QStringLiteral("3"));
        delete code;
        bool failed = false;
        try {
            LabelTemplates::writeTemplateFields(form, templateRows(3, "Lokalizacja", "Inny.html"));
        } catch (const Failure&) {
            failed = true;
        }
        QVERIFY(failed);
    }

    // The designer's print path: the label goes to a PDF when the machine has no printer,
    // carries the address and the barcode text, and its Code 128 reads back as that text.
    void printsToPdf()
    {
        if (!QPrinterInfo::availablePrinterNames().isEmpty()) QSKIP("this machine has printers");
        if (QStandardPaths::findExecutable("gs").isEmpty() || QStandardPaths::findExecutable("zbarimg").isEmpty())
            QSKIP("gs and zbarimg are installed by scripts/install-deps.sh");
        QTemporaryDir suite;
        writeFile(suite.filePath("Etykiety/Lokalizacja.html"), LocationTemplate);
        MsgBoxRecorder boxes;
        QLabel status;
        status.setText("Status");
        bool asked = false;
        const LocationLabelPrint label{" Lokalizacja.html ", suite.path(), 7, "2", "15", "3", "1",
                                       [&] { asked = true; return QStringLiteral("Zebra-nieznana"); }};
        const QStringList before = QDir(LabelDocument::pdfFolder()).entryList({"*.pdf"});
        QVERIFY(label.print(status, "frmMagCreate"));
        QVERIFY(asked);
        QCOMPARE(boxes.count(), 0);
        QCOMPARE(status.text(), QString());
        QStringList after = QDir(LabelDocument::pdfFolder()).entryList({"*.pdf"});
        for (const QString& old : before) after.removeAll(old);
        QCOMPARE(after.size(), 1);
        const QString barCode = LabelTemplates::locationBarCode(QDate::currentDate(), "2", "15", "3", "1");
        QCOMPARE(decodePdf(QDir(LabelDocument::pdfFolder()).filePath(after.first())), "CODE-128:" + barCode);
        QFile template_(suite.filePath("Etykiety/Lokalizacja.html"));
        QVERIFY(template_.open(QIODevice::ReadOnly));
        QCOMPARE(template_.readAll(), QByteArray(LocationTemplate));  // never saved
    }

    void generateFillsThePlaceholders()
    {
        QTemporaryDir suite;
        writeFile(suite.filePath("t.html"), LocationTemplate);
        LabelDocument document(suite.filePath("t.html"));
        QString printer = "100";
        QString barCode = "72403051021531";
        document.Generate(printer, "2", "<b>15</b>", "3", "1", barCode, "7");
        QVERIFY(document.html().contains("Rząd 2 Regał &lt;b&gt;15&lt;/b&gt; Półka 3 Lokalizacja 1"));
        QVERIFY(document.html().contains("72403051021531 drukarka 100 użytkownik 7"));
        QVERIFY(!document.barCodeSymbol().isNull());
    }

    // No template, a template outside the folder, no application path: a notice or the error
    // box, False, and nothing printed.
    void failurePaths_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("withPath");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("status");
        const QString notice = "Brak wybranego szablonu wydruku etykiety lokalizacji";
        QTest::newRow("missing template") << "Brak" << true << "Komunkat" << notice << "Łączenie z generatorem etykiet";
        QTest::newRow("empty name is the folder") << "" << true << "Komunkat" << notice
                                                  << "Łączenie z generatorem etykiet";
        QTest::newRow("outside the folder") << "../tajne.html" << true << "Komunkat" << notice
                                            << "Łączenie z generatorem etykiet";
        QTest::newRow("no application path")
            << "Lokalizacja.html" << false << "frmMagCreate - PrintEtykietaLocation"
            << QString::number(qint32(0x80040201)) + "\r\nBrak zdefiniowanej sciezki do aplikacji lub brak definicji "
                                                      "drukarkifrmMagCreate"
            << "";
    }
    void failurePaths()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, withPath);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, status);
        QTemporaryDir suite;
        writeFile(suite.filePath("Etykiety/Lokalizacja.html"), LocationTemplate);
        writeFile(suite.filePath("tajne.html"), LocationTemplate);
        MsgBoxRecorder boxes;
        QLabel lblStatus;
        bool asked = false;
        const LocationLabelPrint label{fileName, withPath ? suite.path() : QString(), 1, "1", "1", "1", "1",
                                       [&] { asked = true; return QString(); }};
        QVERIFY(!label.print(lblStatus, "frmMagCreate"));
        QVERIFY(asked);  // the printer is looked up first
        QCOMPARE(boxes.count(), 1);
        QCOMPARE(boxes.last().title, title);
        QCOMPARE(boxes.last().text, text);
        QCOMPARE(lblStatus.text(), status);
    }
};

QTEST_MAIN(tst_LabelPrint)
#include "tst_labelprint.moc"
