#pragma once

#include "map/ItemCodeReceiver.h"
#include "map/MapWindow.h"
#include "screens/designer/GroupPanel.h"
#include "screens/designer/LocationPanel.h"
#include "screens/designer/StandEditor.h"

#include <memory>

class clsMagCreate;
class PictureArray;
class QAction;
class QCheckBox;
class QLabel;

// The warehouse designer: the stored warehouse drawn as a map over the whole window, with the
// stand editor (frmCreate), the location panel (frmAddSurOnLocalization, with the static
// parameters of a location) and the material-group panel (frmDefGroupLocation) over it. Each
// panel owns its controls and handlers and resets and loads itself; the window makes the
// panels, loads them in order, places them, and offers them under the frames' names. One
// instance for the whole run; closing unloads the map and the next show loads everything again.
class frmMagCreate : public MapWindow, public ItemCodeReceiver {
    Q_OBJECT
public:
    explicit frmMagCreate(QWidget* parent = nullptr);
    ~frmMagCreate() override;

    // The code the material search dialog hands back, for the location panel's material.
    void setItemCode(const QString& value) override;

    // --- window (frmMagCreate.cpp) ---
    void Form_Load() override;
    void Form_Unload() override;
    void FillComboBox();
    void RefreschWatchStore();
    void tlbCmd_ButtonClick(QAction* Button) override;
    void chkFramePozytion_Click();

    // --- location label (frmMagCreateLabel.cpp) ---
    // The user's active location label template into txtRaportCode and txtRaportFile.
    void SetPrintRaport();
    // True after a completed print of the location's label.
    bool PrintEtykietaLocation(const QString& Rank, const QString& Stand, const QString& Shelf,
                               const QString& Location);

    // --- the second map builder, which no screen calls (frmMagCreateOldMap.cpp) ---
    void WathStoreOld(bool SaveNames, bool& built);
    void ChangeIconLocationOld(PictureArray& pictures);

    clsMagCreate* magCreate() const { return createService.get(); }

    // Controls beside the map and the cool bar.
    QCheckBox* chkFramePozytion = nullptr;
    // The label print's progress, beside "Status:".
    QLabel* lblStatus = nullptr;
    // The panels, under their frames' names.
    StandEditor* frmCreate = nullptr;
    LocationPanel* frmAddSurOnLocalization = nullptr;
    GroupPanel* frmDefGroupLocation = nullptr;

    // The window's size at design time (twips).
    static constexpr int DesignWidth = 15270;
    static constexpr int DesignHeight = 9870;

    qint32 EditorTop = 7000;

protected:
    void stopTimers() override;

private:
    void createToolbar();
    // The panel's top for the lower placement of the stand editor.
    void placeLocationPanel();
    // Twice the main toolbar's height below the window's own top within the main window
    // (twips): where the upper placement and the group panel begin.
    qint32 belowToolbar() const;

    std::unique_ptr<clsMagCreate> createService;
};
