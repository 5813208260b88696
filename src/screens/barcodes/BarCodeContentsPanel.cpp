#include "screens/barcodes/BarCodeContentsPanel.h"

#include "data/ExecText.h"
#include "data/modSQL.h"
#include "labels/Code128.h"
#include "labels/LabelDocument.h"
#include "labels/LabelTemplates.h"
#include "platform/Conversions.h"
#include "services/RunValues.h"
#include "services/clsMagWatchBarCodeLoc.h"
#include "services/stock/clsMagSurInputBarCode.h"
#include "widgets/BoxText.h"
#include "widgets/ErrorBoxes.h"
#include "widgets/FormKit.h"
#include "widgets/ListView.h"
#include "widgets/Twips.h"
#include "widgets/modListBox.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolBar>

using namespace FormKit;

namespace {

const QString FormName = QStringLiteral("frmMagWatchBarCodeLoc");

// A quantity or percentage as the user reads it.
QString numberText(double value)
{
    return Conversions::displayNumber(value);
}

}

BarCodeContentsPanel::BarCodeContentsPanel(QWidget* window) : QGroupBox(window)
{
    setObjectName(QStringLiteral("frmWathLocationShift"));
    setAutoFillBackground(true);
    placeTwips(this, 120, 480, 12975, 7935);

    QGroupBox* frmLocationDesc = groupBox(this, "frmLocationDesc", {0, 0, 12855, 1335}, Backdrop::Own);
    label(frmLocationDesc, QStringLiteral("Rząd:"), {120, 120, 600});
    lblRankData = valueLabel(frmLocationDesc, "lblRankData", {720, 120, 900});
    label(frmLocationDesc, QStringLiteral("Regał:"), {1800, 120, 600});
    lblStandData = valueLabel(frmLocationDesc, "lblStandData", {2400, 120, 900});
    label(frmLocationDesc, QStringLiteral("Półka:"), {3480, 120, 600});
    lblShelfData = valueLabel(frmLocationDesc, "lblShelfData", {4080, 120, 900});
    label(frmLocationDesc, QStringLiteral("Lokalizacja:"), {5160, 120, 1200});
    lblLocationData = valueLabel(frmLocationDesc, "lblLocationData", {6480, 120, 900});
    label(frmLocationDesc, QStringLiteral("Zawartość:"), {120, 420, 2400});
    lblQuantityData = valueLabel(frmLocationDesc, "lblQuantityData", {2640, 420, 2400});
    label(frmLocationDesc, QStringLiteral("Ilość kodów aktywnych:"), {5160, 420, 2400});
    lblBarCodeActiveData = valueLabel(frmLocationDesc, "lblBarCodeActiveData", {7620, 420, 1500});
    label(frmLocationDesc, QStringLiteral("Zawartość procentowa:"), {120, 720, 2400});
    lblQuantityPercentData = valueLabel(frmLocationDesc, "lblQuantityPercentData", {2640, 720, 2400});
    label(frmLocationDesc, QStringLiteral("Ilość kodów globalna:"), {5160, 720, 2400});
    lblBarCodeGlobalData = valueLabel(frmLocationDesc, "lblBarCodeGlobalData", {7620, 720, 1500});
    label(frmLocationDesc, QStringLiteral("Indeks:"), {120, 1020, 720});
    lblItemCodeData = valueLabel(frmLocationDesc, "lblItemCodeData", {960, 1020, 11760});

    QGroupBox* frmFiltr = groupBox(this, "frmFiltr", {120, 1330, 12735, 735}, Backdrop::Own);
    chkActiveBarCode = new QCheckBox(QStringLiteral("Tylko aktywne kody na lokalizacji"), frmFiltr);
    chkActiveBarCode->setObjectName(QStringLiteral("chkActiveBarCode"));
    placeTwips(chkActiveBarCode, 120, 240, 4200, 300);
    // Runs whenever the state changes, also when code sets it.
    connect(chkActiveBarCode, &QCheckBox::toggled, this, &BarCodeContentsPanel::chkActiveBarCode_Click);
    label(frmFiltr, QStringLiteral("Kod do pobrania:"), {5160, 270, 1500});
    txtBarCodeOnUse = new QLineEdit(frmFiltr);
    txtBarCodeOnUse->setObjectName(QStringLiteral("txtBarCodeOnUse"));
    placeTwips(txtBarCodeOnUse, 6720, 210, 3000, 330);
    connect(txtBarCodeOnUse, &QLineEdit::textChanged, this, &BarCodeContentsPanel::txtBarCodeOnUse_Change);

    QGroupBox* frmWatch = groupBox(this, "frmWatch", {120, 2040, 12735, 4695}, Backdrop::Own);
    lstBarCodeLocation = new ListView(frmWatch);
    lstBarCodeLocation->setObjectName(QStringLiteral("lstBarCodeLocation"));
    lstBarCodeLocation->setCheckboxes(true);
    placeTwips(lstBarCodeLocation, 120, 240, 12495, 4335);
    connect(lstBarCodeLocation, &QTreeWidget::itemClicked, this, [this] { lstBarCodeLocation_Click(); });
    connect(lstBarCodeLocation, &ListView::itemCheck, this, &BarCodeContentsPanel::lstBarCodeLocation_ItemCheck);
    hide();

    frmPodglad = groupBox(window, "frmPodglad", {13080, 480, 2055, 9255}, Backdrop::Own);
    frmPodglad->hide();
    createLabelPanel();
}

