#include "screens/view/frmMagWatch.h"

#include "app/RunValues.h"
#include "data/modListBox.h"
#include "data/modSQL.h"
#include "map/LocationItemList.h"
#include "map/ScreenKeyPreview.h"
#include "map/SmallImages.h"
#include "map/clsMagWatch.h"
#include "map/frmLookForSur.h"
#include "platform/Conversions.h"
#include "platform/DataCombo.h"
#include "platform/ErrorBoxes.h"
#include "platform/Helpers.h"
#include "platform/LineArray.h"
#include "platform/ListView.h"
#include "platform/MsgBox.h"
#include "platform/PictureArray.h"
#include "platform/Twips.h"
#include "screens/view/DetailPlacement.h"
#include "screens/view/HallDrawing.h"
#include "screens/view/frmAutoRebulidCOnfig.h"
#include "screens/view/frmMagWatchDetal.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QToolBar>

namespace {

const QString FormName = QStringLiteral("frmMagWatch");

QAction* buttonOf(QToolBar* bar, const QString& key)
{
    for (QAction* action : bar->actions())
        if (action->objectName() == key) return action;
    throw Failure(35601, QStringLiteral("Element not found"), bar->objectName());
}

QLineEdit* hiddenBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->hide();
    return box;
}

}

frmMagWatch::frmMagWatch(QWidget* parent) : QWidget(parent)
{
    setObjectName(FormName);
    setWindowTitle(QStringLiteral("Podgląd magazynu"));
    resize(twipsToPixels(QSize(DesignWidth, DesignHeight)));
    createMap();
    createToolbar();
    createItemList();
    createStatusPanel();
    frmLookForSurPanel = new frmLookForSur(*this, this);
    placeTwips(frmLookForSurPanel, 60, 8640, 15100, 1095);
    frmLookForSurPanel->hide();
    frmAutoRebulidCOnfigPanel = new frmAutoRebulidCOnfig(buttonOf(tlbCmd, QStringLiteral("key_AutoRebulid")),
                                                         tlbStatusRefresh, [this] { map.RebulidMag(); }, this);
    placeTwips(frmAutoRebulidCOnfigPanel, 120, 480, 15015, 1335);
    frmAutoRebulidCOnfigPanel->hide();
    connect(imgBookStand, &PictureArray::Click, this, &frmMagWatch::imgBookStand_Click);
    connect(imglocation, &PictureArray::Click, this, &frmMagWatch::imglocation_Click);

    mapHost.formName = FormName;
    mapHost.imgBookStand = imgBookStand;
    mapHost.imglocation = imglocation;
    mapHost.lnnFrameBookStand = lnnFrameBookStand;
    mapHost.imgBookStandWath = imgBookStandWath;
    mapHost.imglocationWath = imglocationWath;
    mapHost.lnnFrameBookStandWath = lnnFrameBookStandWath;
    mapHost.refreshBeforeRebuild = true;
    mapHost.unloadScreen = [this] { Unload(); };

    new ScreenKeyPreview(this, [this](int keyCode, int shift) { Form_KeyDown(keyCode, shift); });
}

frmMagWatch::~frmMagWatch() = default;

// The map covers the whole window in the window's own coordinates, under the toolbar and
// panels, as the pictures' stored positions expect.
void frmMagWatch::createMap()
{
    mapScene = new QGraphicsScene(this);
    mapScene->setObjectName(QStringLiteral("mapScene"));
    mapView = new QGraphicsView(mapScene, this);
    mapView->setObjectName(QStringLiteral("mapView"));
    mapView->setFrameShape(QFrame::NoFrame);
    mapView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mapView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mapView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mapView->setRenderHint(QPainter::SmoothPixmapTransform, false);
    mapView->setFocusPolicy(Qt::StrongFocus);

    imgBookStand = new PictureArray(*mapScene, QStringLiteral("imgBookStand"), QSize(615, 270), this);
    imglocation = new PictureArray(*mapScene, QStringLiteral("imglocation"), QSize(195, 165), this);
    lnnFrameBookStand = new LineArray(*mapScene, QStringLiteral("lnnFrameBookStand"), QLine(), Qt::black, 1, this);
    imgBookStandWath = new PictureArray(*mapScene, QStringLiteral("imgBookStandWath"), QSize(615, 270), this);
    imglocationWath = new PictureArray(*mapScene, QStringLiteral("imglocationWath"), QSize(195, 165), this);
    lnnFrameBookStandWath = new LineArray(*mapScene, QStringLiteral("lnnFrameBookStandWath"), QLine(), Qt::black, 1, this);
    drawHall(*mapScene);
}

