#pragma once

#include <QGroupBox>
#include <functional>

class clsMagCreate;
class DataCombo;
class ListView;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;

// The designer's material-group panel (frmDefGroupLocation): the active groups, a new group,
// and a group's materials edited as a list and saved at once; an unused group is deleted.
class GroupPanel : public QGroupBox {
    Q_OBJECT
public:
    // belowToolbar: the window's top below its main toolbar (twips), where the panel opens.
    GroupPanel(QWidget* window, std::function<qint32()> belowToolbar);

    // The panel as each load finds it: hidden, its group list empty.
    void reset();
    // Keeps the window's data service, made anew at each load; the lists fill when it opens.
    void load(clsMagCreate& service) { createService = &service; }

    DataCombo* dtcGroupSur = nullptr;
    QLabel* lblNewGroupName = nullptr;
    QLineEdit* txtNewGroupName = nullptr;
    ListView* lstSurOnMag = nullptr;
    ListView* lstSurOnGroup = nullptr;
    QPushButton* cmdAddSurOnGroup = nullptr;
    QPushButton* cmdRemovroup = nullptr;
    QToolBar* tlbSaveGroupLocation = nullptr;


    void tlbDefineGroupOnLocation_ButtonClick(QAction* Button);
    void WathFrameGroupSurDefine();
    void FillComboGroupLocation();
    void dtcGroupSur_Change();
    void cmdAddSurOnGroup_Click();
    void cmdRemovroup_Click();
    void tlbSaveGroupLocation_ButtonClick(QAction* Button);

signals:
    // A group was made or deleted: the location panel's group list follows.
    void groupsChanged();

private:
    void enableGroupListButtons();

    std::function<qint32()> belowToolbar;
    clsMagCreate* createService = nullptr;
};
