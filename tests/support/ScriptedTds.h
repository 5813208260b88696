#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <list>
#include <mutex>
#include <optional>
#include <thread>

namespace Tds { struct Message; }

// A scripted TDS responder: it logs any client in and answers each request with a token stream
// fixed in advance, the first whose cue the request's text holds (a procedure's name, a word
// of a batch). It runs no SQL: a request that no cue names gets a bare DONE, as a server
// answers the SET statements drivers send. The token streams are written with TdsScript from
// the token definitions of MS-TDS, so a client can be tried against the server's own shapes.
//
// An RPC request may carry several calls (sp_execute once for each run of a prepared
// statement): each call is answered on its own, by the first cue its text holds, and the
// answers follow one another in the reply. A call's text is its procedure's name (the server's
// own procedures called by number named too: sp_prepare, sp_execute, sp_prepexec,
// sp_unprepare) and its values in brackets: "sp_execute(1,3)". Each call's answer ends with its
// DONEPROC, whose DONE_MORE bit the responder sets for every call but the last, as the server
// marks all but a request's final DONEPROC; a call whose answer stalls holds the reply up there.
class ScriptedTds {
public:
    // Whether a reply stops after its tokens, its message left open as a server busy with the
    // request leaves it: until the client's attention, which is acknowledged with a DONE of
    // status DONE_ATTN that ends the message (MS-TDS 2.2.1.7, 3.3.5.9); or for good, the
    // attention ignored, as a server that stopped answering does.
    enum class Stall { None, UntilAttention, Forever };

    struct Answer {
        QString cue;        // found in the request's (or the call's) text without regard to case
        QByteArray tokens;  // the reply's token stream
        Stall stall = Stall::None;
    };

    // Listens on 127.0.0.1, on a free port.
    ScriptedTds();
    ~ScriptedTds();
    ScriptedTds(const ScriptedTds&) = delete;
    ScriptedTds& operator=(const ScriptedTds&) = delete;

    quint16 port() const { return listeningPort; }
    void setAnswers(QList<Answer> answers);
    // The text of every request after a login so far (a batch's text; an RPC's calls, one a
    // line), oldest first.
    QStringList requests() const;
    // How many attentions (cancels) clients sent so far.
    int attentions() const { return attentionCount; }

private:
    void acceptLoop();
    void serve(int socket);
    Answer answerTo(const Tds::Message& message);
    const Answer* cued(const QString& text) const;

    int listener = -1;
    quint16 listeningPort = 0;
    std::thread acceptor;
    mutable std::mutex lock;
    std::list<std::thread> connections;
    std::list<int> sockets;
    QList<Answer> script;
    QStringList seen;
    std::atomic<bool> stopping{false};
    std::atomic<int> attentionCount{0};
};

// Token streams as MS-TDS defines them (section 2.2.7), for ScriptedTds.
namespace TdsScript {

// A value with its TYPE_INFO, as COLMETADATA and RETURNVALUE declare it and ROW and
// RETURNVALUE carry it.
struct Typed {
    QByteArray typeInfo;
    QByteArray value;
};

Typed intN(int bytes, qint64 number);
Typed intNull(int bytes);
Typed bitN(bool flag);
// float (8 bytes) or real (4 bytes).
Typed floatN(int bytes, double number);
Typed dateTimeN(const QDateTime& moment);
// datetime2 of the given scale; hundredNanos adds what a millisecond cannot hold.
Typed dateTime2N(const QDateTime& moment, int scale, int hundredNanos = 0);
// decimal(precision, scale) of the unscaled whole number.
Typed decimalN(int precision, int scale, qint64 unscaled);
// nvarchar(characters); 0 for nvarchar(max), whose value travels in chunks.
Typed nvarchar(int characters, const QString& text);
Typed nvarcharNull(int characters);
// varchar(characters) of the Polish_CI_AS collation: the text in code page 1250.
Typed varcharPolish(int characters, const QString& text);
// NULL in the type of a value made above.
Typed nullOf(const Typed& kind);

// COLMETADATA: each column's name and type.
QByteArray columns(const QList<std::pair<QString, Typed>>& columns);
// ROW: the values of the cells, in the column's types.
QByteArray row(const QList<Typed>& cells);
// NBCROW, as a server sends a row with NULLs: a bitmap of the NULL cells (none), then the others.
QByteArray nbcRow(const QList<std::optional<Typed>>& cells);
QByteArray done(quint8 token, quint16 status, quint16 command, quint64 count);
// INFO (class 10 and below) or ERROR.
QByteArray message(qint32 number, quint8 state, quint8 severity, const QString& text, const QString& procedure = {},
                   qint32 line = 1);
QByteArray returnStatus(qint32 value);
QByteArray returnValue(quint16 ordinal, const QString& name, const Typed& typed);

constexpr quint8 Done = 0xFD;
constexpr quint8 DoneProc = 0xFE;
constexpr quint8 DoneInProc = 0xFF;
constexpr quint16 More = 0x01;
constexpr quint16 Error = 0x02;
constexpr quint16 Count = 0x10;
constexpr quint16 Attention = 0x20;  // DONE_ATTN: the acknowledgement of an attention
constexpr quint16 Select = 0xC1;
constexpr quint16 Insert = 0xC3;
constexpr quint16 Execute = 0xE0;

}
