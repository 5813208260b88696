#include "screens/barcodes/frmMagWatchBarCodeLoc.h"

#include "data/ExecText.h"
#include "data/modSQL.h"
#include "labels/Code128.h"
#include "labels/LabelDocument.h"
#include "labels/LabelTemplates.h"
#include "map/frmLookForSur.h"
#include "platform/Conversions.h"
#include "platform/LocationAddress.h"
#include "screens/view/StandDetailWindow.h"
#include "services/RunValues.h"
#include "services/clsMagWatch.h"
#include "services/clsMagWatchBarCodeLoc.h"
#include "services/stock/clsMagSurInputBarCode.h"
#include "widgets/BusyPointer.h"
#include "widgets/ErrorBoxes.h"
#include "widgets/FittedToolBar.h"
#include "widgets/FormKit.h"
#include "widgets/KeyedToolBar.h"
#include "widgets/ListView.h"
#include "widgets/MsgBox.h"
#include "widgets/PictureArray.h"
#include "widgets/Twips.h"
#include "widgets/modListBox.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <array>

using namespace FormKit;

namespace {

const QString FormName = QStringLiteral("frmMagWatchBarCodeLoc");

// A quantity or percentage as the user reads it.
QString numberText(double value)
{
    return Conversions::displayNumber(value);
}

}

frmMagWatchBarCodeLoc::frmMagWatchBarCodeLoc(QWidget* parent)
    : MapScreenFrame({.window = {.formName = FormName,
                                 .caption = QStringLiteral("Zawartość lokalizacji - kody kreskowe"),
                                 .designTwips = QSize(DesignWidth, DesignHeight)},
                      .statusPanelTwips = QRect(120, 8400, 12975, 1335),
                      .idleRefresh = true,
                      .standDetail = showStandDetailWindow},
                     parent)
{
    createToolbar();
    createStatusPanel();
    createLookForPanel();
    createContentsPanel();
    FittedToolBar::fit(tlbLookForSurBarCode, FittedToolBar::Anchor::Right);
    FittedToolBar::fitAll(this);
}

frmMagWatchBarCodeLoc::~frmMagWatchBarCodeLoc() = default;

void frmMagWatchBarCodeLoc::createToolbar()
{
    addKeyButton(tlbCmd, QStringLiteral("key_LokkForBarCode"), QStringLiteral("Z&najdź kod"));
}

void frmMagWatchBarCodeLoc::createStatusPanel()
{
    frmWatchData->raise();
    frmLookForSurPanel->raise();
    tlbAkceptLocation = keyedToolBar(frmWatchData, "tlbAkceptLocation", {10080, 720, 2880, 390},
                                     {{"key_AkceptLoc", QStringLiteral("&Zatwierdź wybraną lokalizacje")}});
    connect(tlbAkceptLocation, &QToolBar::actionTriggered, this, &frmMagWatchBarCodeLoc::tlbAkceptLocation_ButtonClick);
}