void BarCodeContentsPanel::createLabelPanel()
{
    QGroupBox* frmLabels = groupBox(this, "frmLabels", {120, 6735, 12735, 1140}, Backdrop::Own);
    lblRaportName = valueLabel(frmLabels, "lblRaportName", {120, 120, 6000});
    txtRaportCode = hiddenBox(frmLabels, "txtRaportCode");
    txtRaportFile = hiddenBox(frmLabels, "txtRaportFile");
    label(frmLabels, QStringLiteral("Status operacji:"), {120, 480, 1500}, "Label10");
    lblStatusOperation = label(frmLabels, QStringLiteral("Oczekiwanie"), {1680, 480, 4400}, "lblStatusOperation");

    tlbPodlad = keyedToolBar(frmLabels, "tlbPodlad", {6240, 60, 3600, 390},
                             {{"key_Watch", QStringLiteral("&Podgląd")},
                              {"key_Print", QStringLiteral("&Drukuj")},
                              {"key_Close", QStringLiteral("&Powrót")}});
    connect(tlbPodlad, &QToolBar::actionTriggered, this, &BarCodeContentsPanel::tlbPodlad_ButtonClick);
    tvblRodzajeEtykiet = keyedToolBar(frmLabels, "tvblRodzajeEtykiet", {9960, 60, 2640, 390},
                                      {{"key_Templete", QStringLiteral("&Szablony etykiet")}});
    connect(tvblRodzajeEtykiet, &QToolBar::actionTriggered, this, &BarCodeContentsPanel::tvblRodzajeEtykiet_ButtonClick);
    tlbPrintBarCodeAllLocation =
        keyedToolBar(frmLabels, "tlbPrintBarCodeAllLocation", {6240, 540, 6360, 390},
                     {{"key_PrintBarCodeLocation", QStringLiteral("&Wydruk zawartości kodów na lokalizacji")},
                      {"key_WatchtBarCodeLocation", QStringLiteral("Podgląd wydruku zawartości lokalizacji")}});
    connect(tlbPrintBarCodeAllLocation, &QToolBar::actionTriggered, this,
            &BarCodeContentsPanel::tlbPrintBarCodeAllLocation_ButtonClick);

    picBarCode = new QLabel(frmPodglad);
    picBarCode->setObjectName(QStringLiteral("picBarCode"));
    picBarCode->hide();
    // "&Drukuj" prints with the template chosen on the label panel, which the preview does not
    // choose: the caption keeps the two apart.
    lblTemplatePreview = new QLabel(QStringLiteral("Podgląd szablonu etykiety paczki – sam szablon, nie wydruk"),
                                    frmPodglad);
    lblTemplatePreview->setObjectName(QStringLiteral("lblTemplatePreview"));
    lblTemplatePreview->setWordWrap(true);
    placeTwips(lblTemplatePreview, 60, 180, 1935, 660);
    oleWatchTemplete = new QLabel(frmPodglad);
    oleWatchTemplete->setObjectName(QStringLiteral("oleWatchTemplete"));
    oleWatchTemplete->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    oleWatchTemplete->setWordWrap(true);
    oleWatchTemplete->setTextFormat(Qt::PlainText);
    placeTwips(oleWatchTemplete, 60, 900, 1935, 8240);
    oleWatchTemplete->hide();
}

