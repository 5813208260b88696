#include "screens/designer/frmMagCreate.h"

#include "map/ScreenKeyPreview.h"
#include "platform/Conversions.h"
#include "screens/designer/DesignerKit.h"
#include "services/RunValues.h"
#include "services/clsMagCreate.h"
#include "services/clsMagWatch.h"
#include "widgets/DataCombo.h"
#include "widgets/ErrorBoxes.h"
#include "widgets/FittedToolBar.h"
#include "widgets/KeyedToolBar.h"
#include "widgets/PictureArray.h"
#include "widgets/Twips.h"
#include "widgets/WindowLifecycle.h"
#include "widgets/modListBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolBar>

using namespace DesignerKit;

namespace {
const QString FormName = QStringLiteral("frmMagCreate");
}

frmMagCreate::frmMagCreate(QWidget* parent) : QWidget(parent)
{
    setObjectName(FormName);
    setWindowTitle(QStringLiteral("Zarządzanie magazynem"));
    resize(twipsToPixels(QSize(DesignWidth, DesignHeight)));
    buildMap(this);
    createToolbar();
    location = new LocationPanel(this, *this, map, buttonOf(tlbCmd, QStringLiteral("key_PrintEtykieteLocation")));
    editor = new StandEditor(this, map);
    groups = new GroupPanel(this, [this] { return belowToolbar(); });
    // The panels' controls under the window's names.
    static_cast<LocationPanelControls&>(*this) = *location;
    static_cast<StandEditorControls&>(*this) = *editor;
    static_cast<GroupPanelControls&>(*this) = *groups;
    connect(imgBookStand, &PictureArray::Click, editor, &StandEditor::imgBookStand_Click);
    connect(imglocation, &PictureArray::Click, location, &LocationPanel::imglocation_Click);
    connect(editor, &StandEditor::mapRedrawWanted, this, &frmMagCreate::RefreschWatchStore);
    connect(tlbDefineGroupOnLocation, &QToolBar::actionTriggered, groups,
            &GroupPanel::tlbDefineGroupOnLocation_ButtonClick);
    connect(groups, &GroupPanel::groupsChanged, location, &LocationPanel::refillGroupOnLocalization);

    mapHost.formName = FormName;
    mapHost.controls = this;
    mapHost.refreshBeforeRebuild = true;
    mapHost.unloadScreen = [this] { Unload(); };

    new WindowLifecycle(this, WindowLifecycle::UnloadOn::Close, [this] { Form_Load(); }, [this] {
        Form_Unload();
        Timer1->stop();
        unloadMap(map);
    });
    new ScreenKeyPreview(this, [this](int keyCode, int shift) { map.Form_KeyDown(keyCode, shift); },
                         &WarehouseMap::isUnloadKey);
    FittedToolBar::fitAll(this);
}

frmMagCreate::~frmMagCreate() = default;

QSize frmMagCreate::sizeHint() const
{
    return twipsToPixels(QSize(DesignWidth, DesignHeight));
}

void frmMagCreate::createToolbar()
{
    buildCoolBar(this, 10800);
    addKeyButton(tlbCmd, QStringLiteral("key_Exit"), QStringLiteral("&Wyjście"));
    tlbCmd->addSeparator()->setObjectName(QStringLiteral("keySeparator"));
    addKeyButton(tlbCmd, QStringLiteral("key_PrintEtykieteLocation"), QStringLiteral("Wy&druk etykiety"));
    addKeyButton(tlbCmd, QStringLiteral("key_Templete"), QStringLiteral("&Szablon etykiety"));
    addKeyButton(tlbCmd, QStringLiteral("key_GroupSur"), QStringLiteral("Grupy surowców"));
    addKeyButton(tlbCmd, QStringLiteral("key_RefreshMag"), QStringLiteral("Odśwież magazyn"));
    connect(tlbCmd, &QToolBar::actionTriggered, this, &frmMagCreate::tlbCmd_ButtonClick);

    chkFramePozytion = new QCheckBox(QStringLiteral("Góra"), clbData);
    chkFramePozytion->setObjectName(QStringLiteral("chkFramePozytion"));
    placeTwips(chkFramePozytion, 11400, 60, 1300, 270);
    connect(chkFramePozytion, &QCheckBox::clicked, this, &frmMagCreate::chkFramePozytion_Click);

    auto* lblStatusCaption = new QLabel(QStringLiteral("Status:"), this);
    lblStatusCaption->setObjectName(QStringLiteral("lblStatusCaption"));
    placeTwips(lblStatusCaption, 12950, 90, 650, 255);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    placeTwips(lblStatus, 13600, 90, 3600, 255);
}

void frmMagCreate::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitMap(this);
}

void frmMagCreate::Unload()
{
    WindowLifecycle::close(this);
}

