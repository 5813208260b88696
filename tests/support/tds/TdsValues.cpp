/*
 * Moves values between the embedded database's Value and the TDS wire form. readValue decodes one
 * RPC parameter value by its TypeInfo: fixed-size types first, then chunked values, then values
 * with a 16- or 32-bit length, then the nullable types with a one-byte length. writeValue first
 * runs the value through convert, which coerces it to the target type and throws ServerError with
 * the server's error numbers on a failed conversion or overflow, and only then writes bytes, so a
 * failing value writes nothing. Malformed input on the read side throws ProtocolError instead.
 * Single-byte text uses the code page chosen from the type's collation.
 */
#include "tds/TdsValues.h"

#include "platform/Conversions.h"
#include "platform/Cp1250.h"
#include "tds/TdsBytes.h"

#include <QDateTime>
#include <cmath>
#include <cstring>
#include <limits>

namespace Tds {

namespace {

// A total of all ones marks a NULL chunked value; one less marks a value whose total length the
// sender does not announce.
constexpr quint64 NullChunked = ~quint64(0);
constexpr quint64 UnknownChunkedLength = ~quint64(0) - 1;
// datetime counts time in ticks of 1/300 second, 300 per second over 86400 seconds.
constexpr quint32 TicksPerDay = 300u * 86400u;
// Day zero for datetime and smalldatetime; Base0001 is day zero for date, datetime2 and
// datetimeoffset.
const QDate Base1900(1900, 1, 1);
const QDate Base0001(1, 1, 1);

// Single-byte text: the collation's code page (cp1250 for the Central European languages,
// UTF-8 when the collation says so, Latin-1 otherwise).
enum class CodePage { Latin1, Cp1250, Utf8 };

CodePage codePageOf(const QByteArray& collation)
{
    // A collation shorter than five bytes, such as the empty one of a type built without it, is
    // treated as cp1250.
    if (collation.size() < 5) return CodePage::Cp1250;
    // A set 0x04 bit in the fourth byte selects UTF-8 ahead of any language.
    if (quint8(collation[3]) & 0x04) return CodePage::Utf8;
    // The language is the low ten bits of the first two bytes read little-endian.
    const int language = (quint8(collation[0]) | quint8(collation[1]) << 8) & 0x3FF;
    switch (language) {
    case 0x05: case 0x0E: case 0x15: case 0x18: case 0x1A: case 0x1B: case 0x1C: case 0x24:
        return CodePage::Cp1250;
    default:
        return CodePage::Latin1;
    }
}

QString decodeSingleByte(QByteArrayView bytes, const QByteArray& collation)
{
    switch (codePageOf(collation)) {
    case CodePage::Utf8: return QString::fromUtf8(bytes);
    case CodePage::Cp1250: return Cp1250::decode(bytes.toByteArray());
    case CodePage::Latin1: break;
    }
    return QString::fromLatin1(bytes);
}

QByteArray encodeSingleByte(const QString& text, const QByteArray& collation)
{
    switch (codePageOf(collation)) {
    case CodePage::Utf8: return text.toUtf8();
    case CodePage::Cp1250: return Cp1250::encode(text);
    case CodePage::Latin1: break;
    }
    return text.toLatin1();
}

QString ucs2Text(QByteArrayView bytes)
{
    // UCS-2 takes two bytes per code unit, so an odd count cannot be decoded.
    if (bytes.size() % 2) throw ProtocolError("Unicode text of an odd number of bytes");
    Reader in(bytes);
    return in.ucs2(bytes.size() / 2);
}

QByteArray ucs2Bytes(const QString& text)
{
    Writer out;
    out.ucs2(text);
    return out.take();
}

QString hexText(QByteArrayView bytes)
{
    // Binary and identifier values become text: bytes 0A FF give "0x0AFF".
    return QStringLiteral("0x") + QString::fromLatin1(bytes.toByteArray().toHex().toUpper());
}

// The bytes of a value sent in chunks; nothing for NULL.
std::optional<QByteArray> readChunks(Reader& in)
{
    // Layout: a 64-bit total, then chunks each prefixed by a 32-bit length, ending with a
    // zero-length chunk; "abc" sent as one chunk is total 3, chunk length 3, the bytes, then 0.
    const quint64 total = in.u64();
    if (total == NullChunked) return std::nullopt;
    QByteArray bytes;
    for (;;) {
        const quint32 chunk = in.u32();
        if (chunk == 0) break;
        bytes.append(in.take(qsizetype(chunk)));
    }
    // The assembled size must match the announced total unless the sender declared it unknown.
    if (total != UnknownChunkedLength && quint64(bytes.size()) != total)
        throw ProtocolError("chunked value of another length than announced");
    return bytes;
}

Value bytesValue(QByteArrayView bytes, const TypeInfo& type)
{
    // Unicode types decode as UCS-2, other character types through the collation's code page, and
    // anything else becomes hex text.
    if (type.isUnicode()) return Value(ucs2Text(bytes));
    if (type.isCharacter()) return Value(decodeSingleByte(bytes, type.collation));
    return Value(hexText(bytes));
}

qint64 signedOf(Reader& in, qsizetype bytes)
{
    switch (bytes) {
    // One byte is read unsigned, matching tinyint's 0 to 255; wider sizes are sign-extended by the
    // casts.
    case 1: return in.u8();
    case 2: return qint16(in.u16());
    case 4: return qint32(in.u32());
    case 8: return qint64(in.u64());
    default: throw ProtocolError("integer of an odd length");
    }
}

double floatOf(Reader& in, qsizetype bytes)
{
    if (bytes == 4) {
        const quint32 bits = in.u32();
        float f;
        // The bits are copied rather than converted so the IEEE value is taken as it was sent.
        std::memcpy(&f, &bits, sizeof f);
        return double(f);
    }
    if (bytes != 8) throw ProtocolError("float of an odd length");
    const quint64 bits = in.u64();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

double moneyOf(Reader& in, qsizetype bytes)
{
    // Money is an integer count of ten-thousandths: 12345 reads as 1.2345.
    if (bytes == 4) return double(qint32(in.u32())) / 10000.0;
    if (bytes != 8) throw ProtocolError("money of an odd length");
    // The eight-byte form sends the high 32 bits first, then the low 32 bits.
    const quint64 high = in.u32();
    const quint64 low = in.u32();
    return double(qint64(high << 32 | low)) / 10000.0;
}

Value moment(const QDate& date, qint64 msecs)
{
    // Rejects dates QDate cannot represent and times outside one day before building the
    // QDateTime.
    if (!date.isValid() || msecs < 0 || msecs >= 86400000) throw ProtocolError("date out of range");
    return Value(QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs))));
}

