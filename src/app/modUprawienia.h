#pragma once

#include <QString>
#include <QStringList>

// The user's rights: for an object (a screen or a group of screens) the numbers of its rights
// in zelv_RightsName, and for a user the numbers held and their values in zelv_user.

// The user's values for the object's rights, joined in the order the rights are listed;
// empty when there is none or without a connection. A look-up that fails while connected
// also gives empty and sets *failed, so the caller can refuse access instead of granting it.
QString GetRights(const QString& objectName, qint16 userSign, bool* failed = nullptr);

// The texts GetRights reads for each of the objects and the user, for a caller that reads them
// ahead together; the user's row is one text, whatever the object.
QStringList RightsTexts(const QStringList& objectNames, qint16 userSign);

// Whether the digit at the position (from 1) is above 0; false when the string is shorter.
// A character there that is not a number is a Failure (13).
bool HasRight(const QString& rights, qint16 position);
