#pragma once

#include "app/LayoutTables.h"

#include <QString>

// The per-user layout file: an INI file in the private temporary folder with the sections
// "Forms", "Grids", "MSFlex" and "ExtraFilter", read at start-up under the database login
// and written back at exit under the ERP user code. Nothing shows a message.
namespace modINIModule {

// The module's tables (one set for the whole run).
UserLayoutData& data();

// The file of a name: ".ini" appended unless the name ends with it exactly; made safe.
QString LayoutFileName(const QString& name);

// Sets TempPath; 0 when the name's file can be opened for reading, else the failure's number.
qint32 IniFileExists(const QString& name);
// Reads the login's file into the tables when it exists; always 0.
qint32 LoadUserLayout(const QString& login);
// Reads the four sections from the name's file in TempPath; 0, or the number of the failure
// that stopped the reading.
qint32 LoadLayoutFromIni(const QString& name);
// Writes the complete sections into the name's file in TempPath; 0, or -1 when the file
// could not be written.
qint32 SaveLayoutToIni(const QString& name);
// Writes the tables under the name; always 0.
qint32 SaveUserLayout(const QString& name);

// The text of one column item: the five-digit value, then the two-digit value.
QString ColumnItem(const ColumnLayout& column);

}
