#pragma once

#include "data/RecordSet.h"
#include "suitedb/engine/SqliteStatements.h"
#include "platform/Value.h"

#include <QList>
#include <QString>

struct SuiteProcedure;
class EmbeddedDatabase;

// What a suite procedure sees while it runs: its arguments, its outputs, the session key,
// and SQLite itself (native SQL with "?" placeholders; values are bound, never spliced).
class ProcedureCall {
public:
    ProcedureCall(EmbeddedDatabase& database, const SuiteProcedure& procedure, QList<Value> arguments,
                  bool readOnly = false);

    // An argument by declared name ("@Rank" or "Rank"), without regard to case.
    const Value& arg(const QString& name) const;
    // Sets an output (or input-output) parameter.
    void setOutput(const QString& name, const Value& value);
    // The rows an exec text opened as a record set receives.
    void setResult(const RecordSet& rows);

    RecordSet query(const QString& sql, const QList<Value>& binds = {});
    void run(const QString& sql, const QList<Value>& binds = {});
    // The rows read in place, one by one, where a record set would cost too much.
    void each(const QString& sql, const QList<Value>& binds, const SqliteStatements::RowVisitor& visit);
    qint64 lastInsertId() const;

    // A body that only reads as a rule calls this before it changes anything: in a read-only
    // run it ends the run (WriteNeeded), and the procedure runs again as a writer.
    struct WriteNeeded {};
    void willWrite() const;

    // The session key of the suite's work tables.
    QString hostName() const;
    int spid() const;

    // Ends the procedure with a database error whose text carries "##" + message, as the
    // suite's procedures raise them; everything the procedure changed is rolled back.
    [[noreturn]] void raise(const QString& message) const;

    const QList<Value>& values() const { return args; }
    const RecordSet& result() const { return rows; }
    // The rows each INSERT, UPDATE and DELETE the body ran touched, in order (what a server
    // counts for a procedure without SET NOCOUNT ON).
    const QList<qint64>& rowCounts() const { return counts; }
    // The parameters' values handed back after the call: an output of text type that the
    // body left NULL comes back as "" (the suite's messages are never NULL).
    QList<Value> outcome() const;

private:
    int indexOf(const QString& name) const;

    EmbeddedDatabase& db;
    const SuiteProcedure& proc;
    QList<Value> args;
    QList<bool> outputSet;
    RecordSet rows;
    QList<qint64> counts;
    bool reading = false;
};