void frmMagCreate::Form_Load()
{
    trapped(FormName, QStringLiteral("Form_Load"), [&] {
        createService = std::make_unique<clsMagCreate>();
        editor->setService(createService.get());
        location->setService(createService.get());
        groups->setService(createService.get());
        mapService = std::make_unique<clsMagWatch>();
        mapHost.mapService = mapService.get();
        mapHost.screenService = mapService.get();
        mapHost.designerService = createService.get();
        mapHost.layout = MapLayout{615, 270, 165, 195, 50, 5, 20};
        mapHost.IconFolder = IconFolder();

        for (QGroupBox* shelf : frmShelf_) shelf->hide();
        frmDetailsStand->hide();
        frmAddSurOnLocalization->hide();

        EditorTop = 7000;
        chkFramePozytion->setChecked(false);
        placeTwips(frmCreate, 60, EditorTop, 15100, pixelsToTwips(frmCreate->height()));
        placeLocationPanel();

        // Combos come back empty, so a second load fills them the same way.
        for (QComboBox* combo : cmbShelf_) combo->clear();
        cmbStatusLocation->clear();
        for (DataCombo* combo : {dtcRank, dtcStand, dtcShelfCount, dtcSurOnLOcalization, dtcGroupOnLocalization,
                                 dtcParamLocation, dtcGroupSur})
            combo->clearRowSource();
        for (QLineEdit* box : {txtFrmRank, txtFrmStand, txtFrmShelf, txtFrmLocation, txtFrmPicture}) box->clear();

        FillComboBox();
        editor->FillComboRank();
        // The designer's copy of the material combo: every item.
        modListBox::FillComboBox(*dtcSurOnLOcalization, QStringLiteral("select * from Zelv_vv_mag_Sur_On_Add"), false);
        location->FillComboGroupOnLocalization();
        location->FillParamStaticLocalization();

        location->resetParamSave();
        frmDefGroupLocation->hide();
        frmWathSurPicture->hide();

        RefreschWatchStore();
        setPrintButtonEnabled(false);
        cmbStatusLocation->hide();
    });
    mapView->setFocus();
}

void frmMagCreate::Form_Unload()
{
}

void frmMagCreate::setItemCode(const QString& value)
{
    location->setItemCode(value);
}

void frmMagCreate::imgBookStand_Click(int Index)
{
    editor->imgBookStand_Click(Index);
}

void frmMagCreate::imglocation_Click(int Index)
{
    location->imglocation_Click(Index);
}

void frmMagCreate::FillComboGroupOnLocalization()
{
    location->FillComboGroupOnLocalization();
}

void frmMagCreate::txtParamValueLocalization_Validate(bool& Cancel)
{
    location->txtParamValueLocalization_Validate(Cancel);
}

void frmMagCreate::Timer1_Timer()
{
    location->Timer1_Timer();
}

void frmMagCreate::cmdAddSurOnGroup_Click()
{
    groups->cmdAddSurOnGroup_Click();
}

void frmMagCreate::FillComboBox()
{
    trapped(FormName, QStringLiteral("FillComboBox"), [&] {
        for (QComboBox* combo : cmbShelf_) combo->addItem(QStringLiteral("-----"));
        for (QComboBox* combo : cmbShelf_) {
            combo->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
            combo->setCurrentText(QStringLiteral("1"));
        }
        for (QComboBox* combo : cmbShelf_) combo->addItem(QStringLiteral("0"));
        cmbStatusLocation->insertItem(0, QStringLiteral("Mono Indeksowa"));
        cmbStatusLocation->insertItem(1, QStringLiteral("Multi Indeksowa"));
    });
}

void frmMagCreate::RefreschWatchStore()
{
    trapped(FormName, QStringLiteral("RefreschWatchStore"), [&] {
        map.drawStored();
    });
}

void frmMagCreate::setPrintButtonEnabled(bool enabled)
{
    buttonOf(tlbCmd, QStringLiteral("key_PrintEtykieteLocation"))->setEnabled(enabled);
}

void frmMagCreate::tlbCmd_ButtonClick(QAction* Button)
{
    trapped(FormName, QStringLiteral("tlbCmd_ButtonClick"), [&] {
        const QString key = Button ? Button->objectName() : QString();
        if (key == QLatin1String("key_Exit")) {
            Unload();
        } else if (key == QLatin1String("key_PrintEtykieteLocation")) {
            for (QLineEdit* box : {txtFrmRank, txtFrmStand, txtFrmShelf, txtFrmLocation})
                if (!Conversions::isNumeric(Value(box->text()))) {
                    info(QStringLiteral("Nie prawidłowy parametr przekazywany do wydruku etykiety lokalizacji !!!"));
                    return;
                }
            // The suite's designer checks the address and starts no print from here; the label
            // print (PrintEtykietaLocation) is offered for the suite's own callers.
            location->addressInBoxes();
        } else if (key == QLatin1String("key_GroupSur")) {
            groups->WathFrameGroupSurDefine();
        } else if (key == QLatin1String("key_RefreshMag")) {
            map.RebulidMag();
        }
    });
}

qint32 frmMagCreate::belowToolbar() const
{
    const QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    return 2 * pixelsToTwips(tlbCmd->height()) + (frame ? pixelsToTwips(frame->y()) : 0);
}

void frmMagCreate::placeLocationPanel()
{
    const int height = pixelsToTwips(frmAddSurOnLocalization->height());
    placeTwips(frmAddSurOnLocalization, 60, EditorTop - height + 70, pixelsToTwips(frmAddSurOnLocalization->width()),
               height);
}

void frmMagCreate::chkFramePozytion_Click()
{
    trapped(FormName, QStringLiteral("chkFramePozytion_Click"), [&] {
        const int editorWidth = pixelsToTwips(frmCreate->width());
        const int editorHeight = pixelsToTwips(frmCreate->height());
        if (!chkFramePozytion->isChecked()) {
            placeTwips(frmCreate, 60, EditorTop, editorWidth, editorHeight);
            placeLocationPanel();
            return;
        }
        const int top = belowToolbar() + 100;
        placeTwips(frmCreate, 60, top, editorWidth, editorHeight);
        placeTwips(frmAddSurOnLocalization, 60, top + editorHeight, pixelsToTwips(frmAddSurOnLocalization->width()),
                   pixelsToTwips(frmAddSurOnLocalization->height()));
    });
}