Value dateTimeOf(Reader& in, qsizetype bytes)
{
    if (bytes == 4) {
        // smalldatetime is unsigned days since 1900-01-01 and minutes since midnight.
        const quint16 days = in.u16();
        const quint16 minutes = in.u16();
        return moment(Base1900.addDays(days), qint64(minutes) * 60000);
    }
    if (bytes != 8) throw ProtocolError("datetime of an odd length");
    const qint32 days = qint32(in.u32());
    const quint32 ticks = in.u32();
    if (ticks >= TicksPerDay) throw ProtocolError("datetime time out of range");
    // Ticks become milliseconds as (ticks * 10 + 1) / 3: 1 tick gives 3 ms and 300 ticks give 1000
    // ms.
    return moment(Base1900.addDays(days), (qint64(ticks) * 10 + 1) / 3);
}

int timeBytes(quint8 scale)
{
    // Scales 0 to 2 use three bytes, 3 and 4 use four, and 5 to 7 use five.
    return scale <= 2 ? 3 : scale <= 4 ? 4 : 5;
}

qint64 power10(int exponent)
{
    qint64 p = 1;
    while (exponent-- > 0) p *= 10;
    return p;
}

quint64 unsignedOf(Reader& in, int bytes)
{
    quint64 value = 0;
    for (int i = 0; i < bytes; ++i) value |= quint64(in.u8()) << (8 * i);
    return value;
}

qint64 timeMsecs(Reader& in, quint8 scale)
{
    // The value counts units of 10^-scale seconds; at scale 7, 10000000 units is 1000 ms. A whole
    // day or more is refused.
    const quint64 units = unsignedOf(in, timeBytes(scale));
    const quint64 perSecond = quint64(power10(scale));
    if (units >= 86400ull * perSecond) throw ProtocolError("time out of range");
    return qint64(units * 1000 / perSecond);
}

QDate dateOf(Reader& in)
{
    // Three little-endian bytes of days since 0001-01-01.
    return Base0001.addDays(qint64(unsignedOf(in, 3)));
}

