#pragma once

#include "data/Connection.h"
#include "data/RecordSet.h"

#include <QList>
#include <QString>
#include <optional>

// The server's catalogue procedure sp_sproc_columns, which ODBC drivers call for
// SQLProcedureColumns: the parameters of a procedure, return value first, with the ODBC
// columns and the server's type names.
namespace Tds {

struct CatalogArgument {
    QString name;  // "@procedure_name", or empty when given by position
    std::optional<QString> value;  // nothing for NULL
};

// Whether a procedure name (as an exec or an RPC names it) is sp_sproc_columns.
bool isProcedureColumns(const QString& name);

// The arguments of a batch that runs sp_sproc_columns, or nothing when the text is no such
// call: "[exec[ute]] [master.dbo.]sp_sproc_columns" followed by literals, named or not.
std::optional<QList<CatalogArgument>> procedureColumnsCall(const QString& text);

// The procedure the arguments ask about: @procedure_name, else the first one given by position.
QString askedProcedure(const QList<CatalogArgument>& arguments);

// sp_sproc_columns' result (ODBC 3) for a procedure of the database with this parameter list;
// no rows when the list is empty (an unknown procedure).
RecordSet procedureColumns(const QString& database, const QString& procedure, const QList<ParameterInfo>& parameters);

}
