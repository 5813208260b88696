/*
 * Answers the catalogue procedure sp_sproc_columns without running it: procedureColumnsCall
 * recognises a call in a batch's text and splits its arguments, askedProcedure picks the procedure
 * name out of them, and procedureColumns builds the result set from the procedure's parameters.
 * Each parameter's kind is mapped through describe to fixed type metadata, using the ODBC
 * constants from the sql headers. The parsing is a hand-written scan with one index advanced by
 * every helper; any text it cannot read makes the whole call unrecognised.
 */
#include "tds/TdsProcedureColumns.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

namespace Tds {

namespace {

// How the server describes a parameter of a kind.
struct Described {
    // Each field fills the result column of the same name; the Value fields are the ones that can
    // be NULL.
    int dataType;
    const char* typeName;
    int precision;
    int length;
    Value scale;
    Value radix;
    int sqlDataType;
    Value dateTimeSub;
    Value octetLength;
    int serverType;
};

// A text's length: a limited one its characters and bytes, an unlimited one ((max)) 0 for
// both, as the server's catalogue reports SQL_SS_LENGTH_UNLIMITED, under the varying kind.
Described describeText(bool unicode, int length)
{
    const Value null = Value::null();
    // Example: a unicode text of 40 characters reports precision 40, length 80 and an octet length
    // of 80; a length of 0 reports 0 for all three.
    const int bytes = unicode ? 2 * length : length;
    if (unicode) return {SQL_WVARCHAR, "nvarchar", length, bytes, null, null, SQL_WVARCHAR, null, bytes, 39};
    return {SQL_VARCHAR, "varchar", length, bytes, null, null, SQL_VARCHAR, null, bytes, 39};
}

Described describe(const ParameterInfo& parameter)
{
    const Value null = Value::null();
    switch (parameter.type) {
    case FieldType::TinyInt: return {SQL_TINYINT, "tinyint", 3, 1, 0, 10, SQL_TINYINT, null, null, 38};
    case FieldType::SmallInt: return {SQL_SMALLINT, "smallint", 5, 2, 0, 10, SQL_SMALLINT, null, null, 38};
    case FieldType::Integer: return {SQL_INTEGER, "int", 10, 4, 0, 10, SQL_INTEGER, null, null, 38};
    case FieldType::BigInt: return {SQL_BIGINT, "bigint", 19, 8, 0, 10, SQL_BIGINT, null, null, 38};
    case FieldType::Boolean: return {SQL_BIT, "bit", 1, 1, null, null, SQL_BIT, null, null, 50};
    case FieldType::Single: return {SQL_REAL, "real", 7, 4, null, 10, SQL_REAL, null, null, 109};
    case FieldType::Double: return {SQL_FLOAT, "float", 15, 8, null, 10, SQL_FLOAT, null, null, 109};
    // Currency is reported the same way as numeric, with precision 19 and scale 6.
    case FieldType::Numeric: case FieldType::Currency:
        return {SQL_NUMERIC, "numeric", 19, 21, 6, 10, SQL_NUMERIC, null, null, 108};
    case FieldType::DBTimeStamp: return {SQL_TYPE_TIMESTAMP, "datetime", 23, 16, 3, null, SQL_DATETIME, 3, null, 111};
    case FieldType::Char: case FieldType::VarChar: case FieldType::LongVarChar:
        return describeText(false, parameter.size);
    default:
        // Unicode texts, and the kinds the embedded database keeps as text.
        return describeText(true, isCharacterType(parameter.type) ? parameter.size : 4000);
    }
}

int columnType(ParameterDirection direction)
{
    switch (direction) {
    case ParameterDirection::ReturnValue: return SQL_RETURN_VALUE;
    // The server cannot tell an OUTPUT parameter from an input-output one.
    case ParameterDirection::Output: case ParameterDirection::InputOutput: return SQL_PARAM_INPUT_OUTPUT;
    default: return SQL_PARAM_INPUT;
    }
}

bool isBlank(QChar c)
{
    return c.isSpace();
}

QString unbracketed(QString part)
{
    // Brackets come off only when they enclose the whole part, and only one pair.
    if (part.startsWith(QLatin1Char('[')) && part.endsWith(QLatin1Char(']'))) part = part.mid(1, part.size() - 2);
    return part;
}

// Reads the literal at text[i]: N'..' or '..' (quotes doubled inside), a number, or NULL.
std::optional<std::optional<QString>> literalAt(const QString& text, qsizetype& i)
{
    const qsizetype n = text.size();
    // The N prefix is skipped only before a quote, so a bare word such as NULL is still read as a
    // word.
    if (i < n && (text[i] == QLatin1Char('N') || text[i] == QLatin1Char('n')) && i + 1 < n && text[i + 1] == QLatin1Char('\''))
        ++i;
    if (i < n && text[i] == QLatin1Char('\'')) {
        QString value;
        for (++i;; ++i) {
            if (i >= n) return std::nullopt;
            if (text[i] == QLatin1Char('\'')) {
                // A doubled quote inside the literal stands for one quote: 'it''s' reads as it's.
                if (i + 1 < n && text[i + 1] == QLatin1Char('\'')) {
                    value += QLatin1Char('\'');
                    ++i;
                    continue;
                }
                ++i;
                return std::optional<QString>(value);
            }
            value += text[i];
        }
    }
    const qsizetype start = i;
    while (i < n && text[i] != QLatin1Char(',') && !isBlank(text[i])) ++i;
    const QString word = text.mid(start, i - start);
    if (word.isEmpty()) return std::nullopt;
    if (word.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0) return std::optional<QString>();
    return std::optional<QString>(word);
}

}

bool isProcedureColumns(const QString& name)
{
    // Only the last dot-separated part counts, so "[master].[dbo].[sp_sproc_columns]" matches, in
    // any case.
    const QString last = unbracketed(name.section(QLatin1Char('.'), -1).trimmed());
    return last.compare(QLatin1String("sp_sproc_columns"), Qt::CaseInsensitive) == 0;
}

std::optional<QList<CatalogArgument>> procedureColumnsCall(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] { while (i < n && isBlank(text[i])) ++i; };
    auto word = [&] {
        skipBlanks();
        const qsizetype start = i;
        while (i < n && !isBlank(text[i]) && text[i] != QLatin1Char(',')) ++i;
        return text.mid(start, i - start);
    };
    // An optional EXEC or EXECUTE comes first, then the procedure's name.
    QString first = word();
    if (first.compare(QLatin1String("exec"), Qt::CaseInsensitive) == 0
        || first.compare(QLatin1String("execute"), Qt::CaseInsensitive) == 0)
        first = word();
    if (!isProcedureColumns(first)) return std::nullopt;