QAction* frmMagWatch::addButton(const QString& key, const QString& caption)
{
    QAction* button = tlbCmd->addAction(caption);
    button->setObjectName(key);
    return button;
}

void frmMagWatch::createToolbar()
{
    clbData = new QFrame(this);
    clbData->setObjectName(QStringLiteral("clbData"));
    clbData->setFrameShape(QFrame::StyledPanel);
    clbData->setAutoFillBackground(true);
    clbData->setGeometry(twipsToPixels(QRect(0, 0, 12870, 390)));
    tlbCmd = new QToolBar(clbData);
    tlbCmd->setObjectName(QStringLiteral("tlbCmd"));
    tlbCmd->setGeometry(twipsToPixels(QRect(30, 30, 12750, 330)));
    tlbCmd->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addButton(QStringLiteral("key_Exit"), QStringLiteral("&Wyjście"));
    tlbCmd->addSeparator()->setObjectName(QStringLiteral("keySeparator"));
    addButton(QStringLiteral("key_ReBulid"), QStringLiteral("Odśwież magazyn"));
    addButton(QStringLiteral("key_AutoRebulid"), QStringLiteral("Auto odświeżanie "));
    addButton(QStringLiteral("key_LokkFor"), QStringLiteral("&Znajdź surowiec"));
    connect(tlbCmd, &QToolBar::actionTriggered, this, &frmMagWatch::tlbCmd_ButtonClick);

    // The countdown of the automatic refresh, at the toolbar's right end.
    tlbStatusRefresh = new QToolBar(this);
    tlbStatusRefresh->setObjectName(QStringLiteral("tlbStatusRefresh"));
    tlbStatusRefresh->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tlbStatusRefresh->addAction(QString())->setObjectName(QStringLiteral("key_Time"));
    placeTwips(tlbStatusRefresh, 14400, 30, 795, 330);
    tlbStatusRefresh->hide();
}

void frmMagWatch::createStatusPanel()
{
    frmWatchData = new QGroupBox(QStringLiteral("Status czynności"), this);
    frmWatchData->setObjectName(QStringLiteral("frmWatchData"));
    frmWatchData->setAutoFillBackground(true);
    placeTwips(frmWatchData, 60, 8640, 15100, 1095);
    lblObjectClick = new QLabel(frmWatchData);
    lblObjectClick->setObjectName(QStringLiteral("lblObjectClick"));
    placeTwips(lblObjectClick, 120, 240, 4695, 255);
    lblObjectParam = new QLabel(frmWatchData);
    lblObjectParam->setObjectName(QStringLiteral("lblObjectParam"));
    placeTwips(lblObjectParam, 120, 480, 6600, 255);
    lblObjectParam2 = new QLabel(frmWatchData);
    lblObjectParam2->setObjectName(QStringLiteral("lblObjectParam2"));
    placeTwips(lblObjectParam2, 120, 720, 6600, 255);
    tlbWatchFullSurLocation = new QToolBar(frmWatchData);
    tlbWatchFullSurLocation->setObjectName(QStringLiteral("tlbWatchFullSurLocation"));
    tlbWatchFullSurLocation->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tlbWatchFullSurLocation->addAction(QStringLiteral("&Podglad wszytkich surowców na lokalizacji"))
        ->setObjectName(QStringLiteral("key_Akcept"));
    tlbWatchFullSurLocation->addAction(QStringLiteral("&Zamknij podglad surowców na lokalizacji"))
        ->setObjectName(QStringLiteral("key_Cancel"));
    placeTwips(tlbWatchFullSurLocation, 6720, 690, 8280, 360);
    connect(tlbWatchFullSurLocation, &QToolBar::actionTriggered, this,
            &frmMagWatch::tlbWatchFullSurLocation_ButtonClick);
    txtRank = hiddenBox(frmWatchData, "txtRank");
    txtStand = hiddenBox(frmWatchData, "txtStand");
    txtShelf = hiddenBox(frmWatchData, "txtShelf");
    txtLocation = hiddenBox(frmWatchData, "txtLocation");
}