Value numericOf(Reader& in, qsizetype bytes, quint8 scale)
{
    if (bytes < 2 || bytes > 17) throw ProtocolError("numeric of an odd length");
    // The sign byte is 1 for positive; any other value reads as negative.
    const bool positive = in.u8() == 1;
    unsigned __int128 magnitude = 0;
    // The magnitude is little-endian and up to 16 bytes, so it is gathered in a 128-bit integer.
    for (qsizetype i = 0; i < bytes - 1; ++i) magnitude |= static_cast<unsigned __int128>(in.u8()) << (8 * i);
    // A whole number that fits qint64 stays an integer; otherwise it becomes a scaled-down double,
    // so magnitude 12345 at scale 2 gives 123.45.
    if (scale == 0 && magnitude <= static_cast<unsigned __int128>(std::numeric_limits<qint64>::max()))
        return Value(positive ? qint64(magnitude) : -qint64(magnitude));
    const double number = double(magnitude) / std::pow(10.0, scale);
    return Value(positive ? number : -number);
}

[[noreturn]] void conversionFailed(const Value& value, const QString& typeName)
{
    // Severity 16 puts both this error and the overflow error above the INFO threshold of 10.
    throw ServerError(245, 16, QStringLiteral("Conversion failed when converting the nvarchar value '%1' to data type %2.")
                                   .arg(value.toDisplayText(), typeName));
}

[[noreturn]] void overflow(const QString& typeName)
{
    throw ServerError(8115, 16, QStringLiteral("Arithmetic overflow error converting expression to data type %1.").arg(typeName));
}

QString integerName(quint32 bytes)
{
    switch (bytes) {
    case 1: return QStringLiteral("tinyint");
    case 2: return QStringLiteral("smallint");
    case 8: return QStringLiteral("bigint");
    default: return QStringLiteral("int");
    }
}

Value toInteger(const Value& value, quint32 bytes)
{
    // integerName falls back to int for any width other than 1, 2 or 8.
    const QString name = integerName(bytes);
    qint64 number = 0;
    if (value.isInteger()) number = value.integer();
    else if (value.isBool()) number = value.boolean() ? 1 : 0;
    else if (value.isDouble()) {
        // Doubles are truncated toward zero, and values outside the qint64 range overflow before
        // the cast.
        const double d = std::trunc(value.floating());
        if (!(d >= -9.2233720368547758e18 && d < 9.2233720368547758e18)) overflow(name);
        number = qint64(d);
    } else if (value.isText()) {
        bool ok = false;
        // Text must be a whole integer after trimming; "12.5" or "12abc" fail the conversion
        // rather than being rounded.
        number = value.text().trimmed().toLongLong(&ok);
        if (!ok) conversionFailed(value, name);
    } else conversionFailed(value, name);
    const qint64 low = bytes == 1 ? 0 : bytes == 2 ? -32768 : bytes == 4 ? qint64(std::numeric_limits<qint32>::min())
                                                                         : std::numeric_limits<qint64>::min();
    const qint64 high = bytes == 1 ? 255 : bytes == 2 ? 32767 : bytes == 4 ? qint64(std::numeric_limits<qint32>::max())
                                                                           : std::numeric_limits<qint64>::max();
    // The width's range applies last: 300 or -1 for tinyint (0 to 255) overflows.
    if (number < low || number > high) overflow(name);
    return Value(number);
}

Value toBit(const Value& value)
{
    if (value.isBool()) return value;
    // Any nonzero number is true.
    if (value.isNumber()) return Value(value.toDouble() != 0);
    if (value.isText()) {
        const QString t = value.text().trimmed();
        // The words true and false are accepted in any case, then any number text, nonzero meaning
        // true.
        if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return Value(true);
        if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return Value(false);
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok) return Value(d != 0);
    }
    conversionFailed(value, QStringLiteral("bit"));
}

Value toFloating(const Value& value, const QString& name)
{
    if (value.isNumber()) return Value(value.toDouble());
    if (value.isBool()) return Value(value.boolean() ? 1.0 : 0.0);
    if (value.isText()) {
        bool ok = false;
        const double d = value.text().trimmed().toDouble(&ok);
        // Text that parses to a non-finite number is refused as a failed conversion.
        if (ok && std::isfinite(d)) return Value(d);
    }
    conversionFailed(value, name);
}

