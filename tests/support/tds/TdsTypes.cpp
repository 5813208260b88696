/*
 * Describes TDS data types as TypeInfo: reading and writing the TYPE_INFO that follows a type
 * code, building the types announced for result columns and returned parameters, and classifying
 * types for the value code. Fixed-length types carry nothing after their code; the others carry a
 * length, a length with precision and scale, a scale alone, or a length with a collation, and
 * readTypeInfo and writeTypeInfo handle these groups in the same layout. forKind maps the embedded
 * database's field kinds onto the nullable N types, and nullable maps a client-declared fixed type
 * onto its nullable counterpart.
 */
#include "tds/TdsTypes.h"

#include "tds/TdsBytes.h"

namespace Tds {

namespace {

constexpr int CollationSize = 5;

// Fixed types are written as the code alone; their size comes from fixedLength, not from the
// stream.
bool isFixed(quint8 type)
{
    switch (type) {
    case Type::Null: case Type::Int1: case Type::Bit: case Type::Int2: case Type::Int4: case Type::DateTime4:
    case Type::Float4: case Type::Money: case Type::DateTime: case Type::Float8: case Type::Money4: case Type::Int8:
        return true;
    default:
        return false;
    }
}

quint32 fixedLength(quint8 type)
{
    switch (type) {
    case Type::Null: return 0;
    case Type::Int1: case Type::Bit: return 1;
    case Type::Int2: return 2;
    case Type::Int4: case Type::DateTime4: case Type::Float4: case Type::Money4: return 4;
    // The remaining fixed types, Money, DateTime, Float8 and Int8, are eight bytes wide.
    default: return 8;
    }
}

}

QByteArray serverCollation()
{
    return QByteArray("\x15\x04\xD0\x00\x00", CollationSize);
}

bool TypeInfo::isCharacter() const
{
    switch (type) {
    case Type::BigVarChar: case Type::BigChar: case Type::NVarChar: case Type::NChar: case Type::Text: case Type::NText:
        return true;
    default:
        return false;
    }
}

bool TypeInfo::isUnicode() const
{
    return type == Type::NVarChar || type == Type::NChar || type == Type::NText;
}

bool TypeInfo::isChunked() const
{
    switch (type) {
    case Type::BigVarChar: case Type::NVarChar: case Type::BigVarBinary:
        // Only the MaxLength form is chunked; nvarchar(4000) or varchar(8000) keep a 16-bit
        // length.
        return length == MaxLength;
    default:
        return false;
    }
}

bool TypeInfo::isLegacyLong() const
{
    return type == Type::Text || type == Type::NText || type == Type::Image;
}

TypeInfo TypeInfo::nvarchar(quint32 characters)
{
    // The length is in bytes, two per UCS-2 character, so nvarchar(4000) declares 8000 and
    // nvarchar(36) declares 72; MaxLength is kept as it is rather than doubled.
    return {Type::NVarChar, characters == MaxLength ? MaxLength : characters * 2, 0, 0, serverCollation()};
}

TypeInfo TypeInfo::varchar(quint32 characters)
{
    return {Type::BigVarChar, characters, 0, 0, serverCollation()};
}

TypeInfo TypeInfo::intN(quint8 bytes)
{
    return {Type::IntN, bytes, 0, 0, {}};
}

TypeInfo TypeInfo::bitN()
{
    return {Type::BitN, 1, 0, 0, {}};
}

TypeInfo TypeInfo::floatN(quint8 bytes)
{
    return {Type::FloatN, bytes, 0, 0, {}};
}

TypeInfo TypeInfo::numericN(quint8 precision, quint8 scale)
{
    // 17 bytes is one sign byte plus 16 magnitude bytes, the widest form writeNumeric and
    // numericOf accept.
    return {Type::NumericN, 17, precision, scale, {}};
}

TypeInfo TypeInfo::dateTimeN()
{
    return {Type::DateTimeN, 8, 0, 0, {}};
}

TypeInfo TypeInfo::forKind(FieldType kind, bool longText, quint8 numericScale)
{
    switch (kind) {
    case FieldType::TinyInt: return intN(1);
    case FieldType::SmallInt: return intN(2);
    case FieldType::Integer: return intN(4);
    case FieldType::BigInt: return intN(8);
    case FieldType::Boolean: return bitN();
    case FieldType::Single: return floatN(4);
    case FieldType::Double: return floatN(8);
    // Precision is fixed at 38; only the scale varies, taken from the column's data by the caller.
    case FieldType::Numeric: case FieldType::Currency: return numericN(38, numericScale);
    case FieldType::DBTimeStamp: return dateTimeN();
    case FieldType::Char: case FieldType::VarChar: case FieldType::LongVarChar:
        return varchar(longText ? MaxLength : 8000);
    default:
        // Unicode text, and the kinds the embedded database keeps as text (identifiers,
        // binary columns).
        return nvarchar(longText ? MaxLength : 4000);
    }
}

TypeInfo TypeInfo::nullable() const
{
    switch (type) {
    case Type::Int1: return intN(1);
    case Type::Int2: return intN(2);
    case Type::Int4: return intN(4);
    case Type::Int8: return intN(8);
    case Type::Bit: return bitN();
    case Type::Float4: return floatN(4);
    case Type::Float8: return floatN(8);
    case Type::Money: case Type::Money4: return {Type::MoneyN, fixedLength(type), 0, 0, {}};
    case Type::DateTime: case Type::DateTime4: return {Type::DateTimeN, fixedLength(type), 0, 0, {}};
    // NChar's length is in bytes, so it is halved back to characters before nvarchar doubles it
    // again: nchar(10) with length 20 becomes nvarchar(10) with length 20.
    case Type::NChar: case Type::NText: return nvarchar(type == Type::NText ? MaxLength : length / 2);
    case Type::BigChar: case Type::Text: return varchar(type == Type::Text ? MaxLength : length);
    // A uniqueidentifier parameter comes back as text, matching readValue, which turns its 16
    // bytes into a hex string.
    case Type::Guid: return nvarchar(36);
    default: return *this;
    }
}

TypeInfo readTypeInfo(Reader& in)
{
    TypeInfo info;
    info.type = in.u8();
    // Fixed types carry no further bytes, so the length is set from the code.
    if (isFixed(info.type)) {
        info.length = fixedLength(info.type);
        return info;
    }
    switch (info.type) {
    case Type::Guid: case Type::IntN: case Type::BitN: case Type::FloatN: case Type::MoneyN: case Type::DateTimeN:
        info.length = in.u8();
        return info;
    case Type::DecimalN: case Type::NumericN:
        info.length = in.u8();
        info.precision = in.u8();
        info.scale = in.u8();
        // Checked before any value is read with this type: length 1 to 17, precision 1 to 38, and
        // scale no larger than precision.
        if (info.length < 1 || info.length > 17 || info.precision < 1 || info.precision > 38 || info.scale > info.precision)
            throw ProtocolError("numeric type out of range");
        return info;
    case Type::DateN:
        // date has no length byte in its TYPE_INFO; its values are three bytes.
        info.length = 3;
        return info;
    case Type::TimeN: case Type::DateTime2N: case Type::DateTimeOffsetN:
        // These carry only a scale; the byte count of their values follows from it through
        // timeBytes.
        info.scale = in.u8();
        if (info.scale > 7) throw ProtocolError("time scale above 7");
        return info;
    case Type::BigVarBinary: case Type::BigBinary:
        info.length = in.u16();
        return info;
    case Type::BigVarChar: case Type::BigChar: case Type::NVarChar: case Type::NChar:
        info.length = in.u16();
        // The collation bytes are kept so single-byte values can later be decoded with the
        // matching code page.
        info.collation = in.take(CollationSize).toByteArray();
        return info;
    case Type::Text: case Type::NText:
        info.length = in.u32();
        info.collation = in.take(CollationSize).toByteArray();
        return info;
    case Type::Image:
        info.length = in.u32();
        return info;
    default:
        throw ProtocolError("data type not read by this endpoint");
    }
}

void writeTypeInfo(Writer& out, const TypeInfo& type)
{
    out.u8(type.type);
    if (isFixed(type.type)) return;
    switch (type.type) {
    case Type::DecimalN: case Type::NumericN:
        out.u8(quint8(type.length));
        out.u8(type.precision);
        out.u8(type.scale);
        return;
    case Type::DateN:
        return;
    case Type::TimeN: case Type::DateTime2N: case Type::DateTimeOffsetN:
        out.u8(type.scale);
        return;
    case Type::BigVarBinary: case Type::BigBinary:
        out.u16(quint16(type.length));
        return;
    case Type::BigVarChar: case Type::BigChar: case Type::NVarChar: case Type::NChar:
        out.u16(quint16(type.length));
        // A TypeInfo without a five-byte collation, such as a default-constructed one, gets the
        // server's collation so the type still goes out complete.
        out.bytes(type.collation.size() == CollationSize ? type.collation : serverCollation());
        return;
    case Type::Text: case Type::NText:
        out.u32(type.length);
        out.bytes(type.collation.size() == CollationSize ? type.collation : serverCollation());
        return;
    case Type::Image:
        out.u32(type.length);
        return;
    default:
        // The remaining N types, IntN, BitN, FloatN, MoneyN, DateTimeN and Guid, carry a single
        // length byte.
        out.u8(quint8(type.length));
        return;
    }
}

}
