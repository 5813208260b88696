#include "tds/TdsBytes.h"

namespace Tds {

QByteArrayView Reader::take(qsizetype count)
{
    if (count < 0 || count > remaining()) throw ProtocolError("message ends early");
    const QByteArrayView part = data.sliced(at, count);
    at += count;
    return part;
}

quint8 Reader::u8()
{
    return quint8(take(1)[0]);
}

quint16 Reader::u16()
{
    const QByteArrayView b = take(2);
    return quint16(quint8(b[0]) | quint8(b[1]) << 8);
}

quint32 Reader::u32()
{
    const quint32 low = u16();
    return low | quint32(u16()) << 16;
}

quint64 Reader::u64()
{
    const quint64 low = u32();
    return low | quint64(u32()) << 32;
}

quint16 Reader::u16be()
{
    const QByteArrayView b = take(2);
    return quint16(quint8(b[0]) << 8 | quint8(b[1]));
}

QString Reader::ucs2(qsizetype characters)
{
    if (characters < 0 || characters > remaining() / 2) throw ProtocolError("text runs past the message");
    const QByteArrayView b = take(characters * 2);
    QString text(characters, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < characters; ++i)
        out[i] = QChar(char16_t(quint8(b[2 * i]) | quint8(b[2 * i + 1]) << 8));
    return text;
}

void Writer::u16(quint16 value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void Writer::u32(quint32 value)
{
    u16(quint16(value));
    u16(quint16(value >> 16));
}

void Writer::u64(quint64 value)
{
    u32(quint32(value));
    u32(quint32(value >> 32));
}

void Writer::u16be(quint16 value)
{
    out.append(char(value >> 8));
    out.append(char(value & 0xFF));
}

void Writer::ucs2(const QString& text)
{
    const qsizetype start = out.size();
    out.resize(start + text.size() * 2);
    char* p = out.data() + start;
    for (const QChar c : text) {
        *p++ = char(c.unicode() & 0xFF);
        *p++ = char(c.unicode() >> 8);
    }
}

void Writer::bVarchar(const QString& text)
{
    const QString cut = text.left(0xFF);
    u8(quint8(cut.size()));
    ucs2(cut);
}

void Writer::usVarchar(const QString& text)
{
    const QString cut = text.left(0xFFFF);
    u16(quint16(cut.size()));
    ucs2(cut);
}

qsizetype Writer::reserve16()
{
    u16(0);
    return out.size();
}

void Writer::fill16(qsizetype place)
{
    const qsizetype length = out.size() - place;
    if (length > 0xFFFF) throw ProtocolError("token too long for its length field");
    out[place - 2] = char(length & 0xFF);
    out[place - 1] = char(length >> 8);
}

}