void BarCodeContentsPanel::reset()
{
    for (QLabel* value : {lblRankData, lblStandData, lblShelfData, lblLocationData, lblQuantityData,
                          lblBarCodeActiveData, lblQuantityPercentData, lblBarCodeGlobalData, lblItemCodeData})
        value->clear();
    clearTemplatePreview();
    txtBarCodeOnUse->clear();
    lstBarCodeLocation->clearColumnHeaders();
    locationAccepted = false;
    listedFor.reset();
    const QSignalBlocker quiet(chkActiveBarCode);
    chkActiveBarCode->setChecked(false);
}

void BarCodeContentsPanel::showLocation(const LocationAddress& chosen)
{
    if (!locationAccepted || !(accepted == chosen)) {
        // The code in use and the preview belong to the location shown before.
        clearTemplatePreview();
        txtBarCodeOnUse->clear();
    }
    accepted = chosen;
    locationAccepted = true;
    lblRankData->setText(RankToLetter(chosen.Rank));
    lblStandData->setText(QString::number(chosen.Stand));
    lblShelfData->setText(QString::number(chosen.Shelf));
    lblLocationData->setText(QString::number(chosen.Location));
    // Ticking the box lists the location's active codes at once.
    chkActiveBarCode->setChecked(true);

    LocationContents contents;
    if (service
        && service->GetParamLocalizationProcedure(chosen.Rank, chosen.Stand, chosen.Shelf, chosen.Location,
                                                  contents)) {
        lblQuantityData->setText(numberText(contents.Quantity));
        lblQuantityPercentData->setText(numberText(contents.QuantityPer));
        lblItemCodeData->setText(contents.ItemCode + QStringLiteral(" : ") + contents.ItemName);
        lblBarCodeActiveData->setText(QString::number(contents.CodeActive));
        lblBarCodeGlobalData->setText(QString::number(contents.CodeGlobal));
        FillBarCodeLocation(chosen.Rank, chosen.Stand, chosen.Shelf, chosen.Location);
    } else {
        // Nothing of another location may stand under this address; codes the tick above
        // has just listed for this one stay.
        clearContentLabels();
        if (listedFor != chosen) {
            lstBarCodeLocation->clearRows();
            listedFor.reset();
        }
    }
}

void BarCodeContentsPanel::clearContentLabels()
{
    for (QLabel* value : {lblQuantityData, lblQuantityPercentData, lblItemCodeData, lblBarCodeActiveData,
                          lblBarCodeGlobalData})
        value->clear();
}

void BarCodeContentsPanel::FillBarCodeLocation(qint16 intRank, qint16 intStand, qint16 intShelf, qint16 intLocation)
{
    trapped(FormName, QStringLiteral("FillBarCodeLocation"), [&] {
        const QString onlyActive = chkActiveBarCode->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
        const QString text = ExecText(QStringLiteral("Zelv_mag_Watch_BarCode_Location"))
                                 .number(intRank).number(intStand).number(intShelf).number(intLocation)
                                 .string(onlyActive).number(1)
                                 .text();
        // Rows of another location or filter never stay under this one, also when the fill fails.
        lstBarCodeLocation->clearRows();
        listedFor = LocationAddress{intRank, intStand, intShelf, intLocation};
        modListBox::FilleListView(*lstBarCodeLocation, text, QString(), true, true, true, true, 800);
        // The code in use stays while the list still holds it.
        const QString inUse = txtBarCodeOnUse->text();
        bool listed = inUse.isEmpty();
        for (int r = 0; r < lstBarCodeLocation->rowCount() && !listed; ++r)
            listed = lstBarCodeLocation->cellText(r, 1) == inUse;
        if (!listed) txtBarCodeOnUse->clear();
    });
}

void BarCodeContentsPanel::chkActiveBarCode_Click()
{
    trapped(FormName, QStringLiteral("chkActiveBarCode_Click"), [&] {
        if (locationAccepted) FillBarCodeLocation(accepted.Rank, accepted.Stand, accepted.Shelf, accepted.Location);
    });
}

void BarCodeContentsPanel::lstBarCodeLocation_Click()
{
    trapped(FormName, QStringLiteral("lstBarCodeLocation_Click"), [&] {
        ListRow* row = lstBarCodeLocation->selectedRow();
        if (!row) return;
        BoxText::setBoxText(txtBarCodeOnUse,
                            lstBarCodeLocation->cellText(lstBarCodeLocation->indexOfTopLevelItem(row), 1));
    });
}