Value toMoment(const Value& value)
{
    if (value.isDate()) return value;
    if (value.isText()) {
        const QString t = value.text().trimmed();
        // Formats are tried in order and the first that parses wins; text matching none throws
        // error 241.
        for (const char* format : {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                                   "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
            const QDateTime moment = QDateTime::fromString(t, QString::fromLatin1(format));
            if (moment.isValid()) return Value(moment);
        }
    }
    throw ServerError(241, 16, QStringLiteral("Conversion failed when converting date and/or time from character string."));
}

QString toText(const Value& value)
{
    // Booleans become 1 or 0 and dates keep millisecond precision, instead of Value's own text
    // forms.
    if (value.isBool()) return value.boolean() ? QStringLiteral("1") : QStringLiteral("0");
    if (value.isDouble()) return Conversions::formatNumber(value.floating());
    if (value.isDate()) return value.date().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return value.toText();
}

void writeInteger(Writer& out, qint64 number, quint32 bytes)
{
    // Little-endian, keeping only the low bytes: 258 in two bytes is written 02 01.
    for (quint32 i = 0; i < bytes; ++i) out.u8(quint8(quint64(number) >> (8 * i)));
}

void writeDateTime(Writer& out, const QDateTime& moment, quint32 bytes)
{
    const qint64 days = Base1900.daysTo(moment.date());
    const qint64 msecs = moment.time().msecsSinceStartOfDay();
    if (bytes == 4) {
        // smalldatetime's days must fit 16 bits counted from 1900-01-01; minutes round to the
        // nearest, so 90 seconds past midnight gives (90000 + 30000) / 60000 = 2.
        if (days < 0 || days > 0xFFFF) overflow(QStringLiteral("smalldatetime"));
        out.u16(quint16(days));
        out.u16(quint16((msecs + 30000) / 60000));
        return;
    }
    if (days < -53690 || days > 2958463) overflow(QStringLiteral("datetime"));
    // Milliseconds become ticks rounded to nearest: 1000 ms gives (3000 + 5) / 10 = 300 ticks; the
    // result is capped at the day's last tick.
    quint32 ticks = quint32((msecs * 3 + 5) / 10);
    if (ticks >= TicksPerDay) ticks = TicksPerDay - 1;
    out.u32(quint32(qint32(days)));
    out.u32(ticks);
}

void writeTime(Writer& out, const QTime& time, quint8 scale)
{
    // Milliseconds are scaled to units of 10^-scale seconds and written little-endian in as many
    // bytes as timeBytes gives.
    const quint64 units = quint64(time.msecsSinceStartOfDay()) * quint64(power10(scale)) / 1000;
    for (int i = 0; i < timeBytes(scale); ++i) out.u8(quint8(units >> (8 * i)));
}

void writeDate(Writer& out, const QDate& date)
{
    const qint64 days = Base0001.daysTo(date);
    for (int i = 0; i < 3; ++i) out.u8(quint8(quint64(days) >> (8 * i)));
}

void writeNumeric(Writer& out, double number, const TypeInfo& type)
{
    // The absolute value is scaled and rounded: 123.456 at scale 2 becomes 12346, and anything
    // reaching 10^precision overflows.
    const double scaled = std::round(std::abs(number) * std::pow(10.0, type.scale));
    if (!(scaled < std::pow(10.0, type.precision))) overflow(QStringLiteral("numeric"));
    unsigned __int128 magnitude = static_cast<unsigned __int128>(scaled);
    // The length counts the sign byte, so a 17-byte type writes 16 magnitude bytes.
    const int bytes = int(type.length) - 1;
    if (bytes < 4) throw ProtocolError("numeric too short");
    out.u8(quint8(type.length));
    // Sign byte 0 for negative and 1 otherwise, matching what numericOf reads.
    out.u8(number < 0 ? 0 : 1);
    for (int i = 0; i < bytes; ++i) out.u8(quint8(magnitude >> (8 * i)));
}

void writeBytes(Writer& out, const TypeInfo& type, const QByteArray& bytes)
{
    if (type.isChunked()) {
        // A chunked value goes out as its total, one chunk holding all the bytes, then the zero
        // terminator; an empty value is total 0 and the terminator alone.
        out.u64(quint64(bytes.size()));
        if (!bytes.isEmpty()) {
            out.u32(quint32(bytes.size()));
            out.bytes(bytes);
        }
        out.u32(0);
        return;
    }
    // 0xFFFF as a 16-bit length marks NULL, so a value that long cannot use the short form.
    if (bytes.size() >= 0xFFFF) throw ProtocolError("value too long for a short type");
    out.u16(quint16(bytes.size()));
    out.bytes(bytes);
}

}

