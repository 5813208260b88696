#pragma once

#include "suitedb/engine/EmbeddedConnection.h"
#include "suitedb/objects/SuiteObjects.h"
#include "tds/TdsPackets.h"
#include "tds/TdsPrepared.h"
#include "tds/TdsRequests.h"
#include "tds/TdsTokens.h"
#include "tds/TdsVariables.h"

#include <QHash>
#include <QString>
#include <atomic>
#include <chrono>
#include <memory>

namespace Tds {

class Writer;

// What an endpoint serves and to whom.
struct EndpointSettings {
    QString folder;        // a database "X" is the file <folder>/X.sqlite
    QString onlyDatabase;  // when set, the one database served (the others are unknown)
    QHash<QString, QString> accounts;  // login (without regard to case) and its password
    SuiteCatalog catalog = suiteObjects();
    // A request that names this procedure loses its connection without an answer, as when
    // the server goes away in the middle of a call.
    QString dropOnProcedure;
    // Waited before every reply after the login, as a slower network would.
    std::chrono::milliseconds latency{0};
};

// What one connection carried, as the server sees it: a request is one message the client
// sent after its login, answered by one reply (one round trip).
struct Counts {
    std::atomic<quint64> requests{0};
    std::atomic<quint64> bytesIn{0};
    std::atomic<quint64> bytesOut{0};
};

// One client connection: the login, then each request answered from its own session of the
// embedded database.
class Session {
public:
    explicit Session(const EndpointSettings& settings);
    ~Session();

    struct Reply {
        QByteArray bytes;   // already cut into packets
        bool close = false; // close the connection after sending them
    };
    // Never throws: anything malformed is answered with an error or closes the connection.
    Reply handle(const Message& message);

    bool loggedIn() const { return connection != nullptr; }
    int spid() const;
    const QString& user() const { return userName; }

private:
    Reply preLogin(const Message& message);
    Reply login(const Message& message);
    Reply refuseLogin(const QList<ServerMessage>& messages);
    Reply request(const Message& message);
    void batch(Writer& out, const QString& text);
    // One statement of a batch; false when it failed (its error written, the batch ended).
    bool statement(Writer& out, const QString& text, bool last);
    // A statement of the forms that use the batch's variables; false when it failed.
    bool variableStatement(Writer& out, const VariableStatement& statement, quint16 more);
    void rpc(Writer& out, const RpcCall& call, bool last);
    void procedure(Writer& out, const RpcCall& call, bool last);
    // sp_prepare, sp_execute, sp_prepexec and sp_unprepare.
    void preparedCall(Writer& out, quint16 id, const RpcCall& call, bool last);
    // sp_sproc_columns' rows for a procedure.
    RecordSet catalogue(const QString& procedure);
    bool dropRequested(const Message& message) const;
    Reply reply(const QByteArray& tokens, bool close = false) const;

    const EndpointSettings& settings;
    enum class State { PreLogin, Login, Ready, Closed } state = State::PreLogin;
    std::unique_ptr<EmbeddedConnection> connection;
    QString databaseName;
    QString userName;
    int packetSize = 4096;
    QHash<QString, Variable> variables;  // the current batch's, by name in lower case
    PreparedStatements prepared;  // the connection's
};

}
