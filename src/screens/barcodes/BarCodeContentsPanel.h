#pragma once

#include "platform/LocationAddress.h"

#include <QGroupBox>
#include <optional>

class clsMagWatchBarCodeLoc;
class ListRow;
class ListView;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QToolBar;

// An accepted location's contents on the barcode screen: its address, quantities and material,
// its barcode list (all or only the active ones) and the label panel, with the preview of the
// user's package label template in its own panel beside them on the window.
class BarCodeContentsPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit BarCodeContentsPanel(QWidget* window);

    // Back to the design state: no location accepted, nothing listed, no preview.
    void reset();
    // The screen's service, made at each load.
    void setService(clsMagWatchBarCodeLoc* value) { service = value; }
    // Shows the contents and codes of the location accepted.
    void showLocation(const LocationAddress& chosen);

    void FillBarCodeLocation(qint16 intRank, qint16 intStand, qint16 intShelf, qint16 intLocation);
    void chkActiveBarCode_Click();
    void lstBarCodeLocation_Click();
    // The template preview follows "Kod do pobrania".
    void txtBarCodeOnUse_Change();
    void lstBarCodeLocation_ItemCheck(ListRow* Item);

    // The label panel: preview, print request and back to the map; the template selection of
    // form group 4, which nothing calls.
    void tlbPodlad_ButtonClick(QAction* Button);
    void tlbPrintBarCodeAllLocation_ButtonClick(QAction* Button);
    void tvblRodzajeEtykiet_ButtonClick(QAction* Button);
    void SetPrintRaport();
    // The code the template preview shows: "Kod do pobrania" when the encoder takes it (ASCII
    // digits only), else the sample "0".
    QString barCodeForPreview() const;
    // Nothing of an earlier preview stays on show.
    void clearTemplatePreview();

    QLabel* lblRankData = nullptr;
    QLabel* lblStandData = nullptr;
    QLabel* lblShelfData = nullptr;
    QLabel* lblLocationData = nullptr;
    QLabel* lblQuantityData = nullptr;
    QLabel* lblBarCodeActiveData = nullptr;
    QLabel* lblQuantityPercentData = nullptr;
    QLabel* lblBarCodeGlobalData = nullptr;
    QLabel* lblItemCodeData = nullptr;
    QCheckBox* chkActiveBarCode = nullptr;
    QLineEdit* txtBarCodeOnUse = nullptr;
    ListView* lstBarCodeLocation = nullptr;
    QGroupBox* frmPodglad = nullptr;  // on the window, beside the panel
    QLabel* lblRaportName = nullptr;
    QLineEdit* txtRaportCode = nullptr;
    QLineEdit* txtRaportFile = nullptr;
    QLabel* lblStatusOperation = nullptr;
    QToolBar* tlbPodlad = nullptr;
    QToolBar* tvblRodzajeEtykiet = nullptr;
    QToolBar* tlbPrintBarCodeAllLocation = nullptr;
    QLabel* picBarCode = nullptr;
    QLabel* oleWatchTemplete = nullptr;  // the package label template, rendered
    QLabel* lblTemplatePreview = nullptr;  // says the preview is the template's, not a print

signals:
    // "&Drukuj": the label rows of the ticked codes.
    void printRequested();
    // The template preview has come beside the status panel.
    void previewShown();
    // "&Powrót": the panel and the preview have gone.
    void closed();

private:
    void createLabelPanel();
    void showTemplatePreview();
    // What the preview panel says in place of a template it cannot show.
    void sayInPreview(const QString& text);
    void clearContentLabels();

    clsMagWatchBarCodeLoc* service = nullptr;
    // The location last accepted; the address boxes only hold the last clicked one.
    bool locationAccepted = false;
    LocationAddress accepted;
    // The location whose codes the list holds.
    std::optional<LocationAddress> listedFor;
};
