#pragma once

#include <QComboBox>

// A combo box that announces each drop-down of its list before the list shows, so the
// owner can refill it (its DropDown event).
class DropDownComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    void showPopup() override
    {
        emit dropDown();
        QComboBox::showPopup();
    }

signals:
    void dropDown();
};