void BarCodeContentsPanel::lstBarCodeLocation_ItemCheck(ListRow* Item)
{
    trapped(FormName, QStringLiteral("lstBarCodeLocation_ItemCheck"), [&] {
        if (Item) lstBarCodeLocation->selectRow(Item);
    });
}

void BarCodeContentsPanel::txtBarCodeOnUse_Change()
{
    trapped(FormName, QStringLiteral("txtBarCodeOnUse_Change"), [&] {
        // A preview on show is drawn anew with the new code; a cleared one stays clear.
        if (!oleWatchTemplete->pixmap().isNull() || !oleWatchTemplete->text().isEmpty()) showTemplatePreview();
    });
}

void BarCodeContentsPanel::clearTemplatePreview()
{
    oleWatchTemplete->clear();
    oleWatchTemplete->setToolTip(QString());
}

void BarCodeContentsPanel::sayInPreview(const QString& text)
{
    // A path breaks after each folder in the narrow panel.
    QString wrapped = text;
    wrapped.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    oleWatchTemplete->setText(wrapped);
    oleWatchTemplete->setToolTip(text);
}

// The user's active package label template, filled with the barcode in use (or a sample)
// and drawn to the preview's width; what is missing is said instead.
void BarCodeContentsPanel::showTemplatePreview()
{
    clearTemplatePreview();
    if (!service || !service->EcexProcedure(LabelTemplates::templateQuery(runValues().UserSign,
                                                                          LabelTemplates::PackageLabelGroup)))
        return;
    const RecordSet& rows = service->recordSet();
    if (rows.recordCount() == 0) {
        sayInPreview(QStringLiteral("Brak szablonu etykiety paczki wybranego dla użytkownika."));
        return;
    }
    const QString file = NullToValue(rows.value(0, QStringLiteral("RaportFile"))).toText().trimmed();
    const QString path = LabelTemplates::documentPath(runValues().ApplicationPath, file);
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        sayInPreview(QStringLiteral("Brak pliku szablonu etykiety: ") + (path.isEmpty() ? file : path));
        return;
    }
    LabelDocument document(path);
    QString barCode = barCodeForPreview();
    QString printerCode = QString::number(LabelTemplates::LabelPrinterCode);
    document.Generate(printerCode, lblRankData->text(), lblStandData->text(), lblShelfData->text(),
                      lblLocationData->text(), barCode, QString::number(runValues().UserSign));
    const int width = oleWatchTemplete->width();
    QImage page(width, width * 6 / 10, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    document.render(painter, QRectF(0, 0, width, page.height()));
    painter.end();
    oleWatchTemplete->setPixmap(QPixmap::fromImage(page));
}

QString BarCodeContentsPanel::barCodeForPreview() const
{
    const QString inUse = txtBarCodeOnUse->text();
    return Code128::isSetCText(inUse) ? inUse : QStringLiteral("0");
}

void BarCodeContentsPanel::tlbPodlad_ButtonClick(QAction* Button)
{
    trapped(FormName, QStringLiteral("tlbPodlad_ButtonClick"), [&] {
        const QString key = Button ? Button->objectName() : QString();
        if (key == QLatin1String("key_Print")) {
            emit printRequested();
        } else if (key == QLatin1String("key_Watch")) {
            frmPodglad->show();
            frmPodglad->raise();
            emit previewShown();
            showTemplatePreview();
            oleWatchTemplete->show();
        } else if (key == QLatin1String("key_Close")) {
            hide();
            frmPodglad->hide();
            emit closed();
        }
    });
}

void BarCodeContentsPanel::tlbPrintBarCodeAllLocation_ButtonClick(QAction*)
{
    // Neither report of the location's barcodes is there: the buttons do nothing.
}

void BarCodeContentsPanel::tvblRodzajeEtykiet_ButtonClick(QAction*)
{
}

void BarCodeContentsPanel::SetPrintRaport()
{
    trapped(FormName, QStringLiteral("SetPrintRaport"), [&] {
        clsMagSurInputBarCode templates;
        const auto fields = templates.SetPrintRaportParam(
            LabelTemplates::templateQuery(runValues().UserSign, LabelTemplates::PackageLabelGroup));
        if (!fields) return;
        lblRaportName->setTextFormat(Qt::PlainText);  // a name from the database is text
        lblRaportName->setText(QStringLiteral("Szablon wydruku: ") + fields->name);
        BoxText::setBoxText(txtRaportFile, fields->file);
        BoxText::setBoxText(txtRaportCode, fields->code);
    });
}

