#include "support/ScriptedTds.h"

#include "platform/Cp1250.h"
#include "tds/TdsBytes.h"
#include "tds/TdsPackets.h"
#include "tds/TdsRequests.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// COLLATION: LCID 0x415 (Polish) with case, width and kana ignored (Polish_CI_AS), sort id 0.
QByteArray polishCollation()
{
    constexpr quint32 ignoreCase = 1u << 20, ignoreWidth = 1u << 22, ignoreKana = 1u << 23;
    Tds::Writer out;
    out.u32(0x415u | ignoreCase | ignoreWidth | ignoreKana);
    out.u8(0);
    return out.take();
}

}

namespace TdsScript {

namespace {

using Tds::Writer;

QByteArray littleEndian(quint64 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i) out.append(char(quint8(value >> (8 * i))));
    return out;
}

QByteArray octets(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int value : values) out.append(char(quint8(value)));
    return out;
}

QByteArray withLength(const QByteArray& data)
{
    return char(quint8(data.size())) + data;
}

QByteArray ucs2(const QString& text)
{
    Writer out;
    out.ucs2(text);
    return out.take();
}

QByteArray textType(quint8 type, quint16 maxBytes)
{
    Writer out;
    out.u8(type);
    out.u16(maxBytes);
    out.bytes(polishCollation());
    return out.take();
}

// A value of a type led by a two-byte length; a (max) one travels as one chunk and a terminator.
QByteArray textValue(bool chunked, const QByteArray& bytes)
{
    Writer out;
    if (chunked) {
        out.u64(quint64(bytes.size()));
        if (!bytes.isEmpty()) {
            out.u32(quint32(bytes.size()));
            out.bytes(bytes);
        }
        out.u32(0);
    } else {
        out.u16(quint16(bytes.size()));
        out.bytes(bytes);
    }
    return out.take();
}

constexpr quint8 IntNType = 0x26;
constexpr quint8 BitNType = 0x68;
constexpr quint8 DateTimeNType = 0x6F;
constexpr quint8 DateTime2NType = 0x2A;
constexpr quint8 DecimalNType = 0x6A;
constexpr quint8 FloatNType = 0x6D;
constexpr quint8 NVarCharType = 0xE7;
constexpr quint8 BigVarCharType = 0xA7;
constexpr quint16 MaxLength = 0xFFFF;

}

Typed intN(int bytes, qint64 number)
{
    return {octets({IntNType, bytes}), withLength(littleEndian(quint64(number), bytes))};
}

Typed intNull(int bytes)
{
    return {octets({IntNType, bytes}), QByteArray(1, '\0')};
}

Typed bitN(bool flag)
{
    return {octets({BitNType, 1}), withLength(QByteArray(1, flag ? 1 : 0))};
}

Typed floatN(int bytes, double number)
{
    quint64 bits = 0;
    if (bytes == 4) {
        const float single = float(number);
        quint32 singleBits = 0;
        std::memcpy(&singleBits, &single, sizeof single);
        bits = singleBits;
    } else {
        std::memcpy(&bits, &number, sizeof number);
    }
    return {octets({FloatNType, bytes}), withLength(littleEndian(bits, bytes))};
}

Typed dateTimeN(const QDateTime& moment)
{
    // Days since 1900-01-01, then three-hundredths of a second since midnight.
    const qint64 days = QDate(1900, 1, 1).daysTo(moment.date());
    const qint64 ticks = (qint64(moment.time().msecsSinceStartOfDay()) * 3 + 5) / 10;
    return {octets({DateTimeNType, 8}), withLength(littleEndian(quint64(days), 4) + littleEndian(quint64(ticks), 4))};
}

Typed dateTime2N(const QDateTime& moment, int scale, int hundredNanos)
{
    // The time in units of 10^-scale seconds, then days since 0001-01-01 in three bytes.
    qint64 units = qint64(moment.time().msecsSinceStartOfDay()) * 10000 + hundredNanos;
    for (int s = 7; s > scale; --s) units /= 10;
    const int timeBytes = scale <= 2 ? 3 : scale <= 4 ? 4 : 5;
    const qint64 days = QDate(1, 1, 1).daysTo(moment.date());
    return {octets({DateTime2NType, scale}),
            withLength(littleEndian(quint64(units), timeBytes) + littleEndian(quint64(days), 3))};
}