void frmMagWatchBarCodeLoc::createLookForPanel()
{
    frmLookForSurBarCode = groupBox(this, "frmLookForSurBarCode", {135, 8400, 15100, 1335}, Backdrop::Own,
                                    QStringLiteral("Wyszukiwanie kodu "));
    txtBarCodeLookFor = new QLineEdit(frmLookForSurBarCode);
    txtBarCodeLookFor->setObjectName(QStringLiteral("txtBarCodeLookFor"));
    placeTwips(txtBarCodeLookFor, 120, 300, 3000, 330);
    tlbLookForBarCode = keyedToolBar(frmLookForSurBarCode, "tlbLookForBarCode", {3240, 270, 3600, 390},
                                     {{"key_Akcept", QStringLiteral("&Zatwierdź")},
                                      {},
                                      {"key_Print", QStringLiteral("&Drukuj")},
                                      {},
                                      {"key_LokForBarCode", QStringLiteral("&Szukaj")}});
    connect(tlbLookForBarCode, &QToolBar::actionTriggered, this, &frmMagWatchBarCodeLoc::tlbLookForBarCode_ButtonClick);
    // A scanner ends its code with Enter: it looks the code up as "&Zatwierdź" does.
    connect(txtBarCodeLookFor, &QLineEdit::returnPressed, this,
            [this] { buttonOf(tlbLookForBarCode, QStringLiteral("key_Akcept"))->trigger(); });
    tlbLookForSurBarCode = keyedToolBar(frmLookForSurBarCode, "tlbLookForSurBarCode", {13680, 270, 1300, 390},
                                        {{"key_Close", QStringLiteral("&Zamknij")}});
    connect(tlbLookForSurBarCode, &QToolBar::actionTriggered, this,
            &frmMagWatchBarCodeLoc::tlbLookForSurBarCode_ButtonClick);
    txtNumberCode = hiddenBox(frmLookForSurBarCode, "txtNumberCode");

    QWidget* f = frmLookForSurBarCode;
    const int top = 840;
    lblRankLokFOrBarCodeData = valueLabel(f, "lblRankLokFOrBarCodeData", {720, top, 600});
    lblStandLokFOrBarCodeData = valueLabel(f, "lblStandLokFOrBarCodeData", {2040, top, 600});
    lblShelfLokFOrBarCodeData = valueLabel(f, "lblShelfLokFOrBarCodeData", {3360, top, 600});
    lblLocationLokFOrBarCodeData = valueLabel(f, "lblLocationLokFOrBarCodeData", {5280, top, 600});
    lblItemCodeLookForBarCodeData = valueLabel(f, "lblItemCodeLookForBarCodeData", {6840, top, 8160});
    lookForResultLabels = {label(f, QStringLiteral("Rząd:"), {120, top, 600}, "lblRankLokFOrBarCode"),
                           label(f, QStringLiteral("Regał:"), {1440, top, 600}, "lblStandLokFOrBarCode"),
                           label(f, QStringLiteral("Półka:"), {2760, top, 600}, "lblShelfLokFOrBarCode"),
                           label(f, QStringLiteral("Lokalizacja:"), {4080, top, 1140}, "lblLocationLokFOrBarCode"),
                           label(f, QStringLiteral("Indeks:"), {6060, top, 720}, "lblItemCodeLookForBarCode"),
                           lblRankLokFOrBarCodeData,
                           lblStandLokFOrBarCodeData,
                           lblShelfLokFOrBarCodeData,
                           lblLocationLokFOrBarCodeData,
                           lblItemCodeLookForBarCodeData};
    frmLookForSurBarCode->hide();
}

void frmMagWatchBarCodeLoc::createContentsPanel()
{
    frmWathLocationShift = groupBox(this, "frmWathLocationShift", {120, 480, 12975, 7935}, Backdrop::Own);

    QGroupBox* frmLocationDesc =
        groupBox(frmWathLocationShift, "frmLocationDesc", {0, 0, 12855, 1335}, Backdrop::Own);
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

    QGroupBox* frmFiltr = groupBox(frmWathLocationShift, "frmFiltr", {120, 1330, 12735, 735}, Backdrop::Own);
    chkActiveBarCode = new QCheckBox(QStringLiteral("Tylko aktywne kody na lokalizacji"), frmFiltr);
    chkActiveBarCode->setObjectName(QStringLiteral("chkActiveBarCode"));
    placeTwips(chkActiveBarCode, 120, 240, 4200, 300);
    // Runs whenever the state changes, also when code sets it.
    connect(chkActiveBarCode, &QCheckBox::toggled, this, &frmMagWatchBarCodeLoc::chkActiveBarCode_Click);
    label(frmFiltr, QStringLiteral("Kod do pobrania:"), {5160, 270, 1500});
    txtBarCodeOnUse = new QLineEdit(frmFiltr);
    txtBarCodeOnUse->setObjectName(QStringLiteral("txtBarCodeOnUse"));
    placeTwips(txtBarCodeOnUse, 6720, 210, 3000, 330);

    QGroupBox* frmWatch = groupBox(frmWathLocationShift, "frmWatch", {120, 2040, 12735, 4695}, Backdrop::Own);
    lstBarCodeLocation = new ListView(frmWatch);
    lstBarCodeLocation->setObjectName(QStringLiteral("lstBarCodeLocation"));
    lstBarCodeLocation->setCheckboxes(true);
    placeTwips(lstBarCodeLocation, 120, 240, 12495, 4335);
    connect(lstBarCodeLocation, &QTreeWidget::itemClicked, this, [this] { lstBarCodeLocation_Click(); });
    connect(lstBarCodeLocation, &ListView::itemCheck, this, &frmMagWatchBarCodeLoc::lstBarCodeLocation_ItemCheck);
    frmWathLocationShift->hide();

    frmPodglad = groupBox(this, "frmPodglad", {13080, 480, 2055, 9255}, Backdrop::Own);
    frmPodglad->hide();
    createLabelPanel();
}

