// The designer's location label: the user's template and the print of one location's label.

#include "labels/LabelTemplates.h"
#include "labels/LocationLabel.h"
#include "screens/designer/LocationPanel.h"
#include "screens/designer/frmMagCreate.h"
#include "services/RunValues.h"
#include "services/clsMagCreate.h"
#include "widgets/BoxText.h"
#include "widgets/ErrorBoxes.h"
#include "widgets/MsgBox.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The same form name as the window's other file, passed to trapped and the error box.
const QString FormName = QStringLiteral("frmMagCreate");

}

// Fills the location panel's file and code boxes from the user's template of the location label
// group; when the service returns nothing the boxes keep their texts.
void frmMagCreate::SetPrintRaport()
{
    trapped(FormName, QStringLiteral("SetPrintRaport"), [&] {
        const auto fields = createService->SetPrintRaportParam(
            LabelTemplates::templateQuery(runValues().UserSign, LabelTemplates::LocationLabelGroup));
        if (!fields) return;
        BoxText::setBoxText(frmAddSurOnLocalization->txtRaportFile, fields->file);
        BoxText::setBoxText(frmAddSurOnLocalization->txtRaportCode, fields->code);
    });
}

bool frmMagCreate::PrintEtykietaLocation(const QString& Rank, const QString& Stand, const QString& Shelf,
                                         const QString& Location)
{
    const qint16 userSign = runValues().UserSign;
    const QString file = frmAddSurOnLocalization->txtRaportFile->text();
    // The printer name is passed as a callback rather than a value, so the print decides when to
    // ask the service for it.
    const LocationLabelPrint label{file, runValues().ApplicationPath, userSign, Rank, Stand,
                                   Shelf, Location, [&] {
                                       return createService->GetPrintersName(userSign,
                                                                             LabelTemplates::LabelPrinterCode);
                                   }};
    // Progress texts go to lblStatus. A missing template shows an information box and a failure an
    // error box, and the result tells whether the label printed.
    const LocationLabelOutcome outcome = label.print([this](const QString& text) { lblStatus->setText(text); }, FormName);
    if (outcome.missingTemplate)
        MsgBox(LocationLabelPrint::missingTemplateText(), MsgBoxStyle::Information, QStringLiteral("Komunkat"));
    if (outcome.failure) ScreenErrorBox(*outcome.failure, FormName, QStringLiteral("PrintEtykietaLocation"));
    return outcome.printed;
}