Value readValue(Reader& in, const TypeInfo& type)
{
    // Fixed-size types have no length or NULL marker; the bytes are the value.
    switch (type.type) {
    case Type::Null: return Value::null();
    case Type::Int1: case Type::Int2: case Type::Int4: case Type::Int8: return Value(signedOf(in, type.length));
    case Type::Bit: return Value(in.u8() != 0);
    case Type::Float4: case Type::Float8: return Value(floatOf(in, type.length));
    case Type::Money: case Type::Money4: return Value(moneyOf(in, type.length));
    case Type::DateTime: case Type::DateTime4: return dateTimeOf(in, type.length);
    default: break;
    }

    // Checked before the 16-bit group, since the max forms share their type codes with the short
    // forms.
    if (type.isChunked()) {
        const std::optional<QByteArray> bytes = readChunks(in);
        return bytes ? bytesValue(*bytes, type) : Value::null();
    }
    switch (type.type) {
    case Type::BigVarBinary: case Type::BigBinary: case Type::BigVarChar: case Type::BigChar: case Type::NVarChar:
    case Type::NChar: {
        const quint16 length = in.u16();
        // A length of 0xFFFF here, or 0xFFFFFFFF for the legacy long types below, is NULL.
        if (length == 0xFFFF) return Value::null();
        return bytesValue(in.take(length), type);
    }
    case Type::Text: case Type::NText: case Type::Image: {
        const quint32 length = in.u32();
        if (length == 0xFFFFFFFF) return Value::null();
        return bytesValue(in.take(qsizetype(length)), type);
    }
    default: break;
    }

    // The nullable kinds: a length byte, 0 for NULL.
    const quint8 length = in.u8();
    if (length == 0) return Value::null();
    // Date and time types are exempt; their byte counts are checked below against sizes derived
    // from the scale.
    if (length > type.length && type.type != Type::DateN && type.type != Type::TimeN && type.type != Type::DateTime2N
        && type.type != Type::DateTimeOffsetN)
        throw ProtocolError("value longer than its type");
    switch (type.type) {
    case Type::IntN: return Value(signedOf(in, length));
    case Type::BitN:
        if (length != 1) throw ProtocolError("bit of an odd length");
        return Value(in.u8() != 0);
    case Type::FloatN: return Value(floatOf(in, length));
    case Type::MoneyN: return Value(moneyOf(in, length));
    case Type::DateTimeN: return dateTimeOf(in, length);
    case Type::Guid:
        if (length != 16) throw ProtocolError("identifier of an odd length");
        return Value(hexText(in.take(16)));
    case Type::DecimalN: case Type::NumericN: return numericOf(in, length, type.scale);
    case Type::DateN:
        if (length != 3) throw ProtocolError("date of an odd length");
        return moment(dateOf(in), 0);
    case Type::TimeN: {
        if (length != timeBytes(type.scale)) throw ProtocolError("time of an odd length");
        return moment(QDate(1900, 1, 1), timeMsecs(in, type.scale));
    }
    case Type::DateTime2N: case Type::DateTimeOffsetN: {
        // Time bytes, three date bytes, and for datetimeoffset two offset bytes: at scale 7,
        // datetime2 is 8 bytes and datetimeoffset 10.
        const int expected = timeBytes(type.scale) + 3 + (type.type == Type::DateTimeOffsetN ? 2 : 0);
        if (length != expected) throw ProtocolError("datetime2 of an odd length");
        const qint64 msecs = timeMsecs(in, type.scale);
        const QDate date = dateOf(in);
        if (type.type == Type::DateTimeOffsetN) in.u16();  // the offset: the moment is kept in UTC
        return moment(date, msecs);
    }
    default:
        throw ProtocolError("data type not read by this endpoint");
    }
}

