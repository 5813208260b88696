#include "data/ExecText.h"

#include "data/modSQL.h"

ExecText& ExecText::number(const Value& value)
{
    arguments << ToSqlNumber(value);
    return *this;
}

ExecText& ExecText::string(const Value& value)
{
    arguments << ToSqlString(value);
    return *this;
}

QString ExecText::text() const
{
    return QStringLiteral("exec ") + procedure + QLatin1Char(' ') + arguments.join(QLatin1Char(','));
}
