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

// A column's defined length in bytes, as the server's COL_LENGTH gives it: two a character for
// NVARCHAR(n) and NCHAR(n), n for the other texts and binaries, -1 for (MAX), the storage size of
// the fixed-size types; nullopt for a declaration the server would not know.
std::optional<int> definedLength(const QString& declaredType);

// A column's length in characters, as the server's INFORMATION_SCHEMA.COLUMNS gives it
// (CHARACTER_MAXIMUM_LENGTH): n for NVARCHAR(n), VARCHAR(n) and the other texts and binaries of a
// declared size, -1 for (MAX), the largest length for TEXT, NTEXT and IMAGE; nullopt (NULL) for
// every other type.
std::optional<int> characterLength(const QString& declaredType);

// The server's name of a kind, as its conversion errors spell it ("int", "nvarchar").
QString serverTypeName(FieldType type);

bool isInteger(FieldType type);
bool isFloating(FieldType type);

}
