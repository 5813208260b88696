/*
 * Maps ODBC SQL type codes, including SQL Server's own codes, to the program's field kinds,
 * parameter directions and ways of reading values, and turns values as the driver delivers them
 * into Values. Each mapping is a plain switch with a fallback: an unknown type code becomes a
 * single-byte varying text read as text, and an unknown column type becomes an input.
 */
#include "data/odbc/OdbcTypes.h"

#include "platform/Conversions.h"

#include <sqlext.h>
#include <sqlucode.h>

namespace OdbcTypes {

FieldType fieldType(SQLSMALLINT sqlType)
{
    // SsVariant has no case here, so it falls to the default and is treated as a single-byte
    // varying text.
    switch (sqlType) {
    case SQL_WVARCHAR: return FieldType::VarWChar;
    case SQL_WCHAR: return FieldType::WChar;
    case SQL_WLONGVARCHAR: return FieldType::LongVarWChar;
    case SQL_VARCHAR: return FieldType::VarChar;
    case SQL_CHAR: return FieldType::Char;
    case SQL_LONGVARCHAR: return FieldType::LongVarChar;
    case SsXml: return FieldType::LongVarWChar;
    case SQL_TINYINT: return FieldType::TinyInt;
    case SQL_SMALLINT: return FieldType::SmallInt;
    case SQL_INTEGER: return FieldType::Integer;
    case SQL_BIGINT: return FieldType::BigInt;
    case SQL_REAL: return FieldType::Single;
    case SQL_FLOAT: case SQL_DOUBLE: return FieldType::Double;
    case SQL_NUMERIC: case SQL_DECIMAL: return FieldType::Numeric;
    case SQL_BIT: return FieldType::Boolean;
    // Both the ODBC 2 and ODBC 3 codes for dates, times and timestamps share one field kind with
    // SsTime2 and SsTimestampOffset.
    case SQL_TYPE_DATE: case SQL_TYPE_TIME: case SQL_TYPE_TIMESTAMP:
    case SQL_DATE: case SQL_TIME: case SQL_TIMESTAMP:
    case SsTime2: case SsTimestampOffset:
        return FieldType::DBTimeStamp;
    case SQL_GUID: return FieldType::Guid;
    case SQL_BINARY: return FieldType::Binary;
    case SQL_VARBINARY: return FieldType::VarBinary;
    case SQL_LONGVARBINARY: return FieldType::LongVarBinary;
    default: return FieldType::VarChar;
    }
}

ParameterDirection direction(SQLSMALLINT columnType)
{
    switch (columnType) {
    case SQL_PARAM_INPUT_OUTPUT: return ParameterDirection::InputOutput;
    case SQL_PARAM_OUTPUT: return ParameterDirection::Output;
    case SQL_RETURN_VALUE: return ParameterDirection::ReturnValue;
    default: return ParameterDirection::Input;
    }
}

bool hasLength(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_CHAR: case SQL_VARCHAR: case SQL_LONGVARCHAR:
    case SQL_WCHAR: case SQL_WVARCHAR: case SQL_WLONGVARCHAR:
    case SQL_BINARY: case SQL_VARBINARY: case SQL_LONGVARBINARY:
        return true;
    default:
        return false;
    }
}

ReadAs readAs(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    // All four integer widths up to BIGINT share one integer read.
    case SQL_TINYINT: case SQL_SMALLINT: case SQL_INTEGER: case SQL_BIGINT:
        return ReadAs::Integer;
    case SQL_BIT: return ReadAs::Boolean;
    case SQL_FLOAT: case SQL_DOUBLE: return ReadAs::Double;
    case SQL_REAL: return ReadAs::Real;
    case SQL_NUMERIC: case SQL_DECIMAL: return ReadAs::Decimal;
    // Only dates and timestamps are read into the timestamp struct; SQL_TYPE_TIME and SQL_TIME
    // fall to Text, although fieldType gives them DBTimeStamp.
    case SQL_TYPE_DATE: case SQL_TYPE_TIMESTAMP: case SQL_DATE: case SQL_TIMESTAMP:
        return ReadAs::Timestamp;
    default:
        // Character kinds, and everything without a Value of its own (times, offsets,
        // identifiers, binary), as the driver writes it.
        return ReadAs::Text;
    }
}

Value timestampValue(const SQL_TIMESTAMP_STRUCT& t)
{
    // The struct's fraction counts nanoseconds, so dividing by 1,000,000 keeps whole milliseconds:
    // 123456789 becomes 123 ms, and the rest is dropped.
    return Value(QDateTime(QDate(t.year, t.month, t.day),
                           QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000))));
}

Value realValue(float number)
{
    // Printing seven significant digits and reading them back as a double drops the float's binary
    // tail: 0.1f widens to 0.100000001490116…, prints as "0.1" and reads back as 0.1.
    return Value(QString::number(double(number), 'g', 7).toDouble());
}

Value decimalValue(const QString& text)
{
    // A text that readNumber cannot read is kept as the value, so no decimal is lost to a failed
    // parse.
    const auto number = Conversions::readNumber(text);
    return number ? Value(*number) : Value(text);
}

}
