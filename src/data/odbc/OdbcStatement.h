#pragma once

#include "data/Connection.h"
#include "data/RecordSet.h"
#include "data/odbc/OdbcHandle.h"
#include "platform/Value.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class OdbcResultReader;

// One statement on an open connection: binds parameters, runs a text, reads results.
class OdbcStatement {
public:
    // A bound parameter with the kind the server declared for it.
    struct Parameter {
        QString name;
        ParameterDirection direction = ParameterDirection::Input;  // ReturnValue binds as output
        Value value;               // what goes in; Null or Empty sends NULL
        SQLSMALLINT sqlType = SQL_WVARCHAR;
        SQLULEN columnSize = 0;    // 0 (or 2^30 and more) for an unlimited kind
        SQLSMALLINT decimalDigits = 0;
    };

    // The largest text an unlimited output parameter can bring back, in characters.
    static constexpr qsizetype UnlimitedOutputChars = 8 * 1024 * 1024;

    // timeoutSeconds: how long each call waits for the server (0: without end); it then fails
    // as a lost connection does.
    explicit OdbcStatement(SQLHDBC connection, int timeoutSeconds = 0);
    ~OdbcStatement();

    SQLHSTMT handle() const { return statement.get(); }

    // How a text above what the short kinds hold (4000 Unicode characters, 8000 bytes) is
    // declared to the driver: as the varying kind with its size, which Microsoft's drivers send as
    // nvarchar(max); or as the long kind, because FreeTDS declares every varying text
    // nvarchar(4000) and the server cuts it there, while it sends the long kind as nvarchar(max).
    enum class LongTexts { Varying, LongKind };

    void bind(const QList<Parameter>& parameters, LongTexts longTexts = LongTexts::Varying);
    // Runs the text (SQLExecDirect); results are read afterwards.
    void execute(const QString& text);
    // Prepares a text whose "?" marks stand for numbers (SQLPrepare; a driver may send it only
    // with its first run). It stays prepared across runs.
    void prepare(const QString& text);
    // Runs the prepared text once for each of rows [from, from + count), its numbers bound as
    // int, all runs in one go; their result sets are then read in turn.
    void executeWith(const QList<Connection::Numbers>& rows, qsizetype from, qsizetype count);
    // Whether the result last read can be that of the given run of executeWith's, by the
    // parameter status array: no run up to the last entry filled failed, and that entry is not
    // past the run. Drivers fill the entries in order, as they reach a run's result or once the
    // run has ended. FreeTDS fills them only as SQLExecute returns, up to the run whose result it
    // has reached: the first, unless runs before it failed without a result, which are marked
    // failed (its later entries stay as they were; a later run's failure fails the read that
    // reaches it). Without any entry filled the driver tells nothing: true.
    bool mayBeRun(qsizetype run) const;
    // Whether the driver has filled an entry of the parameter status array.
    bool tellsRuns() const;
    // Ends the results of the last run, the text staying prepared.
    void close();
    // Throws the statement's failure when an ODBC call on it failed.
    void check(SQLRETURN result) const;

    // Skips row counts, reads the first result set that has columns completely and drains the
    // rest; a closed record set when there is none.
    RecordSet readFirstResultSet();
    // Reads the next result that has columns completely, skipping row counts; none when no
    // result is left. The first call reads from the result the text began with.
    std::optional<RecordSet> readNextResultSet();
    // Moves past every remaining result (output parameters arrive after the last one).
    void drain();
    // The value of the i-th bound parameter after the results are drained.
    Value output(int index) const;

private:
    struct Buffer;
    RecordSet readResultSet(SQLSMALLINT columnCount);
    bool moreResults();

    SQLHDBC connection;
    OdbcHandle statement;
    bool atUnreadResult = false;  // the text's first result is not read yet
    std::vector<std::unique_ptr<Buffer>> buffers;  // must not move while bound
    std::vector<std::vector<SQLINTEGER>> numbers;  // executeWith's, a column for each mark
    std::vector<SQLUSMALLINT> runStatus;  // executeWith's parameter status array
    std::unique_ptr<OdbcResultReader> reader;  // made for the first result read
    std::optional<bool> sqlServer;    // whether the server is SQL Server, asked once
};
