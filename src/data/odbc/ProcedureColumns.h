#pragma once

#include "data/Connection.h"
#include "data/RecordSet.h"

#include <QList>
#include <QString>
#include <sql.h>

// A procedure's parameter as SQLProcedureColumns describes it, with what binding needs.
struct ProcedureColumn {
    ParameterInfo info;
    SQLSMALLINT sqlType = SQL_INTEGER;
    SQLULEN columnSize = 0;
    SQLSMALLINT decimalDigits = 0;
};

namespace ProcedureColumns {

// The parameter list of a procedure ("name", "schema.name" or "database.schema.name"),
// return value first; the catalogue call waits timeoutSeconds at most (0: without end).
QList<ProcedureColumn> read(SQLHDBC connection, const QString& procedure, int timeoutSeconds = 0);

// Picks the procedure's own rows from SQLProcedureColumns' result (whose name argument is a
// pattern, so "_" matches any character), orders them by position and puts the return value
// first, adding one when the driver reports none.
QList<ProcedureColumn> select(const RecordSet& rows, const QString& procedure);

}
