#pragma once

#include "data/Connection.h"
#include "data/odbc/OdbcOptions.h"

#include <QStringList>
#include <optional>

// The databases of a SQL Server, read over a short-lived connection of their own to its master
// database. Throws the connection's Failure when the server cannot be reached or refuses the
// login; gives nothing when the listing itself fails.
std::optional<QStringList> listServerDatabases(const ConnectionValues& values, const OdbcOptions& options);
std::optional<QStringList> listServerDatabases(const ConnectionValues& values);
