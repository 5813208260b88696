/*
 * Builds the server's reply tokens into a Writer: login acknowledgement, environment changes,
 * error and info messages, DONE tokens, return status and values, and result sets. Each
 * length-prefixed token reserves a 16-bit length slot first and fills it once its body is written.
 * Result sets and return values are built in a local Writer and appended to the output only after
 * every value has been converted and written, so a ServerError from writeValue leaves the caller's
 * output unchanged. Column types come from the rows themselves: text length picks the short or max
 * form, and the decimals found pick a numeric scale.
 */
#include "tds/TdsTokens.h"

#include "tds/TdsBytes.h"
#include "tds/TdsValues.h"

#include <QSysInfo>
#include <cmath>

namespace Tds {

namespace {

constexpr quint8 LoginAckToken = 0xAD;
constexpr quint8 EnvChangeToken = 0xE3;
constexpr quint8 ErrorToken = 0xAA;
constexpr quint8 InfoToken = 0xAB;
constexpr quint8 ReturnStatusToken = 0x79;
constexpr quint8 ReturnValueToken = 0xAC;
constexpr quint8 ColumnMetadataToken = 0x81;
constexpr quint8 RowToken = 0xD1;
constexpr quint16 Nullable = 0x0001;
constexpr quint8 OutputParameter = 0x01;
constexpr int LargestScale = 10;

const QString& serverName()
{
    // The host name is looked up once, on first use, and reused for every message after that.
    static const QString name = QSysInfo::machineHostName();
    return name;
}

// The fewest decimals that write the number exactly, at most LargestScale.
int decimalsOf(double number)
{
    // Tries scales 0 to 9 and returns the first at which the scaled number is whole within a
    // relative tolerance of 1e-9; for 1.25, 12.5 is not whole at scale 1 but 125 is at scale 2, so
    // the result is 2.
    for (int scale = 0; scale < LargestScale; ++scale) {
        const double scaled = number * std::pow(10.0, scale);
        if (std::abs(scaled - std::round(scaled)) <= 1e-9 * qMax(1.0, std::abs(scaled))) return scale;
    }
    return LargestScale;
}

TypeInfo columnType(const RecordSet& rows, int column)
{
    const FieldType kind = rows.columns().at(column).type;
    // Only the three single-byte kinds are non-Unicode; every other kind travels as nvarchar,
    // whose short form holds 4000 characters against varchar's 8000.
    const bool unicode = !(kind == FieldType::Char || kind == FieldType::VarChar || kind == FieldType::LongVarChar);
    const qsizetype shortLimit = unicode ? 4000 : 8000;
    bool longText = false;
    int scale = 0;
    // One pass over all rows: any text longer than the short limit switches the column to the max
    // form, and the largest decimal count of any double, or of any parsable numeric or currency
    // text, becomes the scale.
    for (const auto& row : rows.rows()) {
        const Value& value = row[column];
        if (value.isText() && value.text().size() > shortLimit) longText = true;
        if (value.isDouble()) scale = qMax(scale, decimalsOf(value.floating()));
        else if (value.isText() && (kind == FieldType::Numeric || kind == FieldType::Currency)) {
            bool ok = false;
            const double number = value.text().trimmed().toDouble(&ok);
            if (ok) scale = qMax(scale, decimalsOf(number));
        }
    }
    return TypeInfo::forKind(kind, longText, quint8(scale));
}

}

void writeLoginAck(Writer& out, quint32 tdsVersion)
{
    out.u8(LoginAckToken);
    const qsizetype length = out.reserve16();
    out.u8(1);  // T-SQL
    // The version goes out most significant byte first.
    out.u8(quint8(tdsVersion >> 24));
    out.u8(quint8(tdsVersion >> 16));
    out.u8(quint8(tdsVersion >> 8));
    out.u8(quint8(tdsVersion));
    out.bVarchar(QStringLiteral("Microsoft SQL Server"));
    out.u8(16);  // 16.0.1000
    out.u8(0);
    out.u8(0x03);
    out.u8(0xE8);
    out.fill16(length);
}

void writeEnvChange(Writer& out, quint8 type, const QString& newValue, const QString& oldValue)
{
    out.u8(EnvChangeToken);
    const qsizetype length = out.reserve16();
    out.u8(type);
    out.bVarchar(newValue);
    out.bVarchar(oldValue);
    out.fill16(length);
}

void writeCollationChange(Writer& out)
{
    out.u8(EnvChangeToken);
    const qsizetype length = out.reserve16();
    out.u8(EnvChange::Collation);
    // The new value is the collation, prefixed by its byte count; the trailing zero byte is an
    // empty old value.
    const QByteArray collation = serverCollation();
    out.u8(quint8(collation.size()));
    out.bytes(collation);
    out.u8(0);
    out.fill16(length);
}

void writeMessage(Writer& out, const ServerMessage& message)
{
    // Severity 11 and above goes out as an ERROR token; severity 10, for example, gives an INFO
    // token.
    out.u8(message.severity > 10 ? ErrorToken : InfoToken);
    const qsizetype length = out.reserve16();
    out.u32(quint32(message.number));
    out.u8(message.state);
    out.u8(message.severity);
    out.usVarchar(message.text);
    out.bVarchar(serverName());
    out.bVarchar(message.procedure);
    out.u32(quint32(message.line));
    out.fill16(length);
}

void writeDone(Writer& out, quint8 token, quint16 status, quint16 command, quint64 rows)
{
    // DONE has no length prefix: status, command and a 64-bit row count at fixed sizes.
    out.u8(token);
    out.u16(status);
    out.u16(command);
    out.u64(rows);
}

void writeReturnStatus(Writer& out, qint32 value)
{
    out.u8(ReturnStatusToken);
    out.u32(quint32(value));
}

void writeReturnValue(Writer& out, quint16 ordinal, const QString& name, const TypeInfo& type, const Value& value)
{
    // Built in its own Writer so a conversion failure in writeValue leaves nothing of the token in
    // out.
    Writer token;
    token.u8(ReturnValueToken);
    token.u16(ordinal);
    token.bVarchar(name);
    token.u8(OutputParameter);
    token.u32(0);  // user type
    token.u16(Nullable);
    writeTypeInfo(token, type);
    writeValue(token, type, value);
    out.bytes(token.buffer());
}

void writeResultSet(Writer& out, const RecordSet& rows)
{
    Writer set;
    set.u8(ColumnMetadataToken);
    set.u16(quint16(rows.columnCount()));
    // Keeps each column's chosen type so every row's values are written with the type the metadata
    // announced.
    QList<TypeInfo> types;
    for (int c = 0; c < rows.columnCount(); ++c) {
        const TypeInfo type = columnType(rows, c);
        types.append(type);
        set.u32(0);  // user type
        set.u16(Nullable);
        writeTypeInfo(set, type);
        set.bVarchar(rows.columns().at(c).name);
    }
    for (const auto& row : rows.rows()) {
        set.u8(RowToken);
        for (int c = 0; c < rows.columnCount(); ++c) writeValue(set, types[c], row[c]);
    }
    out.bytes(set.buffer());
}

}
