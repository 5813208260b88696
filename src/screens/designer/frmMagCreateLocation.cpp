// The designer's location panel (frmAddSurOnLocalization): a clicked location's material and
// group and their save, and the editor of the location's static parameters and picture.

#include "screens/designer/frmMagCreate.h"

#include "app/RunValues.h"
#include "data/StaticParameter.h"
#include "data/modListBox.h"
#include "map/frmMagLookForItem.h"
#include "platform/Conversions.h"
#include "platform/DataCombo.h"
#include "platform/ErrorBoxes.h"
#include "platform/Helpers.h"
#include "platform/MsgBox.h"
#include "platform/OpenFileDialog.h"
#include "platform/PictureArray.h"
#include "platform/StoredPicture.h"
#include "platform/Twips.h"
#include "screens/designer/DesignerKit.h"
#include "screens/designer/clsMagCreate.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>

using namespace DesignerKit;

namespace {

const QString FormName = QStringLiteral("frmMagCreate");
const QString Mono = QStringLiteral("Mono Indeksowa");
const QString Multi = QStringLiteral("Multi Indeksowa");

QLineEdit* hiddenBox(QWidget* parent, const char* name)
{
    auto* box = named(new QLineEdit(parent), name);
    box->hide();
    return box;
}

// The picture as large as its box allows, in its own proportions.
void showPicture(QLabel* box, const QPixmap& picture)
{
    if (picture.isNull()) box->clear();
    else box->setPixmap(picture.scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void warn(const QString& text)
{
    MsgBox(text, MsgBoxStyle::Exclamation, QStringLiteral("Komunikat"));
}

}

void frmMagCreate::createLocationPanel()
{
    frmAddSurOnLocalization = named(new QGroupBox(this), "frmAddSurOnLocalization");
    frmAddSurOnLocalization->setAutoFillBackground(true);
    placeTwips(frmAddSurOnLocalization, 60, 4070, 9300, 3000);
    QWidget* panel = frmAddSurOnLocalization;
    txtFrmRank = hiddenBox(panel, "txtFrmRank");
    txtFrmStand = hiddenBox(panel, "txtFrmStand");
    txtFrmShelf = hiddenBox(panel, "txtFrmShelf");
    txtFrmLocation = hiddenBox(panel, "txtFrmLocation");
    txtFrmPicture = hiddenBox(panel, "txtFrmPicture");
    txtRaportCode = hiddenBox(panel, "txtRaportCode");
    txtRaportFile = hiddenBox(panel, "txtRaportFile");

    named(label(panel, QStringLiteral("Surowiec na lokalizacji:"), 120, 330, 2300), "lblSurOnLOcation");
    lblSurOnLOcationData = named(label(panel, QString(), 2450, 330, 6700), "lblSurOnLOcationData");
    named(label(panel, QStringLiteral("Nowy surowiec  dla lokalizacji:"), 120, 730, 2300), "lblNewSurOnLOcation");
    dtcSurOnLOcalization = named(new DataCombo(panel), "dtcSurOnLOcalization");
    placeTwips(dtcSurOnLOcalization, 2450, 690, 4900, 330);
    cmdLookFor = named(new QPushButton(QStringLiteral("Szukaj..."), panel), "cmdLookFor");
    placeTwips(cmdLookFor, 7450, 680, 1000, 350);
    named(label(panel, QStringLiteral("Grupa surowców dla lokalizacji:"), 120, 1130, 2300), "lblGroupONLocation");
    dtcGroupOnLocalization = named(new DataCombo(panel), "dtcGroupOnLocalization");
    placeTwips(dtcGroupOnLocalization, 2450, 1090, 3300, 330);
    tlbDefineGroupOnLocation = textToolBar(panel, "tlbDefineGroupOnLocation");
    addKeyButton(tlbDefineGroupOnLocation, QStringLiteral("key_Define"), QStringLiteral("&Grupy surowców"));
    placeTwips(tlbDefineGroupOnLocation, 5850, 1080, 1800, 360);

    named(label(panel, QStringLiteral("Parametry statyczne lokalizacji:"), 120, 1580, 2300), "lblParamsLocaton");
    dtcParamLocation = named(new DataCombo(panel), "dtcParamLocation");
    placeTwips(dtcParamLocation, 2450, 1540, 2300, 330);
    txtParamValueLocalization = named(new QLineEdit(panel), "txtParamValueLocalization");
    placeTwips(txtParamValueLocalization, 4850, 1540, 2760, 330);
    validateOnLeave(txtParamValueLocalization, [this](bool& Cancel) { txtParamValueLocalization_Validate(Cancel); });
    cmbStatusLocation = named(new QComboBox(panel), "cmbStatusLocation");
    placeTwips(cmbStatusLocation, 4850, 1540, 1900, 330);
    tlbSaveParamLocalization = textToolBar(panel, "tlbSaveParamLocalization");
    addKeyButton(tlbSaveParamLocalization, QStringLiteral("key_Save"), QStringLiteral("&Zapisz parametr"));
    placeTwips(tlbSaveParamLocalization, 4850, 1950, 1900, 360);
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(1000);

    frmWathSurPicture = named(new QGroupBox(QStringLiteral("obraz surowca "), panel), "frmWathSurPicture");
    placeTwips(frmWathSurPicture, 7700, 1350, 1500, 1550);
    impPictureSur = named(new QLabel(frmWathSurPicture), "impPictureSur");
    impPictureSur->setAlignment(Qt::AlignCenter);
    placeTwips(impPictureSur, 90, 250, 1000, 1200);
    tlbPictureSur = textToolBar(frmWathSurPicture, "tlbPictureSur");
    QAction* choose = addKeyButton(tlbPictureSur, QStringLiteral("key_Path"), QStringLiteral("..."));
    choose->setIconText(QStringLiteral("..."));  // shown whole, as the icon file button's
    choose->setToolTip(QStringLiteral("Wybór pliku graficznego"));
    placeTwips(tlbPictureSur, 1100, 250, 380, 360);

    tlbSaveSurLocalization = textToolBar(panel, "tlbSaveSurLocalization");
    addKeyButton(tlbSaveSurLocalization, QStringLiteral("key_Save"), QStringLiteral("&Zapisz"));
    addKeyButton(tlbSaveSurLocalization, QStringLiteral("key_Cancel"), QStringLiteral("&Anuluj"));
    placeTwips(tlbSaveSurLocalization, 120, 2550, 2600, 360);

    connect(tlbSaveSurLocalization, &QToolBar::actionTriggered, this, &frmMagCreate::tlbSaveSurLocalization_ButtonClick);
    connect(tlbDefineGroupOnLocation, &QToolBar::actionTriggered, this,
            &frmMagCreate::tlbDefineGroupOnLocation_ButtonClick);
    connect(cmdLookFor, &QPushButton::clicked, this, &frmMagCreate::cmdLookFor_Click);
    connect(dtcParamLocation, &DataCombo::changed, this, &frmMagCreate::dtcParamLocation_Change);
    connect(tlbPictureSur, &QToolBar::actionTriggered, this, &frmMagCreate::tlbPictureSur_ButtonClick);
    connect(tlbSaveParamLocalization, &QToolBar::actionTriggered, this,
            &frmMagCreate::tlbSaveParamLocalization_ButtonClick);
    connect(Timer1, &QTimer::timeout, this, &frmMagCreate::Timer1_Timer);
}

void frmMagCreate::imglocation_Click(int Index)
{
    trapped(FormName, QStringLiteral("imglocation_Click"), [&] {
        const QStringList parts = (*imglocation)[Index].Tag().split(QLatin1Char('_'));
        if (parts.size() < 4) throw Failure(9, QStringLiteral("Subscript out of range"));
        txtFrmRank->setText(parts.at(0));
        txtFrmStand->setText(parts.at(1));
        txtFrmShelf->setText(parts.at(2));
        txtFrmLocation->setText(parts.at(3));
        // A picture chosen for the previous location is never saved onto this one.
        txtFrmPicture->clear();
        const qint16 rank = Conversions::toInt16(Value(parts.at(0)));
        frmAddSurOnLocalization->setTitle(QStringLiteral("Rząd: ") + RankToLetter(rank) + QStringLiteral(" Regał: ")
                                          + parts.at(1) + QStringLiteral(" Półka: ") + parts.at(2)
                                          + QStringLiteral(" Lokazliacja: ") + parts.at(3));
        QString code;
        qint16 group = 0;
        if (showLocationMaterial(rank, Conversions::toInt16(Value(parts.at(1))), Conversions::toInt16(Value(parts.at(2))),
                                 Conversions::toInt16(Value(parts.at(3))), code, group)) {
            dtcSurOnLOcalization->setBoundText(code);
            dtcGroupOnLocalization->setBoundText(QString::number(group));
            dtcParamLocation->setBoundText(QStringLiteral("0"));
        } else {
            for (DataCombo* combo : {dtcSurOnLOcalization, dtcGroupOnLocalization, dtcParamLocation})
                combo->setBoundText(QStringLiteral("0"));
        }
        frmAddSurOnLocalization->show();
        frmAddSurOnLocalization->raise();
    });
}

void frmMagCreate::tlbSaveSurLocalization_ButtonClick(QAction* Button)
{
    trapped(FormName, QStringLiteral("tlbSaveSurLocalization_ButtonClick"), [&] {
        const QString key = Button ? Button->objectName() : QString();
        if (key == QLatin1String("key_Cancel")) {
            frmAddSurOnLocalization->hide();
            setPrintButtonEnabled(false);
        } else if (key == QLatin1String("key_Save")) {
            SaveLocalizationParam();
        }
    });
}

void frmMagCreate::SaveLocalizationParam()
{
    trapped(FormName, QStringLiteral("SaveLocalizationParam"), [&] {
        for (QLineEdit* box : {txtFrmRank, txtFrmStand, txtFrmShelf, txtFrmLocation})
            if (!Conversions::isNumeric(Value(box->text()))) {
                info(QStringLiteral("Błąd w przekazaniu głównych parametrów do definiowania parametrów lokalizacji !!!"));
                return;
            }
        const qint16 rank = Conversions::toInt16(Value(txtFrmRank->text()));
        const qint16 stand = Conversions::toInt16(Value(txtFrmStand->text()));
        const qint16 shelf = Conversions::toInt16(Value(txtFrmShelf->text()));
        const qint16 location = Conversions::toInt16(Value(txtFrmLocation->text()));
        const QString code = dtcSurOnLOcalization->BoundText();
        const qint16 group = Conversions::toInt16(Value(dtcGroupOnLocalization->BoundText()));
        if (code == QLatin1String("0")) return;
        qint16 user = runValues().UserSign;
        QString message;
        if (!createService->AddSurOnLocalization(rank, stand, shelf, location, code, group, user, message)) {
            info(message);
            return;
        }
        QString stored;
        qint16 storedGroup = 0;
        showLocationMaterial(rank, stand, shelf, location, stored, storedGroup);
    });
}

bool frmMagCreate::showLocationMaterial(qint16 rank, qint16 stand, qint16 shelf, qint16 location, QString& code,
                                        qint16& group)
{
    QString name;
    const bool found = createService->GetParamLocalization(rank, stand, shelf, location, code, name, group);
    lblSurOnLOcationData->setText(found ? code + QStringLiteral(" - ") + name : QStringLiteral("Brak przypisanego surowca"));
    setPrintButtonEnabled(found);
    return found;
}

void frmMagCreate::FillComboGroupOnLocalization()
{
    trapped(FormName, QStringLiteral("FillComboGroupOnLocalization"), [&] {
        modListBox::FillComboBox(*dtcGroupOnLocalization,
                                 QStringLiteral("select * from Zelv_vv_mag_Group_On_Localization"), false);
    });
}

void frmMagCreate::cmdLookFor_Click()
{
    trapped(FormName, QStringLiteral("cmdLookFor_Click"), [&] {
        frmMagLookForItem& dialog = frmMagLookForItem::instance();
        dialog.setForm(this);
        dialog.setItemCodeForm(dtcSurOnLOcalization->BoundText());
        // The designer gives a location any item, on stock or not.
        dialog.setOnlyExistsMag(false);
        itemCodeValue = dtcSurOnLOcalization->BoundText();
        ShowModal(&dialog);
        dtcSurOnLOcalization->setBoundText(itemCodeValue);
    });
}

void frmMagCreate::FillParamStaticLocalization()
{
    trapped(FormName, QStringLiteral("FillParamStaticLocalization"), [&] {
        modListBox::FillComboBox(*dtcParamLocation, StaticParameter::ListText, false);
    });
}

void frmMagCreate::dtcParamLocation_Change()
{
    trapped(FormName, QStringLiteral("dtcParamLocation_Change"), [&] { dtcParamLocation_Change_Object(); });
}

void frmMagCreate::dtcParamLocation_Change_Object()
{
    trapped(FormName, QStringLiteral("dtcParamLocation_Change_Object"), [&] {
        // Every set-up forgets a chosen picture: only a file chosen since is saved.
        txtFrmPicture->clear();
        const QString name = dtcParamLocation->BoundText();
        if (name == QLatin1String("0")) {
            impPictureSur->clear();
            frmWathSurPicture->hide();
            txtParamValueLocalization->clear();
            txtParamValueLocalization->hide();
            cmbStatusLocation->hide();
            return;
        }
        const qint16 rank = Conversions::toInt16(Value(txtFrmRank->text()));
        const qint16 stand = Conversions::toInt16(Value(txtFrmStand->text()));
        const qint16 shelf = Conversions::toInt16(Value(txtFrmShelf->text()));
        const qint16 location = Conversions::toInt16(Value(txtFrmLocation->text()));
        const QString type = StaticParameter::typeOf(name);
        QString value;
        const bool stored =
            createService->GetParamLocalizationStatic(rank, stand, shelf, location, name, value) && !value.isEmpty();

        const auto showTextBox = [&](int widthTwips, int maxLength) {
            txtParamValueLocalization->resize(twipsToPixels(widthTwips), txtParamValueLocalization->height());
            txtParamValueLocalization->setMaxLength(maxLength);
            txtParamValueLocalization->show();
            txtParamValueLocalization->setFocus();
        };
        if (type == QLatin1String("pic")) {
            frmWathSurPicture->show();
            cmbStatusLocation->hide();
            txtParamValueLocalization->hide();
            if (stored) {
                ShowPictureOnImageFields(impPictureSur, value);
            } else {
                impPictureSur->clear();
                txtParamValueLocalization->clear();
            }
        } else if (type == QLatin1String("char") || type == QLatin1String("int")) {
            frmWathSurPicture->hide();
            impPictureSur->clear();
            cmbStatusLocation->hide();
            txtParamValueLocalization->setText(stored ? value : QString());
            if (type == QLatin1String("char")) showTextBox(2760, 250);
            else showTextBox(1000, 6);
        } else if (type == QLatin1String("cmb")) {
            frmWathSurPicture->hide();
            impPictureSur->clear();
            txtParamValueLocalization->hide();
            cmbStatusLocation->show();
            cmbStatusLocation->setFocus();
            const QString shown = !stored || value == QLatin1String("0") ? Mono
                : value == QLatin1String("1")                              ? Multi
                                                                            : value;
            const int index = cmbStatusLocation->findText(shown);
            cmbStatusLocation->setCurrentIndex(index);
        }
    });
}

void frmMagCreate::txtParamValueLocalization_Validate(bool& Cancel)
{
    // An empty box lets the focus go; the save checks the value again.
    const QString text = txtParamValueLocalization->text();
    Cancel = StaticParameter::typeOf(dtcParamLocation->BoundText()) == QLatin1String("int") && !text.isEmpty()
        && !Conversions::isNumeric(Value(text));
}

void frmMagCreate::tlbPictureSur_ButtonClick(QAction* Button)
{
    trapped(FormName, QStringLiteral("tlbPictureSur_ButtonClick"), [&] {
        if (!Button || Button->objectName() != QLatin1String("key_Path")) return;
        const QString path = GetOpenFileName(QStringLiteral("Wybór pliku graficznego"), mapHost.IconFolder,
                                             QStringLiteral("Pliki graficzne|"));
        if (path.isEmpty()) return;
        QString name = path;
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
        txtParamValueLocalization->setText(name.section(QLatin1Char('/'), -1));
        txtFrmPicture->setText(path);
        // Shown when Qt can read it; what may be stored is judged at the save.
        QPixmap picture;
        if (QFileInfo(path).isFile()) picture.load(path);
        showPicture(impPictureSur, picture);
    });
}

void frmMagCreate::tlbSaveParamLocalization_ButtonClick(QAction* Button)
{
    trapped(FormName, QStringLiteral("tlbSaveParamLocalization_ButtonClick"), [&] {
        if (!Button || Button->objectName() != QLatin1String("key_Save")) return;
        for (QLineEdit* box : {txtFrmRank, txtFrmStand, txtFrmShelf, txtFrmLocation})
            if (!Conversions::isNumeric(Value(box->text()))) return;
        const qint16 rank = Conversions::toInt16(Value(txtFrmRank->text()));
        const qint16 stand = Conversions::toInt16(Value(txtFrmStand->text()));
        const qint16 shelf = Conversions::toInt16(Value(txtFrmShelf->text()));
        const qint16 location = Conversions::toInt16(Value(txtFrmLocation->text()));
        const QString name = dtcParamLocation->BoundText();
        QString value = txtParamValueLocalization->text();
        if (name == QLatin1String("0")) return;
        const QString type = StaticParameter::typeOf(name);

        if (type == QLatin1String("pic")) {
            switch (StoredPicture::encodeFile(txtFrmPicture->text(), value)) {
            case StoredPicture::FileVerdict::Stored: break;
            case StoredPicture::FileVerdict::Missing:
                warn(QStringLiteral("Nie wybrano pliku obrazka lub wybrany plik nie istnieje !!"));
                return;
            case StoredPicture::FileVerdict::TooBig:
                warn(QStringLiteral("Rozmiar wybranego pliku obrazka jest za duży. Preferowany rozmiar ponizej 3 MGB !!"));
                return;
            case StoredPicture::FileVerdict::NotAPicture:
                warn(QStringLiteral("Wybrany plik nie jest plikiem obrazka. Preferowane pliki to *.bmp , *.jpg , "
                                    "*.ico , *.tif !!"));
                return;
            }
        } else if (type == QLatin1String("cmb")) {
            const QString status = cmbStatusLocation->currentText();
            if (status == Mono) value = QStringLiteral("0");
            else if (status == Multi) value = QStringLiteral("1");
            else {
                info(QStringLiteral("Wybierz status lokalizacji z listy !!"));
                return;
            }
        } else if (type == QLatin1String("int")) {
            // An empty box clears the stored value.
            static const QRegularExpression whole(QStringLiteral("^(-?\\d{1,6})?$"));
            if (!whole.match(value).hasMatch()) {
                info(QStringLiteral("Wartość parametru musi być liczbą całkowitą (najwyżej 6 cyfr) !!"));
                return;
            }
        }

        QString message;
        if (createService->SaveLocationParamStatic(rank, stand, shelf, location, name, value, type, message)) {
            QAction* save = buttonOf(tlbSaveParamLocalization, QStringLiteral("key_Save"));
            save->setText(QStringLiteral("Zapisano"));
            ParamSaveTicks = 0;
            Timer1->start();
        } else {
            info(message);
        }
    });
}

void frmMagCreate::resetSaveParamButton(const QString& caption)
{
    buttonOf(tlbSaveParamLocalization, QStringLiteral("key_Save"))->setText(caption);
}

void frmMagCreate::Timer1_Timer()
{
    trapped(FormName, QStringLiteral("Timer1_Timer"), [&] {
        ++ParamSaveTicks;
        if (ParamSaveTicks > 1) {
            Timer1->stop();
            resetSaveParamButton(QStringLiteral("Zapisz parametr"));
        }
    });
}

void frmMagCreate::ShowPictureOnImageFields(QLabel* control, const QString& picture)
{
    trapped(FormName, QStringLiteral("ShowPictureOnImageFields"), [&] {
        showPicture(control, StoredPicture::fromBase64(picture, FormName));
    });
}
