#pragma once

#include <QString>

// The exec text of the material search procedures: the search pattern and the field name as
// quoted literals (quotes doubled), then the mode. Only the two search procedures and the two
// field names are accepted; anything else fails (5) before a text is made.
namespace LookForItemText {

inline const QString AllItems = QStringLiteral("Zelv_mag_LookFor_Item");
inline const QString ItemsOnStock = QStringLiteral("Zelv_mag_LookFor_Item_2");
inline const QString ByCode = QStringLiteral("ItemCode");
inline const QString ByName = QStringLiteral("ItemName");

QString build(const QString& procedure, const QString& pattern, const QString& fieldName, qint16 mode);

}
