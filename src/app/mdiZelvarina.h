#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <memory>

class clsLanguage;
class clsSAPGetData;
class frmMagCreate;
class frmMagWatch;
class frmMagWatchBarCodeLoc;
class frmMagWatchShiftLoc;
class frmZapisParamPlik;
class MapScreenFrame;
class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

// The main window: a multi-document window held at 15450 by 11400 twips, with the program,
// warehouse, settings, language and window menus, the exit toolbar and the status bar.
// MDIForm_Load runs the start-up; closing asks the exit question and runs the shut-down.
class mdiZelvarina : public QMainWindow {
    Q_OBJECT
public:
    explicit mdiZelvarina(QWidget* parent = nullptr);
    ~mdiZelvarina() override;

    void MDIForm_Load();
    void MDIForm_Resize();
    // True when closing is cancelled.
    bool MDIForm_QueryUnload();
    void MDIForm_Unload();
    bool ExitProg();

    bool LoginToDatabase();
    void ReadConnectFile();
    void setPerms();
    void ChangeLanguage(QAction* item);

    void mnuPKoniec_Click();
    void mnuMagWatch_Click();
    void mnuMagCreate_Click();
    void mnuMagWatchShiftLoc_Click();
    void mnuMagSurBarCodeLoc_Click();
    void mnuKonfPlikuPol_Click();
    void mnuPolski_Click();
    void mnuAngielski_Click();
    void tlbCmd_ButtonClick(QAction* button);

    // Status-bar panels by key ("keyLanguage", "keyDataName", "keyLoginName", ...).
    QString panelText(const QString& key) const;
    void setPanelText(const QString& key, const QString& text);

    QMdiArea* mdiArea() const { return mdiClient; }
    clsLanguage* language() const { return languageTexts.get(); }
    frmZapisParamPlik* settingsWindow();

    // The name the exit question looks its texts up under.
    static const QString FormName;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* addItem(QMenu* menu, const QString& name, const QString& caption);
    QMenu* addTopMenu(const QString& name, const QString& caption);
    void createMenus();
    void createToolbar();
    void createStatusBar();
    void fillWindowMenu();
    void disableWarehouseItems();
    // False when a look-up failed on the way.
    bool applyWarehouseRights(qint16 user);
    // A map screen takes the main window's Top and Left in twips (TopStand, LeftStand) before it shows.
    void openMapScreen(MapScreenFrame* screen);
    void showChild(QWidget* screen);
    void maximiseTopChild();
    // Opens ClientConnection once the window has painted.
    void openClientConnectionWhenShown();

    QMdiArea* mdiClient;
    QMenu* mnuProg = nullptr;
    QMenu* mnuMaterial = nullptr;
    QMenu* mnuUUstawienia = nullptr;
    QMenu* mnuWersje = nullptr;
    QMenu* mnuOkno = nullptr;
    QAction* mnuPKoniec = nullptr;
    QAction* mnuMagWatch = nullptr;
    QAction* mnuMagCreate = nullptr;
    QAction* mnuMagWatchShiftLoc = nullptr;
    QAction* mnuMagSurSeparator = nullptr;
    QAction* mnuMagSurBarCodeLoc = nullptr;
    QAction* mnuKonfPlikuPol = nullptr;
    QAction* mnuPolski = nullptr;
    QAction* mnuAngielski = nullptr;
    QAction* mnuNiemiecki = nullptr;
    QToolBar* clbCmd = nullptr;
    QToolBar* tlbCmd = nullptr;
    QHash<QString, QLabel*> panels;

    std::unique_ptr<clsLanguage> languageTexts;
    std::unique_ptr<clsSAPGetData> sapGetData;
    frmZapisParamPlik* settings = nullptr;
    bool clientConnectionDue = false;
    // The warehouse menu's screens: each made at its first use and kept as a child window.
    QPointer<frmMagWatch> magWatch;
    QPointer<frmMagCreate> magCreate;
    QPointer<frmMagWatchShiftLoc> magWatchShiftLoc;
    QPointer<frmMagWatchBarCodeLoc> magWatchBarCodeLoc;
    bool unloaded = false;
};
