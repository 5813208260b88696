#pragma once

#include "data/Connection.h"
#include "data/FieldType.h"
#include "platform/Value.h"

#include <sql.h>

namespace OdbcTypes {

// SQL Server's own kinds that ODBC headers do not name.
constexpr SQLSMALLINT SsVariant = -150;
constexpr SQLSMALLINT SsXml = -152;
constexpr SQLSMALLINT SsTime2 = -154;
constexpr SQLSMALLINT SsTimestampOffset = -155;

// A column's or parameter's kind from its ODBC SQL type; nvarchar stays apart from the
// single-byte character kinds because the list filling treats it differently.
FieldType fieldType(SQLSMALLINT sqlType);

// A procedure column's direction from SQLProcedureColumns' COLUMN_TYPE.
ParameterDirection direction(SQLSMALLINT columnType);

// Whether a kind's size is a length: the character and binary kinds.
bool hasLength(SQLSMALLINT sqlType);
// Whether such a length means no limit: 0 (the driver's "unlimited"), or beyond the 8000 bytes
// the limited kinds hold at most.
inline bool isUnlimited(SQLULEN length) { return length == 0 || length > 8000; }

// How a value of an SQL type is read back.
enum class ReadAs { Integer, Boolean, Double, Real, Decimal, Timestamp, Text };
ReadAs readAs(SQLSMALLINT sqlType);

// Room for a decimal read as text: 38 digits, sign and point with plenty to spare.
constexpr qsizetype DecimalChars = 64;

// Values as the driver hands them over.
Value timestampValue(const SQL_TIMESTAMP_STRUCT& moment);
// A single-precision number as its seven significant digits, not its binary expansion.
Value realValue(float number);
// A decimal's text as a number, or as the text when it does not read as one.
Value decimalValue(const QString& text);

}
