#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// TDS packets: an eight-byte header (type, status, big-endian length with the header, SPID,
// packet number, window) and up to the negotiated packet size in all. A message is the
// packets of one type up to the one whose status marks its end.
namespace Tds {

namespace PacketType {
constexpr quint8 SqlBatch = 0x01;
constexpr quint8 Rpc = 0x03;
constexpr quint8 Reply = 0x04;
constexpr quint8 Attention = 0x06;
constexpr quint8 BulkLoad = 0x07;
constexpr quint8 TransactionManager = 0x0E;
constexpr quint8 Login7 = 0x10;
constexpr quint8 Sspi = 0x11;
constexpr quint8 PreLogin = 0x12;
}

constexpr int HeaderSize = 8;
constexpr quint8 EndOfMessage = 0x01;
constexpr int SmallestPacket = 512;
constexpr int LargestPacket = 32767;

struct Message {
    quint8 type = 0;
    QByteArray payload;
};

// Joins the bytes read from a connection into messages. An attention packet ends whatever
// message was under way, as it does on the server.
class MessageReader {
public:
    explicit MessageReader(qsizetype largestMessage = 128 * 1024 * 1024) : limit(largestMessage) {}

    void feed(QByteArrayView bytes) { pending.append(bytes); }
    // The next complete message, or nothing until more bytes arrive. A header that breaks the
    // rules (a length below the header's, an unknown type, a message of another type started
    // before the last one ended, a message above the limit) throws ProtocolError; the
    // connection is then beyond repair.
    std::optional<Message> next();

private:
    QByteArray pending;
    qsizetype start = 0;  // where the unread bytes of pending begin
    qsizetype limit;
    std::optional<Message> building;
};

// A message cut into packets of at most packetSize bytes, the last one marked as the end unless
// the message is to go on.
QByteArray packets(quint8 type, QByteArrayView payload, int packetSize, quint16 spid, bool ends = true);

// Writes all the bytes to a connected socket; false when the connection is gone.
bool sendAll(int socket, QByteArrayView bytes);

}
