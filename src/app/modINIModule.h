#pragma once

#include "app/LayoutTables.h"

#include <QString>

// The per-user layout file: an INI file in the private temporary folder with the sections
// "Forms", "Grids", "MSFlex" and "ExtraFilter", read at start-up under the database login
// and written back at exit under the ERP user code. Nothing here shows a message.
namespace modINIModule {

// The module's tables (one set for the whole run).
UserLayoutData& data();

// The file of a name: ".ini" appended unless the name ends with it exactly; made safe.
QString LayoutFileName(const QString& name);

// Sets TempPath; 0 when the name's file is a regular file that can be read, else the failure's
// number (75 for something else in its place or a file too large to be a layout).
qint32 IniFileExists(const QString& name);
// Reads the login's file into the tables when it exists; always 0.
qint32 LoadUserLayout(const QString& login);
// Reads the four sections from the name's file in TempPath; 0, or the number of the failure
// that stopped the reading.
qint32 LoadLayoutFromIni(const QString& name);
// Writes the complete sections into the name's file in TempPath; 0, or -1 when the file
// could not be written (the old file stays as it was), with the system's reason in *reason.
qint32 SaveLayoutToIni(const QString& name, QString* reason = nullptr);
// Writes the tables under the name; 0. A file that could not be written fails with 75 and
// the system's reason, so the exit can say that the layout was not saved.
qint32 SaveUserLayout(const QString& name);

// The text of one column item: the five-digit value, then the two-digit value.
QString ColumnItem(const ColumnLayout& column);

}