Typed decimalN(int precision, int scale, qint64 unscaled)
{
    const int bytes = precision <= 9 ? 5 : precision <= 19 ? 9 : precision <= 28 ? 13 : 17;
    const quint64 magnitude = quint64(unscaled < 0 ? -unscaled : unscaled);
    QByteArray value(1, unscaled < 0 ? 0 : 1);
    value += littleEndian(magnitude, 8) + QByteArray(qMax(0, bytes - 9), '\0');
    value.truncate(bytes);
    return {octets({DecimalNType, bytes, precision, scale}), withLength(value)};
}

Typed nvarchar(int characters, const QString& text)
{
    const bool max = characters == 0;
    return {textType(NVarCharType, max ? MaxLength : quint16(2 * characters)), textValue(max, ucs2(text))};
}

Typed nvarcharNull(int characters)
{
    const bool max = characters == 0;
    return {textType(NVarCharType, max ? MaxLength : quint16(2 * characters)),
            max ? littleEndian(~quint64(0), 8) : littleEndian(0xFFFF, 2)};
}

Typed varcharPolish(int characters, const QString& text)
{
    return {textType(BigVarCharType, quint16(characters)), textValue(false, Cp1250::encode(text))};
}

Typed nullOf(const Typed& kind)
{
    const quint8 type = quint8(kind.typeInfo.at(0));
    if (type != NVarCharType && type != BigVarCharType) return {kind.typeInfo, QByteArray(1, '\0')};
    const bool max = kind.typeInfo.mid(1, 2) == QByteArray(2, char(0xFF));
    return {kind.typeInfo, max ? littleEndian(~quint64(0), 8) : littleEndian(0xFFFF, 2)};
}

QByteArray columns(const QList<std::pair<QString, Typed>>& columns)
{
    Writer out;
    out.u8(0x81);
    out.u16(quint16(columns.size()));
    for (const auto& [name, typed] : columns) {
        out.u32(0);       // user type
        out.u16(0x0001);  // nullable
        out.bytes(typed.typeInfo);
        out.bVarchar(name);
    }
    return out.take();
}

QByteArray row(const QList<Typed>& cells)
{
    QByteArray out(1, char(0xD1));
    for (const Typed& cell : cells) out += cell.value;
    return out;
}

QByteArray nbcRow(const QList<std::optional<Typed>>& cells)
{
    QByteArray bitmap((cells.size() + 7) / 8, '\0');
    QByteArray values;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (cells[i])
            values += cells[i]->value;
        else
            bitmap[i / 8] = char(quint8(bitmap[i / 8]) | (1u << (i % 8)));
    }
    return QByteArray(1, char(0xD2)) + bitmap + values;
}

QByteArray done(quint8 token, quint16 status, quint16 command, quint64 count)
{
    Writer out;
    out.u8(token);
    out.u16(status);
    out.u16(command);
    out.u64(count);
    return out.take();
}

QByteArray message(qint32 number, quint8 state, quint8 severity, const QString& text, const QString& procedure, qint32 line)
{
    Writer body;
    body.u32(quint32(number));
    body.u8(state);
    body.u8(severity);
    body.usVarchar(text);
    body.bVarchar(QStringLiteral("SQL01"));
    body.bVarchar(procedure);
    body.u32(quint32(line));
    Writer out;
    out.u8(severity > 10 ? 0xAA : 0xAB);
    out.u16(quint16(body.size()));
    out.bytes(body.buffer());
    return out.take();
}

QByteArray returnStatus(qint32 value)
{
    Writer out;
    out.u8(0x79);
    out.u32(quint32(value));
    return out.take();
}

QByteArray returnValue(quint16 ordinal, const QString& name, const Typed& typed)
{
    Writer out;
    out.u8(0xAC);
    out.u16(ordinal);
    out.bVarchar(name);
    out.u8(0x01);     // an output parameter
    out.u32(0);       // user type
    out.u16(0x0001);  // nullable
    out.bytes(typed.typeInfo);
    out.bytes(typed.value);
    return out.take();
}

}