Value convert(const Value& value, const TypeInfo& type)
{
    // NULL and empty values convert to NULL for every type.
    if (value.isNull() || value.isEmpty()) return Value::null();
    switch (type.type) {
    case Type::Int1: case Type::Int2: case Type::Int4: case Type::Int8: case Type::IntN:
        return toInteger(value, type.length);
    case Type::Bit: case Type::BitN:
        return toBit(value);
    case Type::Float4: case Type::Float8: case Type::FloatN:
        return toFloating(value, QStringLiteral("float"));
    case Type::Money: case Type::Money4: case Type::MoneyN:
        return toFloating(value, QStringLiteral("money"));
    case Type::DecimalN: case Type::NumericN:
        return toFloating(value, QStringLiteral("numeric"));
    case Type::DateTime: case Type::DateTime4: case Type::DateTimeN: case Type::DateN: case Type::TimeN:
    case Type::DateTime2N: case Type::DateTimeOffsetN:
        return toMoment(value);
    default:
        break;
    }
    // Character and binary types receive text.
    QString text = toText(value);
    if (type.isCharacter() && !type.isChunked() && !type.isLegacyLong()) {
        // Non-chunked character types are cut to their declared size in characters: nvarchar(10),
        // with length 20, keeps the first 10.
        const qsizetype room = type.isUnicode() ? type.length / 2 : type.length;
        if (text.size() > room) text.truncate(room);
    }
    return Value(text);
}

void writeValue(Writer& out, const TypeInfo& type, const Value& raw)
{
    // Conversion runs before any byte is written, so a ServerError leaves out untouched for this
    // value.
    const Value value = convert(raw, type);
    const bool null = value.isNull();
    switch (type.type) {
    case Type::Null:
        return;
    case Type::IntN:
        // For each nullable type a zero length byte stands for NULL.
        if (null) return out.u8(0);
        out.u8(quint8(type.length));
        return writeInteger(out, value.integer(), type.length);
    case Type::BitN:
        if (null) return out.u8(0);
        out.u8(1);
        return out.u8(value.boolean() ? 1 : 0);
    case Type::FloatN: {
        if (null) return out.u8(0);
        out.u8(quint8(type.length));
        if (type.length == 4) {
            const float f = float(value.floating());
            quint32 bits;
            std::memcpy(&bits, &f, sizeof bits);
            return out.u32(bits);
        }
        quint64 bits;
        const double d = value.floating();
        std::memcpy(&bits, &d, sizeof bits);
        return out.u64(bits);
    }
    case Type::MoneyN: {
        if (null) return out.u8(0);
        // Money is scaled to ten-thousandths and rounded before the smallmoney and money range
        // checks.
        const double scaled = std::round(value.floating() * 10000.0);
        out.u8(quint8(type.length));
        if (type.length == 4) {
            if (std::abs(scaled) > 2147483647.0) overflow(QStringLiteral("smallmoney"));
            return out.u32(quint32(qint32(scaled)));
        }
        if (!(std::abs(scaled) < 9.2e18)) overflow(QStringLiteral("money"));
        const quint64 bits = quint64(qint64(scaled));
        // High 32 bits first, as moneyOf reads them.
        out.u32(quint32(bits >> 32));
        return out.u32(quint32(bits));
    }
    case Type::DecimalN: case Type::NumericN:
        if (null) return out.u8(0);
        return writeNumeric(out, value.floating(), type);
    case Type::DateTimeN:
        if (null) return out.u8(0);
        out.u8(quint8(type.length));
        return writeDateTime(out, value.date(), type.length);
    case Type::DateN:
        if (null) return out.u8(0);
        out.u8(3);
        return writeDate(out, value.date().date());
    case Type::TimeN:
        if (null) return out.u8(0);
        out.u8(quint8(timeBytes(type.scale)));
        return writeTime(out, value.date().time(), type.scale);
    case Type::DateTime2N: case Type::DateTimeOffsetN:
        if (null) return out.u8(0);
        out.u8(quint8(timeBytes(type.scale) + 3 + (type.type == Type::DateTimeOffsetN ? 2 : 0)));
        writeTime(out, value.date().time(), type.scale);
        writeDate(out, value.date().date());
        if (type.type == Type::DateTimeOffsetN) out.u16(0);
        return;
    case Type::NVarChar: case Type::NChar: case Type::BigVarChar: case Type::BigChar:
    case Type::BigVarBinary: case Type::BigBinary: {
        if (null) {
            // A chunked NULL is the all-ones total; a short NULL is the 0xFFFF length.
            if (type.isChunked()) return out.u64(NullChunked);
            return out.u16(0xFFFF);
        }
        const QString& text = value.text();
        // Unicode text goes as UCS-2, single-byte text in the collation's code page, and binary as
        // the Latin-1 bytes of its text.
        const QByteArray bytes = type.isUnicode()    ? ucs2Bytes(text)
                                 : type.isCharacter() ? encodeSingleByte(text, type.collation)
                                                      : text.toLatin1();
        return writeBytes(out, type, bytes);
    }
    default:
        throw ProtocolError("data type not written by this endpoint");
    }
}

}
