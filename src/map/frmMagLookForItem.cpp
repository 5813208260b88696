#include "map/frmMagLookForItem.h"

#include "data/ProcedureArguments.h"
#include "data/Session.h"
#include "map/ItemCodeReceiver.h"
#include "map/LookForItemText.h"
#include "map/SmallImages.h"
#include "widgets/CentreOnMainWindow.h"
#include "widgets/ErrorBoxes.h"
#include "widgets/KeyedToolBar.h"
#include "widgets/ListView.h"
#include "widgets/WindowLifecycle.h"
#include "widgets/modListBox.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString WindowName = QStringLiteral("frmMagLookForItem");
constexpr int KeyEnter = 13;

int keyCodeOf(int qtKey)
{
    return qtKey == Qt::Key_Return || qtKey == Qt::Key_Enter ? KeyEnter : qtKey;
}

}

frmMagLookForItem& frmMagLookForItem::instance()
{
    // Lives as long as the program; never destroyed before the application object.
    static auto* window = new frmMagLookForItem;
    return *window;
}

frmMagLookForItem::frmMagLookForItem(QWidget* parent) : QDialog(parent)
{
    setObjectName(WindowName);
    // Each showing loads afresh; the dialog hides on every way out.
    new WindowLifecycle(this, WindowLifecycle::UnloadOn::Hide, [this] { Form_Load(); });
    setWindowTitle(QStringLiteral("Wyszukiwanie surowca"));
    resize(640, 440);

    Label2 = new QLabel(QStringLiteral("Szukaj:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    txtItemCode = new QLineEdit(this);
    txtItemCode->setObjectName(QStringLiteral("txtItemCode"));
    txtItemCode->installEventFilter(this);
    tlbLookRun = textToolBar(this, QStringLiteral("tlbLookRun"));
    addKeyButton(tlbLookRun, QStringLiteral("key_Akcept"), QStringLiteral("&Szukaj"));

    Label3 = new QLabel(QStringLiteral("Wyszukiwanie po:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    frmLookForChose = new QGroupBox(this);
    frmLookForChose->setObjectName(QStringLiteral("frmLookForChose"));
    optItemCode = new QRadioButton(QStringLiteral("Indeks"), frmLookForChose);
    optItemCode->setObjectName(QStringLiteral("optItemCode"));
    optItemName = new QRadioButton(QStringLiteral("Nazwa"), frmLookForChose);
    optItemName->setObjectName(QStringLiteral("optItemName"));
    auto* choseLayout = new QHBoxLayout(frmLookForChose);
    choseLayout->addWidget(optItemCode);
    choseLayout->addWidget(optItemName);
    choseLayout->addStretch();

    frmLookForWath = new QGroupBox(this);
    frmLookForWath->setObjectName(QStringLiteral("frmLookForWath"));
    lstSurOnMag = new ListView(frmLookForWath);
    lstSurOnMag->setObjectName(QStringLiteral("lstSurOnMag"));
    auto* listLayout = new QVBoxLayout(frmLookForWath);
    listLayout->addWidget(lstSurOnMag);

    tlbLookFor = textToolBar(this, QStringLiteral("tlbLookFor"));
    addKeyButton(tlbLookFor, QStringLiteral("key_Cancel"), QStringLiteral("&Anuluj"));
    addKeyButton(tlbLookFor, QStringLiteral("key_Akcept"), QStringLiteral("&Wybierz"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(txtItemCode, 0, 1);
    grid->addWidget(tlbLookRun, 0, 2);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(frmLookForChose, 1, 1, 1, 2);
    grid->addWidget(frmLookForWath, 2, 0, 1, 3);
    grid->addWidget(tlbLookFor, 3, 0, 1, 3, Qt::AlignRight);
    grid->setRowStretch(2, 1);

    connect(txtItemCode, &QLineEdit::textChanged, this, [this] { txtItemCode_Change(); });
    connect(lstSurOnMag, &ListView::columnClick, this, &frmMagLookForItem::lstSurOnMag_ColumnClick);
    connect(lstSurOnMag, &ListView::rowDoubleClicked, this, [this] { lstSurOnMag_DblClick(); });
    connect(lstSurOnMag, &ListView::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
        lstSurOnMag_KeyDown(keyCodeOf(key));
    });
    connect(tlbLookFor, &QToolBar::actionTriggered, this, &frmMagLookForItem::tlbLookFor_ButtonClick);
}

bool frmMagLookForItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtItemCode && event->type() == QEvent::KeyPress) {
        const int key = keyCodeOf(static_cast<QKeyEvent*>(event)->key());
        txtItemCode_KeyDown(key);
        if (key == KeyEnter) return true;  // the dialog's own Enter handling stays out
    }
    return QDialog::eventFilter(watched, event);
}

void frmMagLookForItem::showEvent(QShowEvent* event)
{
    centreOnMainWindow(this);
    QDialog::showEvent(event);
}

void frmMagLookForItem::Form_Load()
{
    // The controls start afresh on every showing: empty text, no marker, new columns.
    {
        const QSignalBlocker quiet(txtItemCode);
        txtItemCode->clear();
    }
    lstSurOnMag->clearColumnHeaders();
    FillComboSur();
    optItemCode->setChecked(true);
}

void frmMagLookForItem::search(const QString& procedure, const QString& pattern, const QString& fieldName)
{
    // A pattern longer than the procedure's parameter is refused before it is sent: the server
    // would cut it and list what a shorter pattern finds.
    if (Connection* connection = Session::connection())
        ProcedureArguments::checkExecArguments(*connection, procedure, {Value(pattern), Value(fieldName)});
    modListBox::EcexProcedure(LookForItemText::build(procedure, pattern, fieldName, 0));
    modListBox::FilleListView(*lstSurOnMag, LookForItemText::build(procedure, pattern, fieldName, 1),
                              QString(), true, true, true, false, 0);
}

void frmMagLookForItem::FillComboSur()
{
    trapped(WindowName, QStringLiteral("FillComboSur"), [&] {
        QString procedure = LookForItemText::AllItems;
        if (Operation != QLatin1String("E") && OnlyExistsMag) procedure = LookForItemText::ItemsOnStock;
        search(procedure, QStringLiteral("%"), LookForItemText::ByCode);
        if (lstSurOnMag->rowCount() > 0) lstSurOnMag->selectRow(lstSurOnMag->row(0));
    });
}

void frmMagLookForItem::txtItemCode_Change()
{
    trapped(WindowName, QStringLiteral("txtItemCode_Change"), [&] {
        const QString text = txtItemCode->text().trimmed();
        const QString fieldName = optItemName->isChecked() ? LookForItemText::ByName : LookForItemText::ByCode;
        const QString procedure = OnlyExistsMag ? LookForItemText::ItemsOnStock : LookForItemText::AllItems;
        search(procedure, text + QLatin1Char('%'), fieldName);
        if (lstSurOnMag->rowCount() > 0) lstSurOnMag->selectRow(lstSurOnMag->row(0));
    });
}

void frmMagLookForItem::txtItemCode_KeyDown(int keyCode)
{
    if (keyCode == KeyEnter) choose();
}

void frmMagLookForItem::lstSurOnMag_ColumnClick(int column)
{
    trapped(WindowName, QStringLiteral("lstSurOnMag_ColumnClick"), [&] {
        if (column == 0) optItemCode->setChecked(true);
        else optItemName->setChecked(true);
        for (int i = 0; i < lstSurOnMag->columnHeaderCount(); ++i)
            lstSurOnMag->setColumnHeaderIcon(i, i == column ? SmallImage(39) : QIcon());
    });
}

void frmMagLookForItem::lstSurOnMag_DblClick()
{
    trapped(WindowName, QStringLiteral("lstSurOnMag_DblClick"), [&] { choose(); });
}

void frmMagLookForItem::lstSurOnMag_KeyDown(int keyCode)
{
    trapped(WindowName, QStringLiteral("lstSurOnMag_KeyDown"), [&] {
        if (keyCode == KeyEnter) choose();
    });
}

void frmMagLookForItem::tlbLookFor_ButtonClick(QAction* button)
{
    trapped(WindowName, QStringLiteral("tlbLookFor_ButtonClick"), [&] {
        const QString key = button->objectName();
        if (key == QLatin1String("key_Akcept")) {
            choose();
        } else if (key == QLatin1String("key_Cancel")) {
            cancel();
        }
    });
}

void frmMagLookForItem::reject()
{
    // Escape and the window's close hand the caller's code back as "&Anuluj" does, so the
    // caller's material is not blanked.
    trapped(WindowName, QStringLiteral("Form_QueryUnload"), [&] { cancel(); });
}

void frmMagLookForItem::cancel()
{
    if (Form) Form->setItemCode(ItemCodeForm);
    unload();
}

void frmMagLookForItem::choose()
{
    if (lstSurOnMag->rowCount() == 0) return;
    ListRow* row = lstSurOnMag->selectedRow();
    if (!row) row = lstSurOnMag->row(0);
    if (Form) Form->setItemCode(row->text(0));
    unload();
}

void frmMagLookForItem::unload()
{
    done(QDialog::Rejected);
}
