/*
 * Answers one client connection of a TDS endpoint that serves an embedded database.
 * Session::handle moves a state through pre-login, login, ready and closed, and drops the
 * connection on anything out of order. Once ready, request sends SQL batches to batch, which cuts
 * the text into statements and answers each in turn, and sends RPCs to rpc, which routes them to
 * prepared statements, sp_executesql, the sp_sproc_columns catalogue or a plain procedure call.
 * The embedded connection, the negotiated packet size, the prepared handles and the DECLAREd
 * variables of the current batch are kept on the session and shared by these paths.
 */
#include "tds/TdsSession.h"

#include "platform/Failure.h"
#include "suitedb/engine/EmbeddedError.h"
#include "suitedb/engine/ServerErrors.h"
#include "suitedb/engine/TsqlLexer.h"
#include "tds/TdsBytes.h"
#include "tds/TdsLogin.h"
#include "tds/TdsProcedureColumns.h"
#include "tds/TdsValues.h"

#include <QRegularExpression>
#include <thread>

namespace Tds {

namespace {

// Error numbers given to the messages built below; RaisedError goes to any embedded failure whose
// line ServerErrors does not recognise.
constexpr qint32 RaisedError = 50000;
constexpr qint32 UnknownProcedure = 2812;
constexpr qint32 LoginFailed = 18456;
constexpr qint32 UnknownDatabase = 4060;
constexpr qint32 StreamIncorrect = 4002;

// A network of the given round-trip time: a plain sleep overshoots by a tenth of a millisecond
// or more, which would count as network time, so the last stretch is waited out awake.
void waitRoundTrip(std::chrono::milliseconds latency)
{
    using Clock = std::chrono::steady_clock;
    // For a latency of 5 ms the thread sleeps until 4.7 ms have passed, then yields in a loop
    // until the full 5 ms are up.
    const Clock::time_point end = Clock::now() + latency;
    std::this_thread::sleep_until(end - std::chrono::microseconds(300));
    while (Clock::now() < end) std::this_thread::yield();
}

// Builds a message with a number, severity and text; every other field keeps its default until the
// caller sets it.
ServerMessage error(qint32 number, quint8 severity, const QString& text)
{
    ServerMessage message;
    message.number = number;
    message.severity = severity;
    message.text = text;
    return message;
}

// The records of an embedded failure, one message each, without the embedded back end's
// prefix (a server's driver puts its own before them).
QList<ServerMessage> messagesOf(const Failure& failure, const QString& procedure)
{
    QList<ServerMessage> messages;
    // Each line of the failure's description becomes its own message, at 50000 and severity 16
    // unless ServerErrors maps the line to a known number.
    for (QString line : failure.description.split(QLatin1Char('\n'))) {
        if (line.startsWith(EmbeddedError::Prefix)) line.remove(0, EmbeddedError::Prefix.size());
        ServerMessage message = error(RaisedError, 16, line);
        // What the embedded database says in the server's words goes with the server's number.
        if (const std::optional<ServerErrors::Number> known = ServerErrors::numberOf(line)) {
            message.number = known->number;
            message.severity = known->severity;
        }
        // A 2812 message (unknown procedure) carries no procedure name; every other message names
        // the procedure it came from.
        if (message.number != UnknownProcedure) message.procedure = procedure;
        messages.append(message);
    }
    return messages;
}

// An error as the server reports it, in the named procedure (none for a statement of a batch).
void writeError(Writer& out, const ServerError& e, const QString& procedure)
{
    ServerMessage message = error(e.number, e.severity, e.message);
    message.procedure = procedure;
    writeMessage(out, message);
}

void writeError(Writer& out, const Failure& failure, const QString& procedure)
{
    for (const ServerMessage& message : messagesOf(failure, procedure)) writeMessage(out, message);
}

// A procedure's answer: what body writes, or when it throws, the server's error and DONEPROC
// with its error bit, and nothing of what body wrote.
template <class Body>
void answerProcedure(Writer& out, const QString& procedure, quint16 more, Body&& body)
{
    // Body writes into its own writer, so when it throws, its partial tokens are dropped and only
    // the error and the DONEPROC reach out.
    Writer tokens;
    try {
        body(tokens);
        out.bytes(tokens.buffer());
        return;
    } catch (const ServerError& e) {
        writeError(out, e, procedure);
    } catch (const Failure& failure) {
        writeError(out, failure, procedure);
    }
    // The error DONEPROC keeps the caller's More bit, so later calls of the same RPC message still
    // follow it.
    writeDone(out, DoneProcToken, Done::Error | more, Command::Execute, 0);
}

// A batch of nothing but SET statements (what drivers send to set a session up).
bool onlySetsOptions(const QString& text)
{
    // setOnly accepts one or more "set name value..." clauses, each with an optional ";". It also
    // accepts "SET ROWCOUNT 0 SELECT 1", because SELECT and 1 pass as values; statement is there
    // to reject such a text.
    static const QRegularExpression setOnly(QStringLiteral("^\\s*(set\\s+[a-z_]+(\\s+[^;\\s]+)+\\s*;?\\s*)+$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression statement(QStringLiteral("\\b(select|exec|execute|insert|update|delete|drop|create)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    return setOnly.match(text).hasMatch() && !statement.match(text).hasMatch();
}

// A procedure's statements as the server answers them when the procedure does not SET NOCOUNT
// ON: a DONEINPROC with the count of each INSERT, UPDATE and DELETE, then the rows it selects
// with theirs.
void writeProcedureBody(Writer& out, const QList<qint64>& rowCounts, const RecordSet& rows)
{
    // Each count gets its own DONEINPROC with Count and More, and Command::None.
    for (const qint64 count : rowCounts) writeDone(out, DoneInProcToken, Done::Count | Done::More, Command::None, quint64(count));
    // A closed record set means the procedure selected nothing, so no result set and no closing
    // DONEINPROC are written for it.
    if (!rows.isOpen()) return;
    writeResultSet(out, rows);
    writeDone(out, DoneInProcToken, Done::Count | Done::More, Command::Select, quint64(rows.recordCount()));
}

// The statements of a batch: its text cut at each ";" outside literals, names, comments and
// brackets (a text that does not lex stays whole, to fail as one statement). Empty ones go.
QStringList statementsOf(const QString& text)
{
    QStringList statements;
    qsizetype start = 0;
    // Depth counts single-character parentheses, so a ";" inside parentheses does not cut the
    // text.
    int depth = 0;
    try {
        TsqlLexer::scan(text, [&](TsqlToken::Kind kind, qsizetype from, qsizetype to) {
            if (kind != TsqlToken::Symbol || to - from != 1) return;
            const QChar c = text[from];
            if (c == QLatin1Char('(')) ++depth;
            else if (c == QLatin1Char(')')) --depth;
            else if (depth == 0 && c == QLatin1Char(';')) {
                // For "insert t values(1); select 1;" the pieces are "insert t values(1)", "
                // select 1" and an empty tail, which is removed below.
                statements.append(text.mid(start, from - start));
                start = to;
            }
        });
    } catch (const Failure&) {
        // A text the lexer cannot scan is answered as one statement, so its error comes from
        // running it.
        return {text};
    }
    statements.append(text.mid(start));
    QStringList kept;
    for (const QString& statement : std::as_const(statements))
        if (!statement.trimmed().isEmpty()) kept.append(statement);
    // For a text of only separators, such as ";;", no piece is kept and the whole text is returned
    // as a single statement.
    return kept.isEmpty() ? QStringList{text} : kept;
}

}

Session::Session(const EndpointSettings& settings) : settings(settings)
{
}

Session::~Session() = default;

int Session::spid() const
{
    // Before a login succeeds there is no connection, and replies carry 0.
    return connection ? connection->database().spid() : 0;
}

Session::Reply Session::reply(const QByteArray& tokens, bool close) const
{
    // The tokens are cut into Reply packets of the negotiated packet size, each stamped with the
    // session's spid.
    return {packets(PacketType::Reply, tokens, packetSize, quint16(spid())), close};
}

Session::Reply Session::handle(const Message& message)
{
    try {
        switch (state) {
        case State::PreLogin:
            // In the pre-login state a Login7 is also taken, for a client that skips pre-login.
            if (message.type == PacketType::PreLogin) return preLogin(message);
            if (message.type == PacketType::Login7) return login(message);
            break;
        case State::Login:
            if (message.type == PacketType::Login7) return login(message);
            break;
        case State::Ready:
            try {
                // A std::exception escaping a request becomes a 50000 error with an error DONE;
                // the session stays ready for the next request.
                return request(message);
            } catch (const std::exception& e) {
                Writer out;
                writeMessage(out, error(RaisedError, 16, QString::fromLocal8Bit(e.what())));
                writeDone(out, DoneToken, Done::Error, Command::None, 0);
                return reply(out.take());
            }
        case State::Closed:
            // A closed session answers nothing further.
            break;
        }
    } catch (const ProtocolError&) {
    }
    // Out of order or malformed before the login: the server just hangs up.
    state = State::Closed;
    return {QByteArray(), true};
}

Session::Reply Session::preLogin(const Message& message)
{
    const PreLogin request = readPreLogin(message.payload);
    // Without a certificate there is no encryption: a client that insists is turned away.
    const bool refused = request.encryption == Encryption::On || request.encryption == Encryption::Required;
    state = refused ? State::Closed : State::Login;
    // The pre-login reply is sent even to a refused client; the close flag then ends the
    // connection after it.
    return reply(preLoginReply(), refused);
}

Session::Reply Session::refuseLogin(const QList<ServerMessage>& messages)
{
    Writer out;
    // Each given message is written, then an error DONE, and the connection is closed after the
    // reply.
    for (const ServerMessage& message : messages) writeMessage(out, message);
    writeDone(out, DoneToken, Done::Error, Command::None, 0);
    state = State::Closed;
    return reply(out.take(), true);
}

Session::Reply Session::login(const Message& message)
{
    const Login7 login = readLogin7(message.payload);
    const auto failed = error(LoginFailed, 14, QStringLiteral("Login failed for user '%1'.").arg(login.userName));
    // The checks run in order: TDS version, integrated security, account, then database; the first
    // that fails ends the login.
    if (login.tdsVersion < Version::V7_2)
        return refuseLogin({error(LoginFailed, 14, QStringLiteral("Login failed. The TDS version is not supported."))});
    if (login.integratedSecurity)
        return refuseLogin({error(18452, 14, QStringLiteral("Login failed. The login is from an untrusted domain and "
                                                            "cannot be used with Integrated authentication."))});
    bool known = false;
    for (auto it = settings.accounts.cbegin(); it != settings.accounts.cend(); ++it)
        if (it.key().compare(login.userName, Qt::CaseInsensitive) == 0 && it.value() == login.password) known = true;
    if (!known) return refuseLogin({failed});

    // An empty database in the login is replaced by onlyDatabase when one is set; otherwise the
    // login's name is kept, empty or not.
    const QString database = login.database.isEmpty() && !settings.onlyDatabase.isEmpty() ? settings.onlyDatabase
                                                                                          : login.database;
    const auto unknown = error(UnknownDatabase, 11,
                               QStringLiteral("Cannot open database \"%1\" requested by the login. The login failed.")
                                   .arg(database));
    // With onlyDatabase set, any other name is refused with 4060 followed by 18456.
    if (!settings.onlyDatabase.isEmpty() && database.compare(settings.onlyDatabase, Qt::CaseInsensitive) != 0)
        return refuseLogin({unknown, failed});
    try {
        // The session's workstation is the one the client names (host_name(), the work tables' key).
        connection = openEmbeddedConnection(settings.folder, settings.onlyDatabase.isEmpty() ? database : settings.onlyDatabase,
                                            settings.catalog, login.hostName);
    } catch (const Failure&) {
        return refuseLogin({unknown, failed});
    }

    userName = login.userName;
    databaseName = settings.onlyDatabase.isEmpty() ? database : settings.onlyDatabase;
    const int previousSize = packetSize;
    // A packet size outside SmallestPacket to LargestPacket is ignored, and the previous size
    // stays.
    if (login.packetSize >= quint32(SmallestPacket) && login.packetSize <= quint32(LargestPacket))
        packetSize = int(login.packetSize);

    Writer out;
    // The login answer changes the database from master to the session's one and reports the
    // language, collation and packet size, each with its informational message where the server
    // sends one.
    writeEnvChange(out, EnvChange::Database, databaseName, QStringLiteral("master"));
    ServerMessage info = error(5701, 0, QStringLiteral("Changed database context to '%1'.").arg(databaseName));
    info.state = 2;
    writeMessage(out, info);
    writeCollationChange(out);
    writeEnvChange(out, EnvChange::Language, QStringLiteral("us_english"), QString());
    info = error(5703, 0, QStringLiteral("Changed language setting to us_english."));
    writeMessage(out, info);
    // The acknowledged version is the client's, but no higher than 7.4.
    writeLoginAck(out, qMin(login.tdsVersion, Version::V7_4));
    // The packet size change reports both the new and the old size; they are equal when the
    // client's size was ignored.
    writeEnvChange(out, EnvChange::PacketSize, QString::number(packetSize), QString::number(previousSize));
    writeDone(out, DoneToken, Done::Final, Command::None, 0);
    // The state becomes ready only after every check and the embedded connection have succeeded.
    state = State::Ready;
    return reply(out.take());
}

bool Session::dropRequested(const Message& message) const
{
    if (settings.dropOnProcedure.isEmpty()) return false;
    const QString name = settings.dropOnProcedure;
    try {
        // For a batch the name may appear anywhere in the text, case-insensitively; for an RPC it
        // must equal a call's procedure name.
        if (message.type == PacketType::SqlBatch) return readSqlBatch(message.payload).contains(name, Qt::CaseInsensitive);
        if (message.type == PacketType::Rpc) {
            for (const RpcCall& call : readRpc(message.payload))
                if (call.procedure.compare(name, Qt::CaseInsensitive) == 0) return true;
        }
    } catch (const std::exception&) {
    }
    return false;
}

Session::Reply Session::request(const Message& message)
{
    // A drop closes the connection without a reply and before any latency is waited.
    if (dropRequested(message)) {
        state = State::Closed;
        return {QByteArray(), true};
    }
    // The latency is waited once per request, attention included.
    if (settings.latency.count() > 0) waitRoundTrip(settings.latency);
    Writer out;
    switch (message.type) {
    case PacketType::Attention:
        // Requests run to their end before the next is read: all that is left is to confirm.
        writeDone(out, DoneToken, Done::Attention, Command::None, 0);
        break;
    case PacketType::SqlBatch:
        try {
            batch(out, readSqlBatch(message.payload));
        } catch (const ProtocolError& e) {
            writeMessage(out, error(StreamIncorrect, 16,
                                    QStringLiteral("The incoming tabular data stream (TDS) protocol stream is incorrect. %1")
                                        .arg(QString::fromUtf8(e.what()))));
            writeDone(out, DoneToken, Done::Error, Command::None, 0);
        }
        break;
    case PacketType::Rpc:
        try {
            const QList<RpcCall> calls = readRpc(message.payload);
            // Each call learns whether it is the last of the message, so all DONEPROCs but the
            // final one carry More.
            for (qsizetype i = 0; i < calls.size(); ++i) rpc(out, calls[i], i + 1 == calls.size());
        } catch (const ProtocolError& e) {
            // The writer is reset so earlier calls' tokens are discarded and the reply holds only
            // the protocol error.
            out = Writer();
            writeMessage(out, error(StreamIncorrect, 16,
                                    QStringLiteral("The incoming tabular data stream (TDS) remote procedure call (RPC) "
                                                   "protocol stream is incorrect. %1")
                                        .arg(QString::fromUtf8(e.what()))));
            writeDone(out, DoneProcToken, Done::Error, Command::None, 0);
        }
        break;
    default:
        // Any other packet type gets error 4002 and an error DONE; the session stays ready.
        writeMessage(out, error(StreamIncorrect, 16, QStringLiteral("The request type %1 is not served by this endpoint.")
                                                         .arg(message.type)));
        writeDone(out, DoneToken, Done::Error, Command::None, 0);
        break;
    }
    return reply(out.take());
}

void Session::batch(Writer& out, const QString& text)
{
    // Each statement of the batch answers in turn; the first that fails ends the batch.
    variables.clear();
    const QStringList statements = statementsOf(text);
    for (qsizetype i = 0; i < statements.size(); ++i)
        if (!statement(out, statements[i], i + 1 == statements.size())) return;
}

bool Session::statement(Writer& out, const QString& text, bool last)
{
    const quint16 more = last ? 0 : Done::More;
    const QString trimmed = text.trimmed();
    try {
        // An empty or SET-only statement is not run; it is acknowledged with a plain DONE.
        if (trimmed.isEmpty() || onlySetsOptions(trimmed)) {
            writeDone(out, DoneToken, Done::Final | more, Command::None, 0);
            return true;
        }
        // DECLARE, SELECT of variables and EXEC with variables are answered by the session itself
        // rather than by the engine.
        if (const auto statement = Tds::variableStatement(trimmed)) return variableStatement(out, *statement, more);
        // A procedure's run ends with its return status and DONEPROC.
        if (const auto call = procedureColumnsCall(trimmed)) {
            writeProcedureBody(out, {}, catalogue(askedProcedure(*call)));
            writeReturnStatus(out, 0);
            writeDone(out, DoneProcToken, Done::Final | more, Command::Execute, 0);
            return true;
        }
        ProcedureReport report;
        // The untrimmed text is run; report.ran is set when the text ran a procedure, which is
        // then answered with a return status and DONEPROC.
        const RecordSet rows = connection->database().openText(text, &report);
        if (report.ran) {
            writeProcedureBody(out, report.rowCounts, report.rows);
            writeReturnStatus(out, report.returnValue);
            writeDone(out, DoneProcToken, Done::Final | more, Command::Execute, 0);
            return true;
        }
        // A statement that returned no record set gets a DONE with no count.
        if (!rows.isOpen()) {
            writeDone(out, DoneToken, Done::Final | more, Command::None, 0);
            return true;
        }
        writeResultSet(out, rows);
        writeDone(out, DoneToken, Done::Count | more, Command::Select, quint64(rows.recordCount()));
        return true;
    } catch (const ServerError& e) {
        writeError(out, e, QString());
    } catch (const Failure& failure) {
        writeError(out, failure, QString());
    }
    // The error DONE carries no More, since statement returns false and batch stops there.
    writeDone(out, DoneToken, Done::Error, Command::None, 0);
    return false;
}

bool Session::variableStatement(Writer& out, const VariableStatement& statement, quint16 more)
{
    // Variables are keyed in lower case, so names match case-insensitively; an undeclared name
    // throws 137.
    const auto variable = [&](const QString& name) -> Variable& {
        const auto found = variables.find(name.toLower());
        if (found == variables.end())
            throw ServerError(137, 15, QStringLiteral("Must declare the scalar variable \"%1\".").arg(name));
        return *found;
    };
    QString procedureName;
    try {
        if (const auto* declare = std::get_if<DeclareStatement>(&statement)) {
            for (const auto& [name, declared] : declare->variables) {
                // A duplicate throws 134; names declared before it in the same DECLARE stay
                // declared.
                if (variables.contains(name.toLower()))
                    throw ServerError(134, 15, QStringLiteral("The variable name '%1' has already been declared. Variable "
                                                              "names must be unique within a query batch or stored procedure.")
                                                   .arg(name));
                variables.insert(name.toLower(), declared);
            }
            writeDone(out, DoneToken, Done::Final | more, Command::None, 0);
            return true;
        }
        if (const auto* select = std::get_if<SelectStatement>(&statement)) {
            QList<RecordSet::Column> columns;
            RecordSet::Row row;
            // The SELECT yields one row, one column per variable, named by the statement's column
            // name and typed by the variable.
            for (const auto& [name, column] : select->columns) {
                const Variable& v = variable(name);
                columns.append({column, v.type});
                row.append(v.value);
            }
            const RecordSet rows(std::move(columns), {row});
            writeResultSet(out, rows);
            writeDone(out, DoneToken, Done::Count | more, Command::Select, 1);
            return true;
        }
        const ExecStatement& exec = std::get<ExecStatement>(statement);
        procedureName = exec.procedure;
        // procedureName is already set here, so an undeclared status variable is reported as a
        // procedure error and the batch goes on.
        Variable& status = variable(exec.status);
        const QList<ParameterInfo> declared = connection->parameters(exec.procedure);
        ProcedureInputs inputs;
        QList<std::pair<int, Variable*>> outputs;  // declared place, the variable that takes it
        for (const ExecArgument& argument : exec.arguments) {
            int place = -1;
            // The search starts at 1, so entry 0 of the declared list is never matched by name;
            // the last entry with the name wins.
            for (qsizetype d = 1; d < declared.size(); ++d)
                if (declared[d].name.compare(argument.name, Qt::CaseInsensitive) == 0) place = int(d);
            if (place < 0)
                throw ServerError(8145, 16, QStringLiteral("%1 is not a parameter for procedure %2.")
                                                .arg(argument.name, exec.procedure));
            if (argument.output && declared[place].direction == ParameterDirection::Input)
                throw ServerError(8162, 16, QStringLiteral("The formal parameter \"%1\" was not declared as an OUTPUT "
                                                           "parameter, but the actual parameter passed in requested output.")
                                                .arg(declared[place].name));
            // An argument without a variable passes its literal value.
            if (argument.variable.isEmpty()) {
                inputs.setAt(place, argument.value);
                continue;
            }
            Variable& v = variable(argument.variable);
            inputs.setAt(place, v.value);
            // The output variable is remembered with its declared place, to take the result's
            // value after the run.
            if (argument.output) outputs.append({place, &v});
        }
        ProcedureReport report;
        const ProcedureResult result = connection->database().execute(exec.procedure, inputs, &report);
        // In a batch the outputs go to the variables: no RETURNVALUE, only the status.
        writeProcedureBody(out, report.rowCounts, report.rows);
        writeReturnStatus(out, result.returnValue().toInt32());
        writeDone(out, DoneProcToken, Done::Final | more, Command::Execute, 0);
        // The status and outputs are assigned after the tokens are written; an output place
        // missing from the result gets null.
        status.value = assigned(status, result.returnValue());
        for (const auto& [place, v] : outputs) v->value = assigned(*v, result.values.value(place, Value::null()));
        return true;
    } catch (const ServerError& e) {
        writeError(out, e, procedureName);
    } catch (const Failure& failure) {
        writeError(out, failure, procedureName);
    }
    // A procedure's error ends the procedure, not the batch: the statements after it run, the
    // status variable keeping what it held.
    if (!procedureName.isEmpty()) {
        writeDone(out, DoneProcToken, Done::Error | Done::Final | more, Command::Execute, 0);
        return true;
    }
    writeDone(out, DoneToken, Done::Error, Command::None, 0);
    return false;
}

RecordSet Session::catalogue(const QString& procedure)
{
    QList<ParameterInfo> parameters;
    try {
        // A lookup failure leaves the list empty, and procedureColumns then returns no rows.
        parameters = connection->parameters(procedure);
    } catch (const Failure&) {
        // An unknown procedure has no rows.
    }
    return procedureColumns(databaseName, procedure, parameters);
}

void Session::rpc(Writer& out, const RpcCall& call, bool last)
{
    const quint16 id = systemProcedureId(call);
    // sp_prepare, sp_execute, sp_prepexec and sp_unprepare go to preparedCall, whether named or
    // numbered.
    if (id == ProcedureId::Prepare || id == ProcedureId::Execute || id == ProcedureId::PrepExec
        || id == ProcedureId::Unprepare) {
        preparedCall(out, id, call, last);
        return;
    }
    if (call.procedure.isEmpty()) {
        // sp_executesql of a text alone is that text as a batch; parameters it does not take.
        if (call.procedureId == ProcedureId::ExecuteSql && call.parameters.size() == 1
            && call.parameters[0].value.isText()) {
            batch(out, call.parameters[0].value.text());
            return;
        }
        writeMessage(out, error(UnknownProcedure, 16,
                                QStringLiteral("The server procedure number %1 is not served by this endpoint.")
                                    .arg(call.procedureId)));
        writeDone(out, DoneProcToken, Done::Error | (last ? 0 : Done::More), Command::Execute, 0);
        return;
    }
    if (isProcedureColumns(call.procedure)) {
        QList<CatalogArgument> arguments;
        for (const RpcParameter& parameter : call.parameters)
            arguments.append({parameter.name, parameter.value.isNull() ? std::nullopt
                                                                       : std::optional<QString>(parameter.value.toText())});
        writeProcedureBody(out, {}, catalogue(askedProcedure(arguments)));
        writeReturnStatus(out, 0);
        // The DONEPROC status is Final alone for the last call and More alone otherwise.
        writeDone(out, DoneProcToken, last ? Done::Final : Done::More, Command::Execute, 0);
        return;
    }
    procedure(out, call, last);
}

void Session::preparedCall(Writer& out, quint16 id, const RpcCall& call, bool last)
{
    const quint16 more = last ? 0 : Done::More;
    const QString name = systemProcedureName(id);
    answerProcedure(out, name, more, [&](Writer& tokens) {
        // A missing parameter at index i throws 201, naming the parameter the caller expected
        // there.
        const auto argument = [&](qsizetype i, const char* parameter) -> const RpcParameter& {
            if (i >= call.parameters.size())
                throw ServerError(201, 16, QStringLiteral("Procedure or function '%1' expects parameter '%2', which was "
                                                          "not supplied.")
                                               .arg(name, QLatin1String(parameter)));
            return call.parameters[i];
        };
        // values(from) takes every parameter from index from onward as the statement's values, in
        // call order.
        const auto values = [&](qsizetype from) {
            QList<Value> given;
            for (qsizetype i = from; i < call.parameters.size(); ++i) given.append(call.parameters[i].value);
            return given;
        };
        // A run answers as a procedure's body does: its rows, then DONEINPROC.
        const auto run = [&](const QString& text) {
            ProcedureReport report;
            const RecordSet rows = connection->database().openText(text, &report);
            // A text that ran a procedure answers with its body; otherwise its plain rows get a
            // result set and DONEINPROC.
            if (report.ran) writeProcedureBody(tokens, report.rowCounts, report.rows);
            else writeProcedureBody(tokens, {}, rows);
        };
        if (id == ProcedureId::Prepare || id == ProcedureId::PrepExec) {
            // Parameter 0 is the handle, 1 the parameter definitions (NULL meaning none), 2 the
            // statement text; sp_prepexec's values start at 3.
            const RpcParameter& handleParameter = argument(0, "@handle");
            const Value& definitions = argument(1, "@params").value;
            const QString text = argument(2, "@stmt").value.toText();
            const int handle = prepared.prepare(definitions.isNull() ? QString() : definitions.toText(), text);
            if (id == ProcedureId::PrepExec) {
                run(prepared.run(handle, values(3)));
            } else if (call.parameters.size() > 3 && (call.parameters[3].value.toInt32() & 1)) {
                // RETURN_METADATA: a query's columns without its rows (the server compiles it
                // without running it; a statement of any other kind has none to give).
                const std::optional<TsqlLexer::TextShape> shape = TsqlLexer::shape(text);
                if (shape && shape->firstWord.compare(QLatin1String("select"), Qt::CaseInsensitive) == 0) {
                    try {
                        // The statement runs with null values and only its columns are sent, with
                        // a DONEINPROC count of 0.
                        const RecordSet rows = connection->database().openText(prepared.runWithNulls(handle));
                        writeResultSet(tokens, RecordSet(rows.columns(), {}));
                        writeDone(tokens, DoneInProcToken, Done::More, Command::Select, 0);
                    } catch (...) {
                        // A failed metadata run unprepares the handle before the error goes on, so
                        // a failed sp_prepare leaves no handle prepared.
                        prepared.unprepare(handle);
                        throw;
                    }
                }
            }
            writeReturnStatus(tokens, 0);
            // The new handle returns as RETURNVALUE ordinal 0, under the name and the nullable
            // type of the call's first parameter.
            writeReturnValue(tokens, 0, handleParameter.name, handleParameter.type.nullable(), Value(qint64(handle)));
        } else if (id == ProcedureId::Execute) {
            // sp_execute takes its handle from parameter 0 and its values from parameter 1 onward.
            run(prepared.run(argument(0, "@handle").value.toInt32(), values(1)));
            writeReturnStatus(tokens, 0);
        } else {
            prepared.unprepare(argument(0, "@handle").value.toInt32());
            writeReturnStatus(tokens, 0);
        }
        // The closing DONEPROC is written into tokens, so an earlier throw discards it along with
        // the rest.
        writeDone(tokens, DoneProcToken, Done::Final | more, Command::Execute, 0);
    });
}

void Session::procedure(Writer& out, const RpcCall& call, bool last)
{
    const quint16 more = last ? 0 : Done::More;
    answerProcedure(out, call.procedure, more, [&](Writer& tokens) {
        const QList<ParameterInfo> declared = connection->parameters(call.procedure);
        ProcedureInputs inputs;
        QList<int> places;  // each RPC parameter's place in the declared list
        for (qsizetype i = 0; i < call.parameters.size(); ++i) {
            const RpcParameter& parameter = call.parameters[i];
            // A positional parameter i goes to place i + 1 of the declared list; a named one goes
            // to its matching declared place.
            int place = int(i) + 1;
            if (!parameter.name.isEmpty()) {
                place = -1;
                for (qsizetype d = 1; d < declared.size(); ++d)
                    if (declared[d].name.compare(parameter.name, Qt::CaseInsensitive) == 0) place = int(d);
                if (place < 0)
                    throw ServerError(8145, 16, QStringLiteral("%1 is not a parameter for procedure %2.")
                                                    .arg(parameter.name, call.procedure));
            } else if (place >= declared.size()) {
                throw ServerError(8144, 16, QStringLiteral("Procedure or function %1 has too many arguments specified.")
                                                .arg(call.procedure));
            }
            if (parameter.output && declared[place].direction == ParameterDirection::Input)
                throw ServerError(8162, 16, QStringLiteral("The formal parameter \"%1\" was not declared as an OUTPUT "
                                                           "parameter, but the actual parameter passed in requested output.")
                                                .arg(declared[place].name));
            places.append(place);
            // A parameter that uses the default sets no input, so the procedure's default applies
            // at that place.
            if (!parameter.useDefault) inputs.setAt(place, parameter.value);
        }
        ProcedureReport report;
        const ProcedureResult result = connection->database().execute(call.procedure, inputs, &report);
        writeProcedureBody(tokens, report.rowCounts, report.rows);
        writeReturnStatus(tokens, result.returnValue().toInt32());
        // Each output in the type the call gave it (a longer text cut to it, as when assigned
        // to the caller's variable), numbered by its place in the call; those of unlimited size
        // ((max)) come after all the others.
        for (const bool large : {false, true}) {
            for (qsizetype i = 0; i < call.parameters.size(); ++i) {
                const RpcParameter& parameter = call.parameters[i];
                const TypeInfo type = parameter.type.nullable();
                // With outputs @a int, @b nvarchar(max) and @c int at positions 0, 1 and 2, the
                // RETURNVALUEs come as @a (0), @c (2), then @b (1).
                if (!parameter.output || type.isChunked() != large) continue;
                writeReturnValue(tokens, quint16(i), declared[places[i]].name, type,
                                 result.values.value(places[i], Value::null()));
            }
        }
        writeDone(tokens, DoneProcToken, Done::Final | more, Command::Execute, 0);
    });
}

}