void frmMagWatchBarCodeLoc::Form_Load()
{
    // The controls come back as designed.
    resetFrameControls();
    for (QLabel* value : {lblRankData, lblStandData, lblShelfData, lblLocationData, lblQuantityData,
                          lblBarCodeActiveData, lblQuantityPercentData, lblBarCodeGlobalData, lblItemCodeData,
                          lblRankLokFOrBarCodeData, lblStandLokFOrBarCodeData, lblShelfLokFOrBarCodeData,
                          lblLocationLokFOrBarCodeData, lblItemCodeLookForBarCodeData})
        value->clear();
    for (QLineEdit* box : {txtBarCodeLookFor, txtNumberCode, txtBarCodeOnUse}) box->clear();
    lstBarCodeLocation->clearColumnHeaders();
    clearTemplatePreview();
    locationAccepted = false;
    listedFor.reset();
    barCodeFound = false;
    {
        const QSignalBlocker quiet(chkActiveBarCode);
        chkActiveBarCode->setChecked(false);
    }

    trapped(FormName, QStringLiteral("Form_Load"), [&] {
        service = std::make_unique<clsMagWatchBarCodeLoc>();
        createMapServices(service.get());
        applicationCode = QStringLiteral("Z");
        operationCode = QStringLiteral("B");
        map.drawStored();
        Timer1->stop();

        frmLookForSurPanel->hide();
        frmWathLocationShift->hide();
        buttonOf(tlbAkceptLocation, QStringLiteral("key_AkceptLoc"))->setEnabled(false);
        chkActiveBarCode->setChecked(true);
        frmPodglad->hide();
        oleWatchTemplete->hide();
        setStatusPanelWide(true);
        frmLookForSurBarCode->hide();
        showLookForResult(false);
    });
    mapView->setFocus();
}

void frmMagWatchBarCodeLoc::setStatusPanelWide(bool wide)
{
    const QRect status = frmWatchData->geometry();
    frmWatchData->resize(twipsToPixels(wide ? 15015 : 12975), status.height());
    tlbAkceptLocation->move(twipsToPixels(wide ? 12000 : 10080), tlbAkceptLocation->y());
}

void frmMagWatchBarCodeLoc::showLookForResult(bool visible)
{
    for (QLabel* l : lookForResultLabels) l->setVisible(visible);
    buttonOf(tlbLookForBarCode, QStringLiteral("key_Print"))->setEnabled(visible);
    buttonOf(tlbLookForBarCode, QStringLiteral("key_LokForBarCode"))->setEnabled(visible);
}

void frmMagWatchBarCodeLoc::tlbCmd_ButtonClick(QAction* Button)
{
    const QString key = Button ? Button->objectName() : QString();
    if (key == QLatin1String("key_LokkFor")) {
        frmLookForSurPanel->openSearch();
        frmLookForSurBarCode->hide();
        frmWathLocationShift->hide();
        frmPodglad->hide();
        setStatusPanelWide(true);
        frmLookForSurPanel->resize(twipsToPixels(15015), frmLookForSurPanel->height());
        frmLookForSurPanel->raise();
    } else if (key == QLatin1String("key_LokkForBarCode")) {
        frmLookForSurBarCode->show();
        frmLookForSurBarCode->raise();
        frmWatchData->hide();
        frmLookForSurPanel->hide();
        frmWathLocationShift->hide();
        frmPodglad->hide();
        setStatusPanelWide(true);
        txtBarCodeLookFor->setFocus();
    } else {
        MapScreenFrame::tlbCmd_ButtonClick(Button);
    }
}

