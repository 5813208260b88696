#pragma once

#include "app/ConnectFile.h"

#include <QDialog>

class DropDownComboBox;
class QLineEdit;
class QPushButton;

// The connection settings window: edits the connection values and writes a new connection
// file (always connect.txt in the install folder). Saved values take effect at the next start.
class frmZapisParamPlik : public QDialog {
    Q_OBJECT
public:
    explicit frmZapisParamPlik(QWidget* parent = nullptr);

    void Form_Load();
    void cmbBaza_DropDown();
    void przOK_Click();
    void przAnuluj_Click();

    // The window's own six values, kept between openings.
    const ConnectFileValues& fields() const { return values; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void copyBoxesToFields();

    QLineEdit* txtFileName;
    QPushButton* cmbDialog;
    QLineEdit* txtSerwerName;
    QLineEdit* txtLogin;
    QLineEdit* txtHaslo;
    DropDownComboBox* cmbBaza;
    QPushButton* przOK;
    QPushButton* przAnuluj;

    ConnectFileValues values;
};
