#pragma once

#include "map/MapScreenFrame.h"

class frmAutoRebulidCOnfig;
class ListView;
class QAction;
class QGroupBox;
class QLabel;
class QToolBar;

// The read-only warehouse view: the map-screen frame (map, main toolbar, status panel, search
// panel) over a drawing of the hall, with the view's own group line and item-list toolbar in
// the status panel, the item list of a location and the automatic refresh. One instance for
// the whole run; closing unloads the map and the next show loads it again.
class frmMagWatch : public MapScreenFrame {
    Q_OBJECT
public:
    explicit frmMagWatch(QWidget* parent = nullptr);
    ~frmMagWatch() override;

    void Form_Load() override;
    void Form_Unload() override;
    void tlbCmd_ButtonClick(QAction* Button) override;
    void imgBookStand_Click(int Index) override;
    void imglocation_Click(int Index) override;
    void tlbWatchFullSurLocation_ButtonClick(QAction* Button);
    // Clear, redraw and icons, unless a rebuild runs already.
    void RebulidMag() override;

    // The view's own controls.
    QToolBar* tlbStatusRefresh = nullptr;
    QLabel* lblObjectParam2 = nullptr;
    QToolBar* tlbWatchFullSurLocation = nullptr;
    QGroupBox* frmWathLocationShiftItem = nullptr;
    ListView* lstLocationItem = nullptr;
    frmAutoRebulidCOnfig* frmAutoRebulidCOnfigPanel = nullptr;

    // The window's size at design time (twips).
    static constexpr int DesignWidth = 15270;
    static constexpr int DesignHeight = 9870;

private:
    void createToolbar();
    void createStatusPanel();
    void createItemList();
    void FiilItemOnLocation(qint16 Rank, qint16 Stand, qint16 Shelf, qint16 Location);
    QString itemListText(qint16 Rank, qint16 Stand, qint16 Shelf, qint16 Location, int prepareFlag) const;

    bool rebuildBeforeShowingWatchData() const override { return true; }
};