void frmMagWatchBarCodeLoc::imgBookStand_Click(int Index)
{
    trapped(FormName, QStringLiteral("imgBookStand_Click"), [&] {
        const MapNames::StandAddress stand = clickedStand(Index);
        showStandClicked(stand);
        openStandDetail(Index, stand);
        frmWatchData->show();
        frmLookForSurBarCode->hide();
        frmLookForSurPanel->hide();
    });
}

void frmMagWatchBarCodeLoc::imglocation_Click(int Index)
{
    trapped(FormName, QStringLiteral("imglocation_Click"), [&] {
        const LocationAddress address = clickedLocation(Index);
        setAddressBoxes(address);
        showLocationClicked(address);
        QString itemCode, itemName;
        qint16 group = 0;
        const bool found = service
            && service->GetParamLocalization(address.Rank, address.Stand, address.Shelf, address.Location, itemCode,
                                             itemName, group);
        lblObjectParam->setText(found ? itemCode + QStringLiteral(" - ") + itemName
                                      : QStringLiteral("Brak przypisanego surowca"));
        buttonOf(tlbAkceptLocation, QStringLiteral("key_AkceptLoc"))->setEnabled(true);
        frmWatchData->show();
        frmLookForSurBarCode->hide();
        frmLookForSurPanel->hide();
    });
}

void frmMagWatchBarCodeLoc::tlbAkceptLocation_ButtonClick(QAction* Button)
{
    trapped(FormName, QStringLiteral("tlbAkceptLocation_ButtonClick"), [&] {
        if (Button && Button->objectName() == QLatin1String("key_AkceptLoc")) AkceptLocation();
    });
}

void frmMagWatchBarCodeLoc::clearContentLabels()
{
    for (QLabel* value : {lblQuantityData, lblQuantityPercentData, lblItemCodeData, lblBarCodeActiveData,
                          lblBarCodeGlobalData})
        value->clear();
}

