#pragma once

#include "platform/LocationAddress.h"

#include <QGroupBox>
#include <QStringList>

class clsMagCreate;
class DataCombo;
class ItemCodeReceiver;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolBar;
class WarehouseMap;

// The designer's location panel (frmAddSurOnLocalization): a clicked location's material and
// group and their save (LocationPanel.cpp), and the editor of the location's static parameters
// and picture (LocationPanelParameters.cpp). It enables the window's label-print button while
// the location shown holds a material.
class LocationPanel : public QGroupBox {
    Q_OBJECT
public:
    // itemCodeReceiver: the window whose ItemCode the material search dialog writes; the map
    // gives the location pictures and the icon folder; printButton: the main toolbar's
    // "Wy&druk etykiety".
    LocationPanel(QWidget* window, ItemCodeReceiver& itemCodeReceiver, WarehouseMap& map, QAction* printButton);

    // The panel as each load finds it: hidden, no location, every list empty, no print.
    void reset();
    // The status combo's fixed items: "Mono Indeksowa", "Multi Indeksowa".
    void addStatusItems();
    // Keeps the window's data service, made anew at each load, fills the material (every item),
    // group and parameter lists and leaves the parameter editor closed.
    void load(clsMagCreate& service);
    // The texts load reads, for reading them ahead.
    static QStringList openingReads();
    // A closed window restores no save button.
    void unload();

    QLineEdit* txtFrmRank = nullptr;
    QLineEdit* txtFrmStand = nullptr;
    QLineEdit* txtFrmShelf = nullptr;
    QLineEdit* txtFrmLocation = nullptr;
    QLabel* lblSurOnLOcationData = nullptr;
    DataCombo* dtcSurOnLOcalization = nullptr;
    QPushButton* cmdLookFor = nullptr;
    DataCombo* dtcGroupOnLocalization = nullptr;
    QToolBar* tlbSaveSurLocalization = nullptr;
    QToolBar* tlbDefineGroupOnLocation = nullptr;
    DataCombo* dtcParamLocation = nullptr;
    QLineEdit* txtParamValueLocalization = nullptr;
    QComboBox* cmbStatusLocation = nullptr;
    QGroupBox* frmWathSurPicture = nullptr;
    QLabel* impPictureSur = nullptr;
    QToolBar* tlbPictureSur = nullptr;
    QLineEdit* txtFrmPicture = nullptr;
    QToolBar* tlbSaveParamLocalization = nullptr;
    QTimer* Timer1 = nullptr;
    // The label template fields the label printing fills.
    QLineEdit* txtRaportCode = nullptr;
    QLineEdit* txtRaportFile = nullptr;

    // The code the material search dialog handed the window.
    void setItemCode(const QString& value) { itemCodeValue = value; }

    void imglocation_Click(int Index);
    void tlbSaveSurLocalization_ButtonClick(QAction* Button);
    void SaveLocalizationParam();
    void FillComboGroupOnLocalization();
    void cmdLookFor_Click();
    // Refills the group list, keeping its group when it is still listed.
    void refillGroupOnLocalization();

    void FillParamStaticLocalization();
    void dtcParamLocation_Change();
    void dtcParamLocation_Change_Object();
    void txtParamValueLocalization_Validate(bool& Cancel);
    void tlbPictureSur_ButtonClick(QAction* Button);
    void tlbSaveParamLocalization_ButtonClick(QAction* Button);
    void Timer1_Timer();
    void ShowPictureOnImageFields(QLabel* control, const QString& picture);
    // The save button as the load leaves it: the timer off, its design caption.
    void resetParamSave();
    // Whether the four hidden address boxes all hold numbers.
    bool addressInBoxesNumeric() const;
    // The four hidden address boxes converted in order: row, stand, shelf, location (a box
    // that does not convert is a failure).
    LocationAddress addressInBoxes() const;

    qint32 ParamSaveTicks = 0;

private:
    void createParameterEditor();
    // The material line and the print button for the location as stored; True (with its
    // material and group) when the location has a row.
    bool showLocationMaterial(qint16 rank, qint16 stand, qint16 shelf, qint16 location, QString& code, qint16& group);
    void resetSaveParamButton(const QString& caption);

    ItemCodeReceiver& itemCodeReceiver;
    WarehouseMap& map;
    QAction* printButton;
    clsMagCreate* createService = nullptr;
    QString itemCodeValue;
};
