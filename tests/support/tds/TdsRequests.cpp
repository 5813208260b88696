/*
 * Reads and builds the two request payloads a logged-in client sends, a SQL batch and an RPC, each
 * behind the ALL_HEADERS block. Reading skips that block, and building writes it as a single
 * transaction descriptor. readRpc walks one or more calls, decoding each parameter's name, status
 * flags, type and value through the shared type and value readers. rpcRequest and sqlBatchRequest
 * write the same layouts back, and a table of the server's own procedures maps their names and
 * numbers both ways.
 */
#include "tds/TdsRequests.h"

#include "tds/TdsBytes.h"
#include "tds/TdsValues.h"

namespace Tds {

namespace {

// Bits of a parameter's status byte; the two separator bytes are the ones readRpc accepts between
// calls of one message.
constexpr quint8 ByReference = 0x01;
constexpr quint8 DefaultValue = 0x02;
constexpr quint8 BatchSeparator = 0x80;
constexpr quint8 BatchSeparator74 = 0xFF;

// Skips ALL_HEADERS; a total below its own four bytes or beyond the message is refused.
void skipHeaders(Reader& in)
{
    const quint32 total = in.u32();
    if (total < 4) throw ProtocolError("headers shorter than their length field");
    in.skip(qsizetype(total) - 4);
}

void writeHeaders(Writer& out)
{
    // The transaction descriptor header: no transaction, one outstanding request.
    out.u32(22);
    // The 22 counts the whole block: its own four-byte total plus this 18-byte header, which is 4
    // + 2 + 8 + 4.
    out.u32(18);
    out.u16(2);
    out.u64(0);
    out.u32(1);
}

}

QString readSqlBatch(QByteArrayView payload)
{
    Reader in(payload);
    skipHeaders(in);
    // The text has no length field and runs to the end of the message at two bytes per UTF-16
    // unit, so an odd remainder cannot be text.
    if (in.remaining() % 2) throw ProtocolError("batch text of an odd number of bytes");
    return in.ucs2(in.remaining() / 2);
}

QList<RpcCall> readRpc(QByteArrayView payload)
{
    Reader in(payload);
    skipHeaders(in);
    QList<RpcCall> calls;
    for (;;) {
        RpcCall call;
        const quint16 nameLength = in.u16();
        // A name length of 0xFFFF means the procedure is given by number, in the next two bytes,
        // instead of by name.
        if (nameLength == 0xFFFF) call.procedureId = in.u16();
        else call.procedure = in.ucs2(nameLength);
        in.u16();  // option flags
        while (!in.atEnd()) {
            // A copy of the reader looks at the next byte without consuming it, so a separator
            // ends this call's parameters and is still there for the code after the loop.
            Reader peek = in;
            const quint8 next = peek.u8();
            if (next == BatchSeparator || next == BatchSeparator74) break;
            RpcParameter parameter;
            parameter.name = in.bVarchar();
            const quint8 status = in.u8();
            parameter.output = status & ByReference;
            parameter.type = readTypeInfo(in);
            // A parameter of no type takes the procedure's default, as on the server: it is how
            // drivers send an empty place of "{call name(?, , ?)}".
            parameter.useDefault = (status & DefaultValue) || parameter.type.type == Type::Null;
            parameter.value = readValue(in, parameter.type);
            call.parameters.append(parameter);
        }
        calls.append(call);
        // After a call only the end of the message or a separator can follow; a separator as the
        // last byte also ends the list, without adding an empty call.
        if (in.atEnd()) return calls;
        in.u8();  // the separator
        if (in.atEnd()) return calls;
    }
}

namespace {

const std::pair<QLatin1StringView, quint16> systemProcedures[] = {
    {QLatin1StringView("sp_executesql"), ProcedureId::ExecuteSql}, {QLatin1StringView("sp_prepare"), ProcedureId::Prepare},
    {QLatin1StringView("sp_execute"), ProcedureId::Execute},       {QLatin1StringView("sp_prepexec"), ProcedureId::PrepExec},
    {QLatin1StringView("sp_unprepare"), ProcedureId::Unprepare}};

}

quint16 systemProcedureId(const RpcCall& call)
{
    // A call by number returns that number as sent; a named call is matched against the table
    // case-insensitively.
    if (call.procedure.isEmpty()) return call.procedureId;
    for (const auto& [name, id] : systemProcedures)
        if (call.procedure.compare(name, Qt::CaseInsensitive) == 0) return id;
    return 0;
}

QString systemProcedureName(quint16 id)
{
    for (const auto& [name, number] : systemProcedures)
        if (number == id) return name.toString();
    return QString();
}

QByteArray rpcRequest(const RpcCall& call)
{
    Writer out;
    writeHeaders(out);
    if (call.procedure.isEmpty()) {
        out.u16(0xFFFF);
        out.u16(call.procedureId);
    } else {
        // The length counts UTF-16 units, the same unit readRpc passes to ucs2.
        out.u16(quint16(call.procedure.size()));
        out.ucs2(call.procedure);
    }
    // Option flags, written as zero.
    out.u16(0);
    for (const RpcParameter& parameter : call.parameters) {
        out.bVarchar(parameter.name);
        out.u8((parameter.output ? ByReference : 0) | (parameter.useDefault ? DefaultValue : 0));
        writeTypeInfo(out, parameter.type);
        writeValue(out, parameter.type, parameter.value);
    }
    return out.take();
}

QByteArray sqlBatchRequest(const QString& text)
{
    Writer out;
    writeHeaders(out);
    out.ucs2(text);
    return out.take();
}

}
