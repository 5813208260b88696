#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <stdexcept>
#include <utility>

namespace Tds {

// A message that breaks the protocol's rules. Whoever reads it answers with an error or drops
// the connection; nothing is read past the end of what arrived.
struct ProtocolError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the little-endian fields of one message, never past its end.
class Reader {
public:
    explicit Reader(QByteArrayView bytes) : data(bytes) {}

    quint8 u8();
    quint16 u16();
    quint32 u32();
    quint64 u64();
    quint16 u16be();
    QByteArrayView take(qsizetype count);
    void skip(qsizetype count) { take(count); }
    // UCS-2 text of the given number of characters.
    QString ucs2(qsizetype characters);
    // Texts led by their length in characters: one byte (B_VARCHAR), two bytes (US_VARCHAR).
    QString bVarchar() { return ucs2(u8()); }
    QString usVarchar() { return ucs2(u16()); }

    qsizetype position() const { return at; }
    qsizetype remaining() const { return data.size() - at; }
    bool atEnd() const { return at >= data.size(); }

private:
    QByteArrayView data;
    qsizetype at = 0;
};

// Builds the little-endian fields of a reply.
class Writer {
public:
    void u8(quint8 value) { out.append(char(value)); }
    void u16(quint16 value);
    void u32(quint32 value);
    void u64(quint64 value);
    void u16be(quint16 value);
    void bytes(QByteArrayView value) { out.append(value); }
    void ucs2(const QString& text);
    // Led by the length in characters; a longer text is cut to what the length can say.
    void bVarchar(const QString& text);
    void usVarchar(const QString& text);

    // A two-byte length written later: reserve16() marks the place, fill16() writes the count
    // of bytes that followed it.
    qsizetype reserve16();
    void fill16(qsizetype place);

    qsizetype size() const { return out.size(); }
    const QByteArray& buffer() const { return out; }
    QByteArray take() { return std::exchange(out, QByteArray()); }

private:
    QByteArray out;
};

}
