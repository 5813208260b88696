#pragma once

#include "data/Connection.h"
#include "data/odbc/OdbcOptions.h"

#include <QString>

namespace OdbcConnectionString {

// A value as ODBC connection strings require: unchanged when it holds no ";", "{" or "}" and
// no leading or trailing blank, otherwise in braces with every "}" doubled.
QString quote(const QString& value);

// "Driver={..};Server=..;Database=..;UID=..;PWD=.." and the encryption options when set, in
// the words of the driver (FreeTDS or Microsoft's).
QString build(const OdbcOptions& options, const ConnectionValues& values);

}