namespace {

using Tds::Writer;

constexpr quint8 PreLoginMessage = 0x12;
constexpr quint8 Login7Message = 0x10;
constexpr quint8 AttentionMessage = 0x06;
constexpr quint8 ReplyMessage = 0x04;

// PRELOGIN's answer: a version, no encryption, no instance, no MARS.
QByteArray preLoginAnswer()
{
    struct Option { quint8 token; QByteArray data; };
    const QList<Option> options{{0x00, QByteArray("\x10\x00\x03\xE8\x00\x00", 6)},  // 16.0.1000
                                {0x01, QByteArray(1, '\x02')},                      // encryption not supported
                                {0x02, QByteArray(1, '\0')},
                                {0x04, QByteArray(1, '\0')}};
    Writer out;
    quint16 offset = quint16(options.size() * 5 + 1);
    for (const Option& option : options) {
        out.u8(option.token);
        out.u16be(offset);
        out.u16be(quint16(option.data.size()));
        offset += quint16(option.data.size());
    }
    out.u8(0xFF);
    for (const Option& option : options) out.bytes(option.data);
    return out.take();
}

QByteArray envChange(quint8 type, const QString& value, const QString& old)
{
    Writer body;
    body.u8(type);
    body.bVarchar(value);
    body.bVarchar(old);
    Writer out;
    out.u8(0xE3);
    out.u16(quint16(body.size()));
    out.bytes(body.buffer());
    return out.take();
}

// The database, the collation (Polish_CI_AS), LOGINACK for TDS 7.4 and the packet size.
QByteArray loginAnswer()
{
    Writer ack;
    ack.u8(1);  // T-SQL
    ack.bytes(QByteArray("\x74\x00\x00\x04", 4));
    ack.bVarchar(QStringLiteral("Microsoft SQL Server"));
    ack.bytes(QByteArray("\x10\x00\x03\xE8", 4));
    Writer out;
    out.bytes(envChange(1, QStringLiteral("Scripted"), QStringLiteral("master")));
    out.u8(0xE3);
    out.u16(8);
    out.u8(7);
    out.u8(5);
    out.bytes(polishCollation());
    out.u8(0);
    out.u8(0xAD);
    out.u16(quint16(ack.size()));
    out.bytes(ack.buffer());
    out.bytes(envChange(4, QStringLiteral("4096"), QStringLiteral("4096")));
    out.bytes(TdsScript::done(TdsScript::Done, 0, 0, 0));
    return out.take();
}

// A request's text when it cannot be read as its kind: what follows ALL_HEADERS, read as UTF-16.
QString rawText(const QByteArray& payload)
{
    if (payload.size() < 4) return QString();
    Tds::Reader in(payload);
    const quint32 headers = in.u32();
    if (headers < 4 || qsizetype(headers) > payload.size()) return QString();
    const QByteArray rest = payload.mid(headers);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(rest.constData()), rest.size() / 2);
}

// An RPC call as the cues read it: "sp_execute(1,3)".
QString callText(const Tds::RpcCall& call)
{
    QString name = call.procedure;
    if (name.isEmpty()) name = Tds::systemProcedureName(call.procedureId);
    if (name.isEmpty()) name = QStringLiteral("#%1").arg(call.procedureId);
    QStringList values;
    for (const Tds::RpcParameter& parameter : call.parameters)
        values.append(parameter.value.isNull() ? QStringLiteral("NULL") : parameter.value.toText());
    return name + QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Sets or clears DONE_MORE in the stream's final token when it is a DONE, DONEPROC or DONEINPROC.
void markMore(QByteArray& tokens, bool more)
{
    constexpr qsizetype doneSize = 13;  // token, status, command, a row count of eight bytes
    if (tokens.size() < doneSize) return;
    const qsizetype at = tokens.size() - doneSize;
    const quint8 token = quint8(tokens.at(at));
    if (token != TdsScript::Done && token != TdsScript::DoneProc && token != TdsScript::DoneInProc) return;
    const quint8 low = quint8(tokens.at(at + 1));
    tokens[at + 1] = char(more ? (low | TdsScript::More) : (low & ~TdsScript::More));
}

}

ScriptedTds::ScriptedTds()
{
    listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(listener, 16) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the scripted TDS responder cannot listen");
    listeningPort = ntohs(address.sin_port);
    acceptor = std::thread([this] { acceptLoop(); });
}

