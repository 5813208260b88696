#pragma once

#include <QString>

// A window that lets the material search dialog hand it the chosen item code (its write-only
// ItemCode property).
class ItemCodeReceiver {
public:
    virtual ~ItemCodeReceiver() = default;
    virtual void setItemCode(const QString& itemCode) = 0;
};
