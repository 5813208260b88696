/*
 * Builds and parses the two TDS messages that open a connection: PRELOGIN, a table of option
 * tokens pointing into a data area, and LOGIN7, a fixed part of flags and offset/length pairs
 * followed by UCS-2 texts. The endpoint reads a client's PRELOGIN and LOGIN7 and answers with
 * preLoginReply; the request builders let tests speak as a client. Each reader checks that every
 * offset it follows stays inside the message and throws ProtocolError otherwise. The password
 * travels scrambled, and scramblePassword and unscramblePassword are exact inverses.
 */
#include "tds/TdsLogin.h"

#include "tds/TdsBytes.h"

#include <QList>

namespace Tds {

namespace {

namespace Option {
constexpr quint8 Version = 0;
constexpr quint8 Encryption = 1;
constexpr quint8 Instance = 2;
constexpr quint8 ThreadId = 3;
constexpr quint8 Mars = 4;
constexpr quint8 Terminator = 0xFF;
}

constexpr quint8 IntegratedSecurity = 0x80;  // OptionFlags2
constexpr int Login7FixedPart = 94;          // up to the variable data, TDS 7.2 and later

QByteArray preLogin(const QList<std::pair<quint8, QByteArray>>& options)
{
    // Each table entry takes 5 bytes (token, big-endian offset, big-endian length), plus one
    // terminator byte. Offsets count from the start of the payload, so the first value begins just
    // after the table: with the reply's 5 options it starts at 26, the 6-byte version occupies
    // 26..31 and the encryption byte sits at 32.
    const int tableSize = int(options.size()) * 5 + 1;
    Writer table;
    QByteArray data;
    for (const auto& [token, value] : options) {
        table.u8(token);
        table.u16be(quint16(tableSize + data.size()));
        table.u16be(quint16(value.size()));
        data.append(value);
    }
    table.u8(Option::Terminator);
    return table.take() + data;
}

// The client hides the password: each byte's halves swapped, then XORed with 0xA5.
QByteArray scramblePassword(const QString& password)
{
    Writer text;
    text.ucs2(password);
    QByteArray bytes = text.take();
    for (char& b : bytes) {
        const quint8 v = quint8(b);
        // Example: 0x12 becomes 0x21 after the swap, then 0x84 after the XOR. unscramblePassword
        // undoes the steps in reverse order.
        b = char(quint8((v << 4) | (v >> 4)) ^ 0xA5);
    }
    return bytes;
}

QString unscramblePassword(QByteArrayView bytes)
{
    QByteArray plain(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const quint8 v = quint8(bytes[i]) ^ 0xA5;
        plain[i] = char(quint8((v << 4) | (v >> 4)));
    }
    Reader text(plain);
    // Two bytes per character, so an odd trailing byte is dropped.
    return text.ucs2(plain.size() / 2);
}

}

PreLogin readPreLogin(QByteArrayView payload)
{
    PreLogin result;
    Reader table(payload);
    for (;;) {
        const quint8 token = table.u8();
        // Only the encryption option is kept; the others are just bounds-checked, and an empty
        // encryption value leaves the default, NotSupported.
        if (token == Option::Terminator) break;
        const quint16 offset = table.u16be();
        const quint16 length = table.u16be();
        if (qsizetype(offset) + length > payload.size()) throw ProtocolError("PRELOGIN option outside the message");
        if (token == Option::Encryption && length >= 1) result.encryption = quint8(payload[offset]);
    }
    return result;
}

QByteArray preLoginReply()
{
    // SQL Server 2022's version: 16.0.1000, sub-build 0.
    const QByteArray version("\x10\x00\x03\xE8\x00\x00", 6);
    return preLogin({{Option::Version, version},
                     {Option::Encryption, QByteArray(1, char(Encryption::NotSupported))},
                     {Option::Instance, QByteArray(1, '\0')},
                     {Option::ThreadId, QByteArray()},
                     {Option::Mars, QByteArray(1, '\0')}});
}

QByteArray preLoginRequest(quint8 encryption)
{
    return preLogin({{Option::Version, QByteArray("\x01\x03\x00\x11\x00\x00", 6)},
                     {Option::Encryption, QByteArray(1, char(encryption))},
                     {Option::Instance, QByteArray(1, '\0')},
                     {Option::ThreadId, QByteArray(4, '\0')},
                     {Option::Mars, QByteArray(1, '\0')}});
}

Login7 readLogin7(QByteArrayView payload)
{
    Reader fixed(payload);
    const quint32 length = fixed.u32();
    // The message's own length can be shorter than the payload; every field offset below is
    // checked against the first length bytes only.
    if (length > quint32(payload.size())) throw ProtocolError("LOGIN7 longer than its message");
    Login7 login;
    login.tdsVersion = fixed.u32();
    login.packetSize = fixed.u32();
    fixed.skip(12);  // client program version, process id, connection id
    // The first option-flags byte is read and discarded; the next byte holds OptionFlags2.
    fixed.u8();
    login.integratedSecurity = fixed.u8() & IntegratedSecurity;
    fixed.skip(10);  // type flags, option flags 3, time zone, LCID

    const QByteArrayView body = payload.first(length);
    auto field = [&](QString& target) {
        const quint16 offset = fixed.u16();
        const quint16 characters = fixed.u16();
        // An empty field leaves the target as it was, so its offset is never checked.
        if (characters == 0) return;
        if (qsizetype(offset) + qsizetype(characters) * 2 > body.size()) throw ProtocolError("LOGIN7 field outside the message");
        Reader text(body.sliced(offset));
        target = text.ucs2(characters);
    };
    QString ignored;
    field(login.hostName);
    field(login.userName);
    {
        const quint16 offset = fixed.u16();
        const quint16 characters = fixed.u16();
        if (qsizetype(offset) + qsizetype(characters) * 2 > body.size()) throw ProtocolError("LOGIN7 field outside the message");
        login.password = unscramblePassword(body.sliced(offset, qsizetype(characters) * 2));
    }
    field(login.appName);
    field(ignored);  // server name
    // The extension slot is an offset/length pair that is not followed. Everything after the
    // database pair (client id, SSPI and the rest) is not read at all.
    fixed.skip(4);   // extension
    field(ignored);  // client library
    field(ignored);  // language
    field(login.database);
    return login;
}

QByteArray login7Request(const Login7& login)
{
    const QList<QByteArray> texts = [&] {
        auto ucs2 = [](const QString& s) {
            Writer w;
            w.ucs2(s);
            return w.take();
        };
        return QList<QByteArray>{ucs2(login.hostName), ucs2(login.userName), scramblePassword(login.password),
                                 ucs2(login.appName), ucs2(QString()), ucs2(QString()),
                                 ucs2(QStringLiteral("us_english")), ucs2(login.database)};
    }();
    Writer out;
    // The texts are stored right after the 94-byte fixed part, in the same order as their
    // offset/length pairs below. Example: a 2-character host takes 4 bytes at offset 94, so the
    // user's text starts at 98.
    qsizetype total = Login7FixedPart;
    for (const QByteArray& t : texts) total += t.size();
    out.u32(quint32(total));
    out.u32(login.tdsVersion);
    out.u32(login.packetSize);
    out.u32(0);
    out.u32(0);
    out.u32(0);
    out.u8(0xE0);
    // The two choices differ only in the IntegratedSecurity bit (0x80) of OptionFlags2, which
    // readLogin7 tests.
    out.u8(login.integratedSecurity ? 0x83 : 0x03);
    out.u8(0);
    out.u8(0);
    out.u32(0);
    // The type flags, option flags 3, time zone and LCID slots that readLogin7 skips.
    out.u32(0x0409);
    qsizetype offset = Login7FixedPart;
    auto place = [&](const QByteArray& bytes) {
        out.u16(quint16(offset));
        // Lengths are in characters, not bytes; for the password that is half its scrambled byte
        // count, which matches what readLogin7 expects.
        out.u16(quint16(bytes.size() / 2));
        offset += bytes.size();
    };
    place(texts[0]);  // host
    place(texts[1]);  // user
    place(texts[2]);  // password
    place(texts[3]);  // application
    place(texts[4]);  // server
    out.u16(0);       // extension
    out.u16(0);
    place(texts[5]);  // client library
    place(texts[6]);  // language
    place(texts[7]);  // database
    out.bytes(QByteArray(6, '\0'));  // client id
    // Empty trailing fields still point at the end of the variable data, where each would begin.
    out.u16(quint16(offset));        // SSPI
    out.u16(0);
    out.u16(quint16(offset));        // file to attach
    out.u16(0);
    out.u16(quint16(offset));        // changed password
    out.u16(0);
    out.u32(0);                      // long SSPI
    // 94 = 36 bytes of header and flags + 9 offset/length pairs (36) + 6 bytes of client id +
    // three more pairs (12) + the 4-byte long SSPI length.
    Q_ASSERT(out.size() == Login7FixedPart);
    for (const QByteArray& t : texts) out.bytes(t);
    return out.take();
}

}
