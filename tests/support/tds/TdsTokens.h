#pragma once

#include "data/RecordSet.h"
#include "platform/Value.h"
#include "tds/TdsTypes.h"

#include <QString>

// The tokens of the server's replies.
namespace Tds {

class Writer;

namespace Done {
constexpr quint16 Final = 0x00;
constexpr quint16 More = 0x01;
constexpr quint16 Error = 0x02;
constexpr quint16 Count = 0x10;
constexpr quint16 Attention = 0x20;
}

namespace Command {
constexpr quint16 None = 0;
constexpr quint16 Select = 0xC1;
constexpr quint16 Execute = 0xE0;
}

namespace EnvChange {
constexpr quint8 Database = 1;
constexpr quint8 Language = 2;
constexpr quint8 PacketSize = 4;
constexpr quint8 Collation = 7;
}

constexpr quint8 DoneToken = 0xFD;
constexpr quint8 DoneProcToken = 0xFE;
constexpr quint8 DoneInProcToken = 0xFF;

struct ServerMessage {
    qint32 number = 0;
    quint8 state = 1;
    quint8 severity = 16;  // 10 and below is information
    QString text;
    QString procedure;
    qint32 line = 1;
};

void writeLoginAck(Writer& out, quint32 tdsVersion);
void writeEnvChange(Writer& out, quint8 type, const QString& newValue, const QString& oldValue);
void writeCollationChange(Writer& out);
// An ERROR token, or INFO for a severity of 10 and below.
void writeMessage(Writer& out, const ServerMessage& message);
void writeDone(Writer& out, quint8 token, quint16 status, quint16 command, quint64 rows);
void writeReturnStatus(Writer& out, qint32 value);
void writeReturnValue(Writer& out, quint16 ordinal, const QString& name, const TypeInfo& type, const Value& value);

// COLMETADATA and one ROW per row, each column with the server's type for its kind. Every
// value is converted before anything is written, so a value its column cannot hold throws
// ServerError and leaves nothing half-written.
void writeResultSet(Writer& out, const RecordSet& rows);

}
