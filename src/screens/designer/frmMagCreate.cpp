/*
 * Builds the designer window: its toolbar, the three panels over the map, and the signals between
 * the map's pictures, the panels and the window. Form_Load makes a new data service and the map
 * services and resets every panel. It then places the editor low and loads the panels during one
 * batch of reads, before the stored map is drawn. The toolbar keys are handled in
 * tlbCmd_ButtonClick, and chkFramePozytion moves the stand editor and the location panel between a
 * lower and an upper placement. Handlers run inside trapped with the form's and the handler's
 * names.
 */
#include "screens/designer/frmMagCreate.h"

#include "data/Session.h"
#include "map/WarehouseMap.h"
#include "screens/designer/DesignerKit.h"
#include "services/clsMagCreate.h"
#include "widgets/ErrorBoxes.h"
#include "widgets/FittedToolBar.h"
#include "widgets/KeyedToolBar.h"
#include "widgets/PictureArray.h"
#include "widgets/Twips.h"

#include <QAction>
#include <QCheckBox>
#include <QGraphicsView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QToolBar>

using namespace DesignerKit;

namespace {
const QString FormName = QStringLiteral("frmMagCreate");
}

frmMagCreate::frmMagCreate(QWidget* parent)
    : MapWindow({.formName = FormName,
                 .caption = QStringLiteral("Zarządzanie magazynem"),
                 .designTwips = QSize(DesignWidth, DesignHeight),
                 .toolbarTwips = 10800,
                 .refreshBeforeRebuild = true},
                parent)
{
    // The toolbar must exist before the location panel, which is handed its
    // "key_PrintEtykieteLocation" button.
    createToolbar();
    frmAddSurOnLocalization =
        new LocationPanel(this, *this, map, buttonOf(tlbCmd, QStringLiteral("key_PrintEtykieteLocation")));
    frmCreate = new StandEditor(this, map);
    // The group panel gets a callback, so belowToolbar is read when it places itself rather than
    // now.
    frmDefGroupLocation = new GroupPanel(this, [this] { return belowToolbar(); });
    // Stand picture clicks go to the editor and location picture clicks to the location panel.
    connect(imgBookStand, &PictureArray::Click, frmCreate, &StandEditor::imgBookStand_Click);
    connect(imglocation, &PictureArray::Click, frmAddSurOnLocalization, &LocationPanel::imglocation_Click);
    connect(frmCreate, &StandEditor::mapRedrawWanted, this, &frmMagCreate::RefreschWatchStore);
    connect(frmAddSurOnLocalization->tlbDefineGroupOnLocation, &QToolBar::actionTriggered, frmDefGroupLocation,
            &GroupPanel::tlbDefineGroupOnLocation_ButtonClick);
    // A change of groups makes the location panel refill its group list.
    connect(frmDefGroupLocation, &GroupPanel::groupsChanged, frmAddSurOnLocalization,
            &LocationPanel::refillGroupOnLocalization);
    // Runs after every toolbar and panel exists, so all of them are fitted.
    FittedToolBar::fitAll(this);
}

frmMagCreate::~frmMagCreate() = default;

void frmMagCreate::createToolbar()
{
    addKeyButton(tlbCmd, QStringLiteral("key_Exit"), QStringLiteral("&Wyjście"));
    tlbCmd->addSeparator()->setObjectName(QStringLiteral("keySeparator"));
    addKeyButton(tlbCmd, QStringLiteral("key_PrintEtykieteLocation"), QStringLiteral("Wy&druk etykiety"));
    addKeyButton(tlbCmd, QStringLiteral("key_Templete"), QStringLiteral("&Szablon etykiety"));
    addKeyButton(tlbCmd, QStringLiteral("key_GroupSur"), QStringLiteral("Grupy surowców"));
    addKeyButton(tlbCmd, QStringLiteral("key_RefreshMag"), QStringLiteral("Odśwież magazyn"));

    chkFramePozytion = new QCheckBox(QStringLiteral("Góra"), clbData);
    chkFramePozytion->setObjectName(QStringLiteral("chkFramePozytion"));
    // Placed in twips on the cool bar clbData, left of the status label.
    placeTwips(chkFramePozytion, 11400, 60, 1300, 270);
    connect(chkFramePozytion, &QCheckBox::clicked, this, &frmMagCreate::chkFramePozytion_Click);

    auto* lblStatusCaption = new QLabel(QStringLiteral("Status:"), this);
    lblStatusCaption->setObjectName(QStringLiteral("lblStatusCaption"));
    placeTwips(lblStatusCaption, 12950, 90, 650, 255);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    placeTwips(lblStatus, 13600, 90, 3600, 255);
}

void frmMagCreate::stopTimers()
{
    // The location panel is the only panel unloaded here.
    frmAddSurOnLocalization->unload();
}

