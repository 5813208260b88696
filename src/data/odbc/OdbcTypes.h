#pragma once

#include "data/Connection.h"
#include "data/FieldType.h"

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

// How a value of an SQL type is read back.
enum class ReadAs { Integer, Boolean, Double, Real, Decimal, Timestamp, Text };
ReadAs readAs(SQLSMALLINT sqlType);

}
