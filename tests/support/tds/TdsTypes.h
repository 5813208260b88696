#pragma once

#include "data/FieldType.h"

#include <QByteArray>

namespace Tds {

class Reader;
class Writer;

// The data types of the token stream and of RPC parameters (TYPE_INFO), by their codes.
namespace Type {
constexpr quint8 Null = 0x1F;
constexpr quint8 Int1 = 0x30;
constexpr quint8 Bit = 0x32;
constexpr quint8 Int2 = 0x34;
constexpr quint8 Int4 = 0x38;
constexpr quint8 DateTime4 = 0x3A;
constexpr quint8 Float4 = 0x3B;
constexpr quint8 Money = 0x3C;
constexpr quint8 DateTime = 0x3D;
constexpr quint8 Float8 = 0x3E;
constexpr quint8 Money4 = 0x7A;
constexpr quint8 Int8 = 0x7F;
constexpr quint8 Guid = 0x24;
constexpr quint8 IntN = 0x26;
constexpr quint8 BitN = 0x68;
constexpr quint8 DecimalN = 0x6A;
constexpr quint8 NumericN = 0x6C;
constexpr quint8 FloatN = 0x6D;
constexpr quint8 MoneyN = 0x6E;
constexpr quint8 DateTimeN = 0x6F;
constexpr quint8 DateN = 0x28;
constexpr quint8 TimeN = 0x29;
constexpr quint8 DateTime2N = 0x2A;
constexpr quint8 DateTimeOffsetN = 0x2B;
constexpr quint8 BigVarBinary = 0xA5;
constexpr quint8 BigVarChar = 0xA7;
constexpr quint8 BigBinary = 0xAD;
constexpr quint8 BigChar = 0xAF;
constexpr quint8 NVarChar = 0xE7;
constexpr quint8 NChar = 0xEF;
constexpr quint8 Text = 0x23;
constexpr quint8 Image = 0x22;
constexpr quint8 NText = 0x63;
}

// The length of a variable type that is sent in chunks (nvarchar(max) and its kin).
constexpr quint32 MaxLength = 0xFFFF;

// The server's collation: Polish_CI_AS (LCID 0x415, case, kana and width ignored).
QByteArray serverCollation();

// One TYPE_INFO: the type code and what follows it for that type.
struct TypeInfo {
    quint8 type = Type::NVarChar;
    quint32 length = 0;     // declared length in bytes; MaxLength for a chunked type
    quint8 precision = 0;   // numeric
    quint8 scale = 0;       // numeric, time, datetime2
    QByteArray collation;   // five bytes, character types

    bool isCharacter() const;
    bool isUnicode() const;
    bool isChunked() const;  // PLP: nvarchar(max), varchar(max), varbinary(max)
    bool isLegacyLong() const;  // text, ntext, image

    static TypeInfo nvarchar(quint32 characters);  // MaxLength for nvarchar(max)
    static TypeInfo varchar(quint32 characters);
    static TypeInfo intN(quint8 bytes);
    static TypeInfo bitN();
    static TypeInfo floatN(quint8 bytes);
    static TypeInfo numericN(quint8 precision, quint8 scale);
    static TypeInfo dateTimeN();
    // The type a result column of this kind travels as; long is true when a text of the column
    // is longer than the short form holds.
    static TypeInfo forKind(FieldType kind, bool longText, quint8 numericScale);
    // The nullable type a parameter declared by the client comes back as (RETURNVALUE).
    TypeInfo nullable() const;
};

// Reads a TYPE_INFO as RPC parameters carry it; throws ProtocolError for a type this endpoint
// does not read (xml, user types, sql_variant, the TDS 4.2 short types).
TypeInfo readTypeInfo(Reader& in);
void writeTypeInfo(Writer& out, const TypeInfo& type);

}