void frmMagWatch::createItemList()
{
    frmWathLocationShiftItem = new QGroupBox(this);
    frmWathLocationShiftItem->setObjectName(QStringLiteral("frmWathLocationShiftItem"));
    frmWathLocationShiftItem->setAutoFillBackground(true);
    placeTwips(frmWathLocationShiftItem, 60, 5160, 15015, 3495);
    lstLocationItem = new ListView(frmWathLocationShiftItem);
    lstLocationItem->setObjectName(QStringLiteral("lstLocationItem"));
    placeTwips(lstLocationItem, 120, 240, 14775, 3135);
    frmWathLocationShiftItem->hide();
}

void frmMagWatch::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mapView->setGeometry(rect());
    mapScene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(size())));
    mapView->lower();
}

void frmMagWatch::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (loaded) return;
    loaded = true;
    // The map needs the whole main-window area.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->showMaximized();
    Form_Load();
}

void frmMagWatch::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    // The refresh stops with the window; its counter and interval stay for the next opening.
    frmAutoRebulidCOnfigPanel->stop();
    // Closing unloads the window's controls: the map's pictures and lines go with it.
    map.KillBookStand(*imgBookStand, *imglocation, *lnnFrameBookStand);
    map.KillBookStand(*imgBookStandWath, *imglocationWath, *lnnFrameBookStandWath);
    loaded = false;
    event->accept();
}

void frmMagWatch::Form_Load()
{
    // The controls come back as designed.
    for (QLabel* label : {lblObjectClick, lblObjectParam, lblObjectParam2, frmLookForSurPanel->lblSurLookFor,
                          frmLookForSurPanel->lblSurLookForGroup})
        label->clear();
    for (QLineEdit* box : {txtRank, txtStand, txtShelf, txtLocation}) box->clear();
    lstLocationItem->clearColumnHeaders();
    frmLookForSurPanel->chkAllItem->setChecked(false);
    frmLookForSurPanel->dtcLookForSur->clearRowSource();
    frmWatchData->show();
    buttonOf(tlbWatchFullSurLocation, QStringLiteral("key_Akcept"))->setEnabled(true);
    buttonOf(tlbWatchFullSurLocation, QStringLiteral("key_Cancel"))->setEnabled(true);

    trapped(FormName, QStringLiteral("Form_Load"), [&] {
        mapService = std::make_unique<clsMagWatch>();
        mapHost.mapService = mapService.get();
        mapHost.screenService = mapService.get();
        applicationCode = QStringLiteral("Z");
        mapHost.layout = MapLayout{615, 270, 165, 195, 50, 5, 20};
        mapHost.IconFolder = IconFolder();

        map.KillBookStand(*imgBookStand, *imglocation, *lnnFrameBookStand);
        bool built = false;
        map.WathStore(true, built);
        if (built) map.ChangeIconLocation(*imglocation);

        frmAutoRebulidCOnfigPanel->FillComboTime();
        frmAutoRebulidCOnfigPanel->resetForLoad();
        frmLookForSurPanel->hide();
        tlbStatusRefresh->hide();
        tlbWatchFullSurLocation->hide();
        frmWathLocationShiftItem->hide();
    });
    mapView->setFocus();
}

void frmMagWatch::Form_Unload()
{
}

void frmMagWatch::Form_KeyDown(int KeyCode, int Shift)
{
    map.Form_KeyDown(KeyCode, Shift);
}