void frmMagWatchBarCodeLoc::AkceptLocation()
{
    trapped(FormName, QStringLiteral("AkceptLocation"), [&] {
        const std::optional<LocationAddress> boxes = addressFromBoxes();
        if (!boxes) return;
        const LocationAddress chosen = *boxes;
        if (!locationAccepted || !(accepted == chosen)) {
            // The code in use and the preview belong to the location shown before.
            txtBarCodeOnUse->clear();
            clearTemplatePreview();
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
        frmWathLocationShift->show();
        frmWathLocationShift->raise();
        frmPodglad->show();
        frmPodglad->raise();
        setStatusPanelWide(false);
    });
}

void frmMagWatchBarCodeLoc::FillBarCodeLocation(qint16 intRank, qint16 intStand, qint16 intShelf, qint16 intLocation)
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

void frmMagWatchBarCodeLoc::chkActiveBarCode_Click()
{
    trapped(FormName, QStringLiteral("chkActiveBarCode_Click"), [&] {
        if (locationAccepted) FillBarCodeLocation(accepted.Rank, accepted.Stand, accepted.Shelf, accepted.Location);
    });
}

void frmMagWatchBarCodeLoc::lstBarCodeLocation_Click()
{
    trapped(FormName, QStringLiteral("lstBarCodeLocation_Click"), [&] {
        ListRow* row = lstBarCodeLocation->selectedRow();
        if (!row) return;
        txtBarCodeOnUse->setText(lstBarCodeLocation->cellText(lstBarCodeLocation->indexOfTopLevelItem(row), 1));
    });
}

void frmMagWatchBarCodeLoc::lstBarCodeLocation_ItemCheck(ListRow* Item)
{
    trapped(FormName, QStringLiteral("lstBarCodeLocation_ItemCheck"), [&] {
        if (Item) lstBarCodeLocation->selectRow(Item);
    });
}

void frmMagWatchBarCodeLoc::tlbLookForBarCode_ButtonClick(QAction* Button)
{
    trapped(FormName, QStringLiteral("tlbLookForBarCode_ButtonClick"), [&] {
        const QString key = Button ? Button->objectName() : QString();
        if (key == QLatin1String("key_Akcept")) {
            // A scanned or pasted code may come with blanks around it.
            const QString typed = txtBarCodeLookFor->text().trimmed();
            if (typed != txtBarCodeLookFor->text()) txtBarCodeLookFor->setText(typed);
            if (!Conversions::isNumeric(Value(typed))) {
                MsgBox(QStringLiteral("Kod moze zawierać tylko wartości numeryczne !!!"), MsgBoxStyle::Information,
                       QStringLiteral("Komunikat"));
                return;
            }
            BarCodePlace place;
            if (!service || !service->GetParamBarCodeProcedure(typed, place)) {
                showLookForResult(false);
                txtNumberCode->setText(QStringLiteral("-1"));
                barCodeFound = false;
                MsgBox(QStringLiteral("Podany kod nie został znaleziony na magazynie !!!"), MsgBoxStyle::Information,
                       QStringLiteral("Komunikat"));
                return;
            }
            lblRankLokFOrBarCodeData->setText(RankToLetter(place.Rank));
            lblStandLokFOrBarCodeData->setText(QString::number(place.Stand));
            lblShelfLokFOrBarCodeData->setText(QString::number(place.Shelf));
            lblLocationLokFOrBarCodeData->setText(QString::number(place.Location));
            lblItemCodeLookForBarCodeData->setText(place.ItemCode + QStringLiteral(" : ") + place.ItemName);
            txtNumberCode->setText(QString::number(place.NumberCode));
            found = {place.Rank, place.Stand, place.Shelf, place.Location};
            foundItemCode = place.ItemCode;
            barCodeFound = true;
            showLookForResult(true);
        } else if (key == QLatin1String("key_LokForBarCode")) {
            LookForBarCodeLocation();
        } else if (key == QLatin1String("key_Print")) {
            PrintBarCodeLocation(true);
        }
    });
}

void frmMagWatchBarCodeLoc::tlbLookForSurBarCode_ButtonClick(QAction*)
{
    trapped(FormName, QStringLiteral("tlbLookForSurBarCode_ButtonClick"), [&] {
        frmLookForSurBarCode->hide();
        frmWatchData->show();
        frmLookForSurPanel->hide();
    });
}

void frmMagWatchBarCodeLoc::LookForBarCodeLocation()
{
    trapped(FormName, QStringLiteral("LookForBarCodeLocation"), [&] {
        if (!barCodeFound || foundItemCode.trimmed().isEmpty()) return;
        RebulidMag();
        SetMouseIcon(true);
        ChangeIconOnLocationOnInputItemCOdeAnyLocation(
            {foundItemCode}, {QString::number(found.Rank)}, {QString::number(found.Stand)},
            {QString::number(found.Shelf)}, {QString::number(found.Location)});
        SetMouseIcon(false);
    });
    SetMouseIcon(false);
}

void frmMagWatchBarCodeLoc::ChangeIconOnLocationOnInputItemCOdeAnyLocation(
    const QStringList& otabItemCode, const QStringList& otabRank, const QStringList& otabStand,
    const QStringList& otabShelf, const QStringList& otabLocation)
{
    trapped(FormName, QStringLiteral("ChangeIconOnLocationOnInputItemCOdeAnyLocation"), [&] {
        bool anyItem = false;
        for (const QString& code : otabItemCode) anyItem = anyItem || !code.trimmed().isEmpty();
        if (!anyItem) return;
        const qsizetype listed = std::min({otabRank.size(), otabStand.size(), otabShelf.size(), otabLocation.size()});
        const auto isListed = [&](const std::array<QStringView, 4>& parts) {
            for (qsizetype i = 0; i < listed; ++i)
                if (parts[0] == otabRank[i] && parts[1] == otabStand[i] && parts[2] == otabShelf[i]
                    && parts[3] == otabLocation[i])
                    return true;
            return false;
        };

        // The fill of every location the pass asks about, asked all at once in picture order,
        // up to the picture where the pass would fail (a short tag, an address not a number).
        QList<LocationAddress> asked;
        asked.reserve(imglocation->Count());
        for (int i = 1; i < imglocation->Count(); ++i) {
            const QString& tag = (*imglocation)[i].Tag();
            std::array<QStringView, 4> parts;
            if (LocationAddress::leadingParts(tag, parts) < 4) break;
            if (isListed(parts)) continue;
            try {
                asked.append(LocationAddress::fromName(tag));
            } catch (const Failure&) {
                break;
            }
        }
        const QList<MapLocationService::LocationPercent> answers =
            mapService ? mapService->GetLocationPercents(asked) : QList<MapLocationService::LocationPercent>();

        qsizetype next = 0;
        map.highlightPass([&](const QString& tag) {
            std::array<QStringView, 4> parts;
            LocationAddress::leadingParts(tag, parts);  // the pass gives only tags of five parts or more
            if (isListed(parts)) return WarehouseMap::LocationVerdict::holds();
            if (!mapService) return WarehouseMap::LocationVerdict::keep();
            if (next == answers.size()) LocationAddress::fromName(tag);  // fails here, as it failed above
            const MapLocationService::LocationPercent& answer = answers.value(next++);
            if (!answer.found) return WarehouseMap::LocationVerdict::keep();
            return WarehouseMap::LocationVerdict::fill(answer.percent);
        });
    });
}

// --- the label panel ---

void frmMagWatchBarCodeLoc::createLabelPanel()
{
    QGroupBox* frmLabels = groupBox(frmWathLocationShift, "frmLabels", {120, 6735, 12735, 1140}, Backdrop::Own);
    lblRaportName = valueLabel(frmLabels, "lblRaportName", {120, 120, 6000});
    txtRaportCode = hiddenBox(frmLabels, "txtRaportCode");
    txtRaportFile = hiddenBox(frmLabels, "txtRaportFile");
    label(frmLabels, QStringLiteral("Status operacji:"), {120, 480, 1500}, "Label10");
    lblStatusOperation = label(frmLabels, QStringLiteral("Oczekiwanie"), {1680, 480, 4400}, "lblStatusOperation");

    tlbPodlad = keyedToolBar(frmLabels, "tlbPodlad", {6240, 60, 3600, 390},
                             {{"key_Watch", QStringLiteral("&Podgląd")},
                              {"key_Print", QStringLiteral("&Drukuj")},
                              {"key_Close", QStringLiteral("&Powrót")}});
    connect(tlbPodlad, &QToolBar::actionTriggered, this, &frmMagWatchBarCodeLoc::tlbPodlad_ButtonClick);
    tvblRodzajeEtykiet = keyedToolBar(frmLabels, "tvblRodzajeEtykiet", {9960, 60, 2640, 390},
                                      {{"key_Templete", QStringLiteral("&Szablony etykiet")}});
    connect(tvblRodzajeEtykiet, &QToolBar::actionTriggered, this, &frmMagWatchBarCodeLoc::tvblRodzajeEtykiet_ButtonClick);
    tlbPrintBarCodeAllLocation =
        keyedToolBar(frmLabels, "tlbPrintBarCodeAllLocation", {6240, 540, 6360, 390},
                     {{"key_PrintBarCodeLocation", QStringLiteral("&Wydruk zawartości kodów na lokalizacji")},
                      {"key_WatchtBarCodeLocation", QStringLiteral("Podgląd wydruku zawartości lokalizacji")}});
    connect(tlbPrintBarCodeAllLocation, &QToolBar::actionTriggered, this,
            &frmMagWatchBarCodeLoc::tlbPrintBarCodeAllLocation_ButtonClick);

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

void frmMagWatchBarCodeLoc::clearTemplatePreview()
{
    oleWatchTemplete->clear();
    oleWatchTemplete->setToolTip(QString());
}

void frmMagWatchBarCodeLoc::sayInPreview(const QString& text)
{
    // A path breaks after each folder in the narrow panel.
    QString wrapped = text;
    wrapped.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
    oleWatchTemplete->setText(wrapped);
    oleWatchTemplete->setToolTip(text);
}

// The user's active package label template, filled with the barcode in use (or a sample)
// and drawn to the preview's width; what is missing is said instead.
void frmMagWatchBarCodeLoc::showTemplatePreview()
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

QString frmMagWatchBarCodeLoc::barCodeForPreview() const
{
    const QString inUse = txtBarCodeOnUse->text();
    return Code128::isSetCText(inUse) ? inUse : QStringLiteral("0");
}

void frmMagWatchBarCodeLoc::tlbPodlad_ButtonClick(QAction* Button)
{
    trapped(FormName, QStringLiteral("tlbPodlad_ButtonClick"), [&] {
        const QString key = Button ? Button->objectName() : QString();
        if (key == QLatin1String("key_Print")) {
            PrintBarCodeLocation(false);
        } else if (key == QLatin1String("key_Watch")) {
            frmPodglad->show();
            frmPodglad->raise();
            setStatusPanelWide(false);
            showTemplatePreview();
            oleWatchTemplete->show();
        } else if (key == QLatin1String("key_Close")) {
            frmWathLocationShift->hide();
            frmPodglad->hide();
            setStatusPanelWide(true);
        }
    });
}

void frmMagWatchBarCodeLoc::tlbPrintBarCodeAllLocation_ButtonClick(QAction*)
{
    // Neither report of the location's barcodes is there: the buttons do nothing.
}

void frmMagWatchBarCodeLoc::tvblRodzajeEtykiet_ButtonClick(QAction*)
{
}

frmMagWatchBarCodeLoc::LabelRows frmMagWatchBarCodeLoc::GatherLabelRows(bool blnLookFor) const
{
    LabelRows rows;
    const auto add = [](QStringList& list, const QString& value) {
        if (list.first().isEmpty()) list.first() = value;
        else list.append(value);
    };
    const auto take = [&](const QString& barCode, const QString& number, const QString& fourth, const QString& fifth) {
        add(rows.barCode, barCode);
        add(rows.codePart, barCode.mid(1, 2));
        add(rows.number, QString::number(Conversions::toInt16(Value(number))));
        add(rows.fourth, fourth);
        add(rows.fifth, fifth);
    };
    if (blnLookFor) {
        take(txtBarCodeLookFor->text(), txtNumberCode->text(), QStringLiteral("-1"), QStringLiteral("-1"));
        return rows;
    }
    const int last = lstBarCodeLocation->columnHeaderCount();
    for (int i = 0; i < lstBarCodeLocation->rowCount(); ++i) {
        if (!lstBarCodeLocation->isRowChecked(lstBarCodeLocation->row(i))) continue;
        const auto fromEnd = [&](int n) { return lstBarCodeLocation->cellText(i, last - n); };
        take(fromEnd(6), fromEnd(2), QString::number(Conversions::toInt16(Value(fromEnd(4)))),
             QString::number(Conversions::toInt16(Value(fromEnd(3)))));
    }
    return rows;
}

void frmMagWatchBarCodeLoc::PrintBarCodeLocation(bool blnLookFor)
{
    trapped(FormName, QStringLiteral("PrintBarCodeLocation"), [&] {
        if (txtRaportCode->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Brak wybranego szablonu wydruku etykiety !!"), MsgBoxStyle::Information,
                   QStringLiteral("Komunikat"));
            return;
        }
        // The rows are gathered; the suite leaves their printing open.
        GatherLabelRows(blnLookFor);
    });
}

void frmMagWatchBarCodeLoc::SetPrintRaport()
{
    trapped(FormName, QStringLiteral("SetPrintRaport"), [&] {
        clsMagSurInputBarCode templates;
        const auto fields = templates.SetPrintRaportParam(
            LabelTemplates::templateQuery(runValues().UserSign, LabelTemplates::PackageLabelGroup));
        if (!fields) return;
        lblRaportName->setTextFormat(Qt::PlainText);  // a name from the database is text
        lblRaportName->setText(QStringLiteral("Szablon wydruku: ") + fields->name);
        txtRaportFile->setText(fields->file);
        txtRaportCode->setText(fields->code);
    });
}
