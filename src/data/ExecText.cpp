#include "data/ExecText.h"

#include "data/Connection.h"
#include "data/ProcedureArguments.h"
#include "data/modSQL.h"

ExecText& ExecText::number(const Value& value)
{
    arguments << ToSqlNumber(value);
    texts << Value();
    return *this;
}

ExecText& ExecText::string(const Value& value)
{
    arguments << ToSqlString(value);
    // What the literal carries: NULL and a text of blanks only carry no text.
    texts << (arguments.last().startsWith(QLatin1String("N'")) ? Value(value.toText()) : Value());
    return *this;
}

QString ExecText::text() const
{
    return QStringLiteral("exec ") + procedure + QLatin1Char(' ') + arguments.join(QLatin1Char(','));
}

QString ExecText::checkedText(Connection& connection) const
{
    ProcedureArguments::checkExecArguments(connection, procedure, texts);
    return text();
}
