#pragma once

#include "map/MapScreenFrame.h"

#include <QStringList>
#include <memory>

class BarCodeContentsPanel;
class BarCodeLookForPanel;
class clsMagWatchBarCodeLoc;

// "Zawartość lokalizacji - kody kreskowe": the map-screen frame with an accepted location's
// contents and barcode list (all or only the active ones) over the left of the map, and the
// barcode look-up that finds a package and marks its location on the map. The panels show and
// hide by mode: map, location chosen, location contents, material search, barcode search.
class frmMagWatchBarCodeLoc : public MapScreenFrame {
    Q_OBJECT
public:
    explicit frmMagWatchBarCodeLoc(QWidget* parent = nullptr);
    ~frmMagWatchBarCodeLoc() override;

    void Form_Load() override;
    void tlbCmd_ButtonClick(QAction* Button) override;
    void imgBookStand_Click(int Index) override;
    void imglocation_Click(int Index) override;
    void tlbAkceptLocation_ButtonClick(QAction* Button);
    void AkceptLocation();

    void PrintBarCodeLocation(bool blnLookFor);
    // The five parallel lists of one print request's label rows.
    struct LabelRows {
        QStringList barCode{QString()}, codePart{QString()}, number{QString()}, fourth{QString()}, fifth{QString()};
    };
    // The label rows of the ticked list rows, or of the barcode found (True).
    LabelRows GatherLabelRows(bool blnLookFor) const;

    clsMagWatchBarCodeLoc* barCodeService() const { return service.get(); }

    // The screen's own controls: the accept button on the status panel and the two panels.
    QToolBar* tlbAkceptLocation = nullptr;
    BarCodeLookForPanel* frmLookForSurBarCode = nullptr;
    BarCodeContentsPanel* frmWathLocationShift = nullptr;

    // The window's size at design time (twips).
    static constexpr int DesignWidth = 15270;
    static constexpr int DesignHeight = 9870;

private:
    void createToolbar();
    void createStatusPanel();
    // The status panel's width and the accept toolbar's place: wide beside nothing, narrow
    // beside the template preview.
    void setStatusPanelWide(bool wide);

    std::unique_ptr<clsMagWatchBarCodeLoc> service;
    QString operationCode;
};
