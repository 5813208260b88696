#pragma once

#include "platform/Value.h"
#include "tds/TdsTypes.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

// The two requests a logged-in client sends: a SQL batch (its text) and an RPC (a procedure
// called by name or by the server's number for it, with typed parameters). Both begin with
// the headers TDS 7.2 added (transaction descriptor and the like), which are skipped.
namespace Tds {

QString readSqlBatch(QByteArrayView payload);

struct RpcParameter {
    QString name;          // "@Rank", or empty when sent by position
    bool output = false;   // sent by reference: its value comes back as a RETURNVALUE
    bool useDefault = false;
    TypeInfo type;
    Value value;
};

struct RpcCall {
    QString procedure;     // empty when called by number
    quint16 procedureId = 0;
    QList<RpcParameter> parameters;
};

// The server's numbers for its own procedures.
namespace ProcedureId {
constexpr quint16 ExecuteSql = 10;
constexpr quint16 Prepare = 11;
constexpr quint16 Execute = 12;
constexpr quint16 PrepExec = 13;
constexpr quint16 Unprepare = 15;
}
// The number of a call of one of the server's own procedures above, whether it names the
// procedure or gives its number (FreeTDS names sp_execute); 0 for any other call.
quint16 systemProcedureId(const RpcCall& call);
// The name of one of them; empty for another number.
QString systemProcedureName(quint16 id);

// One or more calls (a batch of RPCs is separated by 0x80 or 0xFF). Throws ProtocolError for
// anything malformed.
QList<RpcCall> readRpc(QByteArrayView payload);

// Builds an RPC message (for tests that speak TDS themselves).
QByteArray rpcRequest(const RpcCall& call);
QByteArray sqlBatchRequest(const QString& text);

}
