#pragma once

#include <QString>

class EmbeddedDatabase;

// Every row of every table as text, table by table in a fixed order: two snapshots are equal
// exactly when nothing was changed in between.
QString databaseSnapshot(EmbeddedDatabase& db);