ScriptedTds::~ScriptedTds()
{
    stopping = true;
    ::shutdown(listener, SHUT_RDWR);
    acceptor.join();
    ::close(listener);
    {
        std::lock_guard guard(lock);
        for (const int socket : sockets) ::shutdown(socket, SHUT_RDWR);
    }
    for (std::thread& connection : connections) connection.join();
    for (const int socket : sockets) ::close(socket);
}

void ScriptedTds::setAnswers(QList<Answer> answers)
{
    std::lock_guard guard(lock);
    script = std::move(answers);
}

QStringList ScriptedTds::requests() const
{
    std::lock_guard guard(lock);
    return seen;
}

void ScriptedTds::acceptLoop()
{
    for (;;) {
        const int socket = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) {
            if (!stopping && (errno == EINTR || errno == ECONNABORTED)) continue;
            return;
        }
        const int yes = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        std::lock_guard guard(lock);
        sockets.push_back(socket);
        connections.emplace_back([this, socket] { serve(socket); });
    }
}

const ScriptedTds::Answer* ScriptedTds::cued(const QString& text) const
{
    for (const Answer& answer : script)
        if (text.contains(answer.cue, Qt::CaseInsensitive)) return &answer;
    return nullptr;
}

ScriptedTds::Answer ScriptedTds::answerTo(const Tds::Message& message)
{
    std::optional<QList<Tds::RpcCall>> calls;
    QString text;
    try {
        if (message.type == Tds::PacketType::Rpc) calls = Tds::readRpc(message.payload);
        else if (message.type == Tds::PacketType::SqlBatch) text = Tds::readSqlBatch(message.payload);
        else text = rawText(message.payload);
    } catch (const Tds::ProtocolError&) {
        calls.reset();
        text = rawText(message.payload);
    }
    std::lock_guard guard(lock);
    if (!calls) {
        seen.append(text);
        const Answer* answer = cued(text);
        return answer ? *answer : Answer{QString(), TdsScript::done(TdsScript::Done, 0, 0, 0)};
    }
    QStringList texts;
    for (const Tds::RpcCall& call : std::as_const(*calls)) texts.append(callText(call));
    seen.append(texts.join(QLatin1Char('\n')));
    Answer reply;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const Answer* answer = cued(texts[i]);
        QByteArray tokens = answer ? answer->tokens : TdsScript::done(TdsScript::DoneProc, 0, TdsScript::Execute, 0);
        markMore(tokens, i + 1 < texts.size());
        reply.tokens += tokens;
        // The calls after a held-up one are never reached.
        if (answer && answer->stall != Stall::None) {
            reply.stall = answer->stall;
            break;
        }
    }
    return reply;
}

void ScriptedTds::serve(int socket)
{
    Tds::MessageReader reader;
    std::vector<char> buffer(64 * 1024);
    Stall stalled = Stall::None;  // of the reply left open
    for (;;) {
        const ssize_t n = ::recv(socket, buffer.data(), buffer.size(), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        reader.feed(QByteArrayView(buffer.data(), n));
        try {
            while (const auto message = reader.next()) {
                Answer answer;
                if (message->type == AttentionMessage) {
                    ++attentionCount;
                    if (stalled == Stall::Forever) continue;
                    stalled = Stall::None;
                    answer.tokens = TdsScript::done(TdsScript::Done, TdsScript::Attention, 0, 0);
                } else if (stalled != Stall::None) {
                    continue;  // a client waits for the open reply before it asks again
                } else if (message->type == PreLoginMessage) {
                    answer.tokens = preLoginAnswer();
                } else if (message->type == Login7Message) {
                    answer.tokens = loginAnswer();
                } else {
                    answer = answerTo(*message);
                }
                if (answer.stall != Stall::None) {
                    stalled = answer.stall;
                    if (answer.tokens.isEmpty()) continue;
                }
                // A stalled reply's message goes on: its last packet does not end it.
                if (!Tds::sendAll(socket, Tds::packets(ReplyMessage, answer.tokens, 4096, 51, answer.stall == Stall::None)))
                    return;
            }
        } catch (const Tds::ProtocolError&) {
            return;
        }
    }
}