void frmMagCreate::Form_Load()
{
    trapped(FormName, QStringLiteral("Form_Load"), [&] {
        // A fresh service each load; the panels' load calls below take it, so it must exist before
        // them.
        createService = std::make_unique<clsMagCreate>();
        createMapServices();

        frmCreate->reset();
        frmAddSurOnLocalization->reset();
        frmDefGroupLocation->reset();
        // The lower placement, matching the unchecked box set next.
        EditorTop = 7000;
        chkFramePozytion->setChecked(false);
        // The width is fixed at 15100 twips; the height keeps the editor's current height
        // converted from pixels.
        placeTwips(frmCreate, 60, EditorTop, 15100, pixelsToTwips(frmCreate->height()));
        placeLocationPanel();

        // The panels' opening reads and the map's first one go in one request, with the lists
        // of the map's calls on a new connection; the combos' change events read some of them
        // again.
        map.wantBuildLists();
        // The object lives to the end of the lambda, so FillComboBox, the three loads and the
        // first drawing all run while it is alive.
        const Connection::ReadsAhead ahead(Session::connection(), StandEditor::openingReads()
                                                                      + LocationPanel::openingReads()
                                                                      + QStringList{WarehouseMap::StandQuery});
        FillComboBox();
        frmCreate->load(*createService);
        frmAddSurOnLocalization->load(*createService);
        frmDefGroupLocation->load(*createService);
        // Drawn last, after the panels are loaded.
        RefreschWatchStore();
    });
    mapView->setFocus();
}

void frmMagCreate::Form_Unload()
{
}

void frmMagCreate::setItemCode(const QString& value)
{
    frmAddSurOnLocalization->setItemCode(value);
}

void frmMagCreate::FillComboBox()
{
    trapped(FormName, QStringLiteral("FillComboBox"), [&] {
        frmCreate->addShelfCountItems();
        frmAddSurOnLocalization->addStatusItems();
    });
}

void frmMagCreate::RefreschWatchStore()
{
    trapped(FormName, QStringLiteral("RefreschWatchStore"), [&] {
        map.drawStored();
    });
}

void frmMagCreate::tlbCmd_ButtonClick(QAction* Button)
{
    trapped(FormName, QStringLiteral("tlbCmd_ButtonClick"), [&] {
        // A null action gives an empty key, which matches no branch.
        const QString key = Button ? Button->objectName() : QString();
        if (key == QLatin1String("key_Exit")) {
            Unload();
        } else if (key == QLatin1String("key_PrintEtykieteLocation")) {
            // The address boxes must be numeric before they are read.
            if (!frmAddSurOnLocalization->addressInBoxesNumeric()) {
                info(QStringLiteral("Nie prawidłowy parametr przekazywany do wydruku etykiety lokalizacji !!!"));
                return;
            }
            // The suite's designer checks the address and starts no print from here; the label
            // print (PrintEtykietaLocation) is offered for the suite's own callers.
            frmAddSurOnLocalization->addressInBoxes();
        } else if (key == QLatin1String("key_GroupSur")) {
            frmDefGroupLocation->WathFrameGroupSurDefine();
        } else if (key == QLatin1String("key_RefreshMag")) {
            map.RebulidMag();
        }
    });
}

qint32 frmMagCreate::belowToolbar() const
{
    const QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    // E.g. a toolbar 400 twips high in a frame 1000 twips down gives 2 × 400 + 1000 = 1800;
    // outside a sub-window the frame term is 0.
    return 2 * pixelsToTwips(tlbCmd->height()) + (frame ? pixelsToTwips(frame->y()) : 0);
}

void frmMagCreate::placeLocationPanel()
{
    // The panel's bottom ends 70 twips below EditorTop, e.g. a 2000-twip panel with EditorTop 7000
    // gets top 5070.
    const int height = pixelsToTwips(frmAddSurOnLocalization->height());
    placeTwips(frmAddSurOnLocalization, 60, EditorTop - height + 70, pixelsToTwips(frmAddSurOnLocalization->width()),
               height);
}

void frmMagCreate::chkFramePozytion_Click()
{
    trapped(FormName, QStringLiteral("chkFramePozytion_Click"), [&] {
        const int editorWidth = pixelsToTwips(frmCreate->width());
        const int editorHeight = pixelsToTwips(frmCreate->height());
        // Unchecked returns the editor to EditorTop, with the location panel just above it.
        if (!chkFramePozytion->isChecked()) {
            placeTwips(frmCreate, 60, EditorTop, editorWidth, editorHeight);
            placeLocationPanel();
            return;
        }
        // Upper placement: the editor 100 twips below belowToolbar, and the location panel
        // directly under the editor.
        const int top = belowToolbar() + 100;
        placeTwips(frmCreate, 60, top, editorWidth, editorHeight);
        placeTwips(frmAddSurOnLocalization, 60, top + editorHeight, pixelsToTwips(frmAddSurOnLocalization->width()),
                   pixelsToTwips(frmAddSurOnLocalization->height()));
    });
}