void frmMagWatch::Unload()
{
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

void frmMagWatch::ChangeIconOnLocation(const QString& strItemCode, qint16 intGroupSur)
{
    map.ChangeIconOnLocation(strItemCode, intGroupSur);
}

void frmMagWatch::tlbCmd_ButtonClick(QAction* Button)
{
    const QString key = Button ? Button->objectName() : QString();
    if (key == QLatin1String("key_Exit"))
        Unload();
    else if (key == QLatin1String("key_ReBulid"))
        RebulidMag();
    else if (key == QLatin1String("key_AutoRebulid"))
        frmAutoRebulidCOnfigPanel->AutoRebulidConfig();
    else if (key == QLatin1String("key_LokkFor"))
        frmLookForSurPanel->openSearch();
}

void frmMagWatch::RebulidMag()
{
    frmAutoRebulidCOnfigPanel->rebuildOnce();
}

QPoint frmMagWatch::mapOffsetTwips() const
{
    // The original's 1300 twips were its caption, menu and toolbars above the map; here the map's
    // origin is measured on screen.
    if (!mapView->isVisible()) return QPoint(0, 1300);
    const QPoint origin = mapView->viewport()->mapToGlobal(mapView->mapFromScene(QPointF(0, 0)));
    return pixelsToTwips(origin) - QPoint(LeftStand, TopStand);
}

void frmMagWatch::imgBookStand_Click(int Index)
{
    trapped(FormName, QStringLiteral("imgBookStand_Click"), [&] {
        const PictureElement& picture = (*imgBookStand)[Index];
        const QStringList parts = picture.Tag().split(QLatin1Char('_'));
        if (parts.size() < 3) throw Failure(9, QStringLiteral("Subscript out of range"));
        const QString rankText = parts.at(1);
        const QString standText = parts.at(2);
        if (!frmWathLocationShiftItem->isHidden()) return;

        lblObjectClick->setText(QStringLiteral("Rząd: ") + RankToLetter(Conversions::toInt16(Value(rankText)))
                                + QStringLiteral(" Regał: ") + standText);
        lblObjectParam->clear();
        lblObjectParam2->clear();
        tlbWatchFullSurLocation->hide();
        for (QLineEdit* box : {txtRank, txtStand, txtShelf, txtLocation}) box->setText(QStringLiteral("-1"));

        const qint16 rank = Conversions::toInt16(Value(rankText));
        const qint16 stand = Conversions::toInt16(Value(standText));
        frmMagWatchDetal& detail = frmMagWatchDetal::instance();
        qint16 shelfCount = 0;
        qint16 locationCount = 0;
        if (mapService && mapService->GetStandParam(rank, stand, shelfCount, locationCount)) {
            detail.setShelfCount(shelfCount);
            detail.setLocationCount(locationCount);
        }
        const QPoint at = DetailPlacement::fromStand(TopStand, LeftStand, picture.Top(), picture.Left(), mapOffsetTwips());
        detail.setTopStand(at.y());
        detail.setLeftStand(at.x());
        detail.setRank(rank);
        detail.setStand(stand);
        ShowModal(&detail);
    });
}

void frmMagWatch::imglocation_Click(int Index)
{
    trapped(FormName, QStringLiteral("imglocation_Click"), [&] {
        const QStringList parts = (*imglocation)[Index].Tag().split(QLatin1Char('_'));
        if (parts.size() < 4) throw Failure(9, QStringLiteral("Subscript out of range"));
        txtRank->setText(parts.at(0));
        txtStand->setText(parts.at(1));
        txtShelf->setText(parts.at(2));
        txtLocation->setText(parts.at(3));
        if (!frmWathLocationShiftItem->isHidden()) return;

        const qint16 rank = Conversions::toInt16(Value(parts.at(0)));
        lblObjectClick->setText(QStringLiteral("Rząd: ") + RankToLetter(rank) + QStringLiteral(" Regał: ") + parts.at(1)
                                + QStringLiteral(" Półka: ") + parts.at(2) + QStringLiteral(" Lokazliacja: ")
                                + parts.at(3));
        QString itemCode, itemName, groupName;
        qint16 group = 0;
        qint16 status = 0;
        const bool found = mapService
            && mapService->GetParamLocalization(rank, Conversions::toInt16(Value(parts.at(1))),
                                                Conversions::toInt16(Value(parts.at(2))),
                                                Conversions::toInt16(Value(parts.at(3))), itemCode, itemName, group,
                                                groupName, status);
        if (found) {
            lblObjectParam->setText(itemCode + QStringLiteral(" - ") + itemName);
        } else {
            lblObjectParam->setText(QStringLiteral("Brak przypisanego surowca"));
            group = 0;
            status = 0;
        }
        if (group > 0 || status == 1) {
            tlbWatchFullSurLocation->show();
            lblObjectParam2->setText(QStringLiteral("Grupa przypisana: ") + groupName);
        } else {
            tlbWatchFullSurLocation->hide();
            lblObjectParam2->clear();
        }
        buttonOf(tlbWatchFullSurLocation, QStringLiteral("key_Cancel"))->setEnabled(false);
    });
}

void frmMagWatch::tlbWatchFullSurLocation_ButtonClick(QAction* Button)
{
    trapped(FormName, QStringLiteral("tlbWatchFullSurLocation_ButtonClick"), [&] {
        const QString key = Button->objectName();
        QAction* listButton = buttonOf(tlbWatchFullSurLocation, QStringLiteral("key_Akcept"));
        QAction* closeButton = buttonOf(tlbWatchFullSurLocation, QStringLiteral("key_Cancel"));
        if (key == QLatin1String("key_Akcept")) {
            QList<qint16> address;
            for (QLineEdit* box : {txtRank, txtStand, txtShelf, txtLocation}) {
                const Value text(box->text());
                if (!Conversions::isNumeric(text)) return;
                address << Conversions::toInt16(text);
                if (address.last() < 1) return;
            }
            FiilItemOnLocation(address[0], address[1], address[2], address[3]);
            frmWathLocationShiftItem->show();
            frmWathLocationShiftItem->raise();
            closeButton->setEnabled(true);
            listButton->setEnabled(false);
        } else if (key == QLatin1String("key_Cancel")) {
            frmWathLocationShiftItem->hide();
            closeButton->setEnabled(false);
            listButton->setEnabled(true);
        }
    });
}

QString frmMagWatch::itemListText(qint16 Rank, qint16 Stand, qint16 Shelf, qint16 Location, int prepareFlag) const
{
    return QStringLiteral("exec zelv_mag_Watch_Detal_Item_On_Location ") + ToSqlNumber(Value(int(Rank)))
        + QLatin1Char(',') + ToSqlNumber(Value(int(Stand))) + QLatin1Char(',') + ToSqlNumber(Value(int(Shelf)))
        + QLatin1Char(',') + ToSqlNumber(Value(int(Location))) + QLatin1Char(',')
        + ToSqlString(Value(int(runValues().UserSign))) + QLatin1Char(',') + ToSqlString(Value(applicationCode))
        + QLatin1Char(',') + ToSqlNumber(Value(prepareFlag));
}

void frmMagWatch::FiilItemOnLocation(qint16 Rank, qint16 Stand, qint16 Shelf, qint16 Location)
{
    trapped(FormName, QStringLiteral("FiilItemOnLocation"), [&] {
        fillLocationItemList(*lstLocationItem, mapService.get(),
                             [&](int mode) { return itemListText(Rank, Stand, Shelf, Location, mode); });
    });
}

QString frmMagWatch::windowName() const
{
    return FormName;
}

bool frmMagWatch::TestExistsSurOnMag(const QString& itemCode)
{
    return mapService && mapService->TestExistsSurOnMag(itemCode);
}

bool frmMagWatch::TestExistsSurOnMagGroup(const QString& itemCode)
{
    return mapService && mapService->TestExistsSurOnMagGroup(itemCode);
}

void frmMagWatch::ChangeIconLocation()
{
    map.ChangeIconLocation(*imglocation);
}

void frmMagWatch::ChangeIconStand()
{
    map.ChangeIconStand(*imgBookStand);
}

void frmMagWatch::showWatchData(bool visible)
{
    frmWatchData->setVisible(visible);
}
