#pragma once

#include "data/Connection.h"
#include "data/odbc/OdbcOptions.h"

#include <QString>

namespace OdbcConnectionString {

// A value as ODBC connection strings require: unchanged when it holds no ";", "{" or "}" and
// no leading or trailing blank, otherwise in braces with every "}" doubled.
QString quote(const QString& value);

// A value as FreeTDS reads it: it takes a braced value up to the first "};" and undoubles
// nothing, so a value goes in braces unchanged when it holds ";" or begins with "{" (the
// caller ends the string with ";"). A value holding "};" cannot be said to FreeTDS at all:
// that throws a Failure.
QString quoteForFreeTds(const QString& value);

// "Driver={..};Server=..;Database=..;UID=..;PWD=.." and the encryption options when set, in
// the words of the driver (FreeTDS or Microsoft's); for FreeTDS with its TDS version and a
// closing ";".
QString build(const OdbcOptions& options, const ConnectionValues& values);

}
