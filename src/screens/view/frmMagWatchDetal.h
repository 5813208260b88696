#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <memory>

class ListView;
class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabBar;
class QToolBar;
class QToolButton;
class StretchedPicture;
class clsMagWatchDetal;

// One stand in detail, opened modally beside the clicked stand of a map screen: its location
// grid over the stand picture, and for a clicked location its material, static parameters,
// group, fill and quantities, picture, descriptions and the materials lying on it. One
// instance for the whole run; the six properties survive a close.
class frmMagWatchDetal : public QDialog {
    Q_OBJECT
public:
    static frmMagWatchDetal& instance();
    ~frmMagWatchDetal() override;

    // Write-only properties (the getters serve the callers' tests).
    void setTopStand(qint32 value) { TopStand = value; }
    void setLeftStand(qint32 value) { LeftStand = value; }
    void setStand(qint16 value) { Stand = value; }
    void setRank(qint16 value) { Rank = value; }
    void setShelfCount(qint16 value) { ShelfCount = value; }
    void setLocationCount(qint16 value) { LocationCount = value; }
    qint32 topStand() const { return TopStand; }
    qint32 leftStand() const { return LeftStand; }
    qint16 shelfCount() const { return ShelfCount; }
    qint16 locationCount() const { return LocationCount; }

    // The grid index of a shelf (1 to 4, 1 at the bottom) and location (1 to 3).
    static int gridIndex(int shelf, int location) { return (4 - shelf) * 3 + location - 1; }

    // Controls, named as the window names them.
    std::array<QToolButton*, 4> cmdClose{};
    QGroupBox* frmParamStand;
    QLabel* lblParamStand;
    std::array<StretchedPicture*, 12> imglocation{};
    StretchedPicture* imgBookStand;
    std::array<QFrame*, 4> lnnFrame{};
    StretchedPicture* imgPozytion;
    QGroupBox* frmSurLocationParamStatic;
    QTabBar* tabSurParam;
    QGroupBox* frmParamStatic;
    QGroupBox* frmParamPicture;
    QGroupBox* frmParamInfo;
    QLabel* lblProcentData;
    QLabel* lblQuantityData;
    QLabel* lblQuantityBufData;
    QLabel* lblHeight;
    QLabel* lblWidth;
    QLabel* lblDep;
    QLabel* lblWeight;
    QLabel* lblGroup;
    QLabel* lblProcentSumLineData;
    QGroupBox* frmLocationData;
    QLabel* lblLocationData;
    QToolBar* tlbWatchFullSurLocation;
    StretchedPicture* impPictureParam;
    QPlainTextEdit* txtParamInfoStand;
    QPlainTextEdit* txtParamInfoLocation;
    QGroupBox* frmSurLocation;
    QLabel* lblSurowiecLocation;
    QGroupBox* frmWathLocationShiftItem;
    ListView* lstLocationItem;
    QToolBar* tlbCancelWatchSur;
    QLineEdit* txtLocation;
    QLineEdit* txtShelf;

    void Form_Load();
    void imgBookStand_Click();
    void imglocation_Click(int Index);
    void tabSurParam_Click();
    void tlbWatchFullSurLocation_ButtonClick(QAction* button);
    void tlbCancelWatchSur_ButtonClick(QAction* button);

    // Shows a picture stored as Base64 text; invalid text or data that is no picture is a
    // failure shown in the window's box.
    void ShowPictureOnImageFields(StretchedPicture* control, const QString& picture);

private:
    explicit frmMagWatchDetal(QWidget* parent = nullptr);

    void buildParamStatic();
    void WathLocation(qint16 rank, qint16 stand);
    void WathParamStand(qint16 rank, qint16 stand);
    void FiilItemOnLocation(qint16 rank, qint16 stand, qint16 shelf, qint16 location);
    QString itemListText(qint16 rank, qint16 stand, qint16 shelf, qint16 location, int prepareFlag) const;
    void unload();

    std::unique_ptr<clsMagWatchDetal> service;
    QString IconFolder;
    QString ApplicationCode;
    QString OperationCode;
    qint32 TopStand = 0;
    qint32 LeftStand = 0;
    qint16 Rank = 0;
    qint16 Stand = 0;
    qint16 ShelfCount = 0;
    qint16 LocationCount = 0;
};