    QList<CatalogArgument> arguments;
    skipBlanks();
    while (i < n) {
        // A semicolon ends the argument list; anything after it is not read.
        if (text[i] == QLatin1Char(';')) break;
        CatalogArgument argument;
        // A named argument is "@name = literal"; without the equals sign the whole call is treated
        // as unrecognised.
        if (text[i] == QLatin1Char('@')) {
            const qsizetype start = i;
            while (i < n && text[i] != QLatin1Char('=') && !isBlank(text[i])) ++i;
            argument.name = text.mid(start, i - start);
            skipBlanks();
            if (i >= n || text[i] != QLatin1Char('=')) return std::nullopt;
            ++i;
            skipBlanks();
        }
        const auto literal = literalAt(text, i);
        if (!literal) return std::nullopt;
        argument.value = *literal;
        arguments.append(argument);
        skipBlanks();
        // Arguments are separated by a comma. Example: "exec sp_sproc_columns N'GetItems',
        // @procedure_owner = 'dbo'" gives a positional GetItems and a named dbo.
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            skipBlanks();
        }
    }
    return arguments;
}

QString askedProcedure(const QList<CatalogArgument>& arguments)
{
    // A named @procedure_name wins over any positional argument; a NULL value or no argument at
    // all gives an empty name.
    for (const CatalogArgument& argument : arguments)
        if (argument.name.compare(QLatin1String("@procedure_name"), Qt::CaseInsensitive) == 0)
            return argument.value.value_or(QString());
    for (const CatalogArgument& argument : arguments)
        if (argument.name.isEmpty()) return argument.value.value_or(QString());
    return QString();
}

RecordSet procedureColumns(const QString& database, const QString& procedure, const QList<ParameterInfo>& parameters)
{
    using C = RecordSet::Column;
    // The twenty columns of the result, in the order each row below lists its values.
    QList<C> columns{
        {QStringLiteral("PROCEDURE_QUALIFIER"), FieldType::VarWChar}, {QStringLiteral("PROCEDURE_OWNER"), FieldType::VarWChar},
        {QStringLiteral("PROCEDURE_NAME"), FieldType::VarWChar},     {QStringLiteral("COLUMN_NAME"), FieldType::VarWChar},
        {QStringLiteral("COLUMN_TYPE"), FieldType::SmallInt},        {QStringLiteral("DATA_TYPE"), FieldType::SmallInt},
        {QStringLiteral("TYPE_NAME"), FieldType::VarWChar},          {QStringLiteral("PRECISION"), FieldType::Integer},
        {QStringLiteral("LENGTH"), FieldType::Integer},              {QStringLiteral("SCALE"), FieldType::SmallInt},
        {QStringLiteral("RADIX"), FieldType::SmallInt},              {QStringLiteral("NULLABLE"), FieldType::SmallInt},
        {QStringLiteral("REMARKS"), FieldType::VarChar},             {QStringLiteral("COLUMN_DEF"), FieldType::VarWChar},
        {QStringLiteral("SQL_DATA_TYPE"), FieldType::SmallInt},      {QStringLiteral("SQL_DATETIME_SUB"), FieldType::SmallInt},
        {QStringLiteral("CHAR_OCTET_LENGTH"), FieldType::Integer},   {QStringLiteral("ORDINAL_POSITION"), FieldType::Integer},
        {QStringLiteral("IS_NULLABLE"), FieldType::VarChar},         {QStringLiteral("SS_DATA_TYPE"), FieldType::TinyInt},
    };
    QList<RecordSet::Row> rows;
    for (qsizetype i = 0; i < parameters.size(); ++i) {
        const ParameterInfo& parameter = parameters[i];
        const bool returnValue = parameter.direction == ParameterDirection::ReturnValue;
        // A return value is always described as an int with size 10, whatever type the parameter
        // carries.
        const Described d = describe(returnValue ? ParameterInfo{parameter.name, parameter.direction, FieldType::Integer, 10}
                                                 : parameter);
        // The procedure's name gets a ";1" suffix and its owner is always dbo. A return value
        // reports NULLABLE 0, IS_NULLABLE "NO" and server type 56; ORDINAL_POSITION is the
        // parameter's index, so the first one is 0.
        rows.append({database, QStringLiteral("dbo"), procedure + QStringLiteral(";1"), parameter.name,
                     columnType(parameter.direction), d.dataType, QString::fromLatin1(d.typeName), d.precision, d.length,
                     d.scale, d.radix, returnValue ? 0 : 1, Value::null(), Value::null(), d.sqlDataType, d.dateTimeSub,
                     d.octetLength, int(i), returnValue ? QStringLiteral("NO") : QStringLiteral("YES"),
                     returnValue ? 56 : d.serverType});
    }
    return RecordSet(std::move(columns), rows);
}

}
