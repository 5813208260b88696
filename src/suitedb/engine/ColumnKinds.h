#pragma once

#include "data/FieldType.h"

#include <QString>
#include <optional>

// Field kinds of embedded columns. Schema files declare columns with the server's type names
// (NVARCHAR(50), INT, SMALLINT, BIT, FLOAT, DECIMAL(19,6), DATETIME, ...); SQLite keeps the
// declaration, and a result column reports the kind its declaration names.
namespace ColumnKinds {

// The kind a declared type names; nullopt for an empty declaration (an expression column).
std::optional<FieldType> fromDeclaration(const QString& declaredType);

// The server's name of a kind, as its conversion errors spell it ("int", "nvarchar").
QString serverTypeName(FieldType type);

bool isInteger(FieldType type);
bool isFloating(FieldType type);

}
