/*
 * Splits the byte stream of a connection into TDS messages and cuts outgoing messages into
 * packets. MessageReader keeps the received bytes in one buffer with a read position, checks each
 * packet header as soon as all eight bytes are there, and appends packet bodies to the message
 * being built until a packet carries EndOfMessage. packets produces the framed bytes that sendAll
 * then writes in full.
 */
#include "tds/TdsPackets.h"

#include "tds/TdsBytes.h"

#include <QScopeGuard>
#include <cerrno>
#include <sys/socket.h>

namespace Tds {

namespace {

bool isClientType(quint8 type)
{
    // Only the types a client sends are accepted; a Reply packet coming from the client is a
    // protocol error.
    switch (type) {
    case PacketType::SqlBatch: case PacketType::Rpc: case PacketType::Attention: case PacketType::BulkLoad:
    case PacketType::TransactionManager: case PacketType::Login7: case PacketType::Sspi: case PacketType::PreLogin:
        return true;
    default:
        return false;
    }
}

}

std::optional<Message> MessageReader::next()
{
    // Read packets are dropped from the front now and then, not one by one.
    const auto compact = qScopeGuard([this] {
        // Runs on every exit, including a throw. It waits until more than 64 KiB has been read and
        // that part is more than half the buffer, e.g. start 70000 of 100000 bytes, so bytes are
        // not shifted down after every packet; it also runs only after body has been copied, while
        // the header pointer into pending is still valid.
        if (start > 64 * 1024 && start * 2 > pending.size()) {
            pending.remove(0, start);
            start = 0;
        }
    });
    while (pending.size() - start >= HeaderSize) {
        const char* header = pending.constData() + start;
        const quint8 type = quint8(header[0]);
        const quint8 status = quint8(header[1]);
        const int length = quint8(header[2]) << 8 | quint8(header[3]);
        // Header checks come before waiting for the rest of the packet, so a bad header fails as
        // soon as its eight bytes arrive.
        if (length < HeaderSize) throw ProtocolError("packet length below its header's");
        if (!isClientType(type)) throw ProtocolError("packet of an unknown type");
        if (pending.size() - start < length) return std::nullopt;

        const QByteArrayView body(header + HeaderSize, length - HeaderSize);
        start += length;
        // The attention packet's body is ignored and the partial message is thrown away.
        if (type == PacketType::Attention) {
            building.reset();
            return Message{type, {}};
        }
        if (building && building->type != type) throw ProtocolError("a message began before the last one ended");
        if (!building) building = Message{type, {}};
        if (building->payload.size() + body.size() > limit) throw ProtocolError("message above the size limit");
        building->payload.append(body);
        // std::exchange hands back the finished message and leaves no message under way.
        if (status & EndOfMessage) return std::exchange(building, std::nullopt);
    }
    return std::nullopt;
}

QByteArray packets(quint8 type, QByteArrayView payload, int packetSize, quint16 spid, bool ends)
{
    // The size is clamped to 512..32767. Example: a 1000-byte payload with packetSize 512 has room
    // 504 and gives packets of 512 and 504 bytes, with only the second marked as the end.
    const qsizetype room = qBound(SmallestPacket, packetSize, LargestPacket) - HeaderSize;
    QByteArray out;
    out.reserve(payload.size() + (payload.size() / room + 1) * HeaderSize);
    qsizetype offset = 0;
    quint8 number = 1;
    // A do-while, so an empty payload still yields one header-only packet.
    do {
        const qsizetype part = qMin(room, payload.size() - offset);
        const bool last = offset + part >= payload.size();
        const int length = int(part) + HeaderSize;
        out.append(char(type));
        out.append(char(last && ends ? EndOfMessage : 0));
        out.append(char(length >> 8));
        out.append(char(length & 0xFF));
        out.append(char(spid >> 8));
        out.append(char(spid & 0xFF));
        // Packet numbers start at 1 and wrap after 255, as the field is one byte.
        out.append(char(number++));
        out.append(char(0));
        out.append(payload.sliced(offset, part));
        offset += part;
    } while (offset < payload.size());
    return out;
}

bool sendAll(int socket, QByteArrayView bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL makes a peer that has gone away show up as an error return rather than a
        // SIGPIPE signal.
        const ssize_t n = ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += n;
    }
    return true;
}

}
