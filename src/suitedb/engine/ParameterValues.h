#pragma once

#include "data/FieldType.h"
#include "suitedb/engine/SuiteCatalog.h"
#include "platform/Value.h"

#include <QString>

// How the server turns a value handed to a procedure into its parameter's declared type.
namespace ParameterValues {

// The server's name of a client value's type ("nvarchar" for text, "int", "float", ...).
QString sourceTypeOf(const Value& value);

// The value in the parameter's type; Null and Empty give Null. A value the type cannot
// take fails as the server does ("Error converting data type nvarchar to int.").
Value convert(const Value& value, const QString& sourceType, FieldType target);
// The value as the parameter holds it: converted, and a text longer than the parameter's
// declared length cut to it without a word, as the server cuts a procedure's arguments.
Value convert(const Value& value, const QString& sourceType, const SuiteProcedureParam& parameter);

}
