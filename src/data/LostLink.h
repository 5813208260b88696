#pragma once

#include "platform/Failure.h"

#include <QString>

// A link to the server that is lost, or a server that stopped answering: what a call fails with
// then (0x80004005, as both back ends number it), and how a user is told.
namespace LostLink {

// The login box's words for a server that cannot be reached.
QString words();

bool isLost(const Failure& failure);

// The failure as the user reads it: the words above, then the failure's own.
Failure told(const Failure& failure);

// Whether a box with this text is to be shown: one that tells of a lost link is shown once per
// action (UserAction), as the action's later calls fail with the same words; outside any action
// every box is shown.
bool boxShown(const QString& text);

}
