#pragma once

#include "data/Connection.h"

#include <QList>
#include <QString>
#include <functional>

class EmbeddedDatabase;
class ProcedureCall;

// One declared parameter of a suite procedure (name with its "@"). An input left unset takes
// defaultValue; Empty there means "no default": the parameter is NULL.
struct SuiteProcedureParam {
    QString name;
    ParameterDirection direction = ParameterDirection::Input;
    FieldType type = FieldType::VarWChar;
    Value defaultValue;
    // A text's declared length in characters: 0 for the longest short form (nvarchar(4000),
    // varchar(8000)), Max for nvarchar(max) and varchar(max).
    int length = 0;
    static constexpr int Max = -1;

    // The most characters the parameter holds; 0 when it is no text or has no limit.
    int declaredLength() const;
};

// The body returns the procedure's return value. It runs inside its own transaction: a
// Failure thrown from it (ProcedureCall::raise or a SQL error) rolls everything back.
using ProcedureBody = std::function<int(ProcedureCall&)>;

// What a procedure does to the data. One that only reads runs in a plain read transaction and
// so never waits for another client's writing; a write it attempts all the same fails.
enum class ProcedureAccess {
    Writes,
    ReadsOnly,
    ReadsOnlyToList,  // reads only when its @PrepareFlag is not 0 (the list call of prepare and list)
    // Reads, unless it finds something to change: it says so (ProcedureCall::willWrite) and
    // runs again from the start as a writer.
    ReadsUnlessChanging,
};

struct SuiteProcedure {
    QString name;
    QList<SuiteProcedureParam> params;  // after the return value, in declaration order
    ProcedureBody body;
    ProcedureAccess access = ProcedureAccess::Writes;
};

// A scalar function ("dbo.name(...)" in a SELECT): its arguments in order, its value back.
// It reads the database through native SQLite text; a Failure thrown from it fails the query.
using FunctionBody = std::function<Value(EmbeddedDatabase&, const QList<Value>&)>;

struct SuiteFunction {
    QString name;
    int arguments = 0;
    FunctionBody body;
};

// The suite's database objects in miniature: schema (SQLite DDL, run when a database is
// created), procedures and scalar functions. The engine runs whatever catalog it is given:
// the suite's objects, or a test's variant of them.
// Schema: columns carry the server's type names (INT, SMALLINT, BIT, FLOAT, DECIMAL(19,6),
// DATETIME, NVARCHAR(n)), which set the kinds of result columns; every text column is
// declared "COLLATE Polish_CI_AS" so it compares without regard to case, as on the server
// (a database is not created otherwise). Global temporary tables ("##Name") are ordinary
// tables of that name, written "##Name" (quoted) in the DDL.
class SuiteCatalog {
public:
    void addSchema(const QString& sqliteDdl);
    // A procedure of a name already known replaces it (tests swap in failing variants).
    void addProcedure(SuiteProcedure procedure);
    // A function of a name already known replaces it.
    void addFunction(SuiteFunction function);

    const QStringList& schema() const { return ddl; }
    // Looked up without regard to case; nullptr when unknown.
    const SuiteProcedure* procedure(const QString& name) const;
    const QList<SuiteFunction>& functions() const { return scalars; }

private:
    QStringList ddl;
    QList<SuiteProcedure> procedures;
    QList<SuiteFunction> scalars;
};
