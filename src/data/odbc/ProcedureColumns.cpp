#include "data/odbc/ProcedureColumns.h"

#include "data/odbc/OdbcStatement.h"
#include "data/odbc/OdbcText.h"
#include "data/odbc/OdbcTypes.h"

#include <QStringList>
#include <algorithm>
#include <limits>
#include <optional>

namespace ProcedureColumns {

namespace {

// SQLProcedureColumns' result columns, numbered from 0.
enum Field { Catalog, Schema, Name, ColumnName, ColumnType, DataType, TypeName, ColumnSize, BufferLength,
             DecimalDigits, OrdinalPosition = 17 };

struct NameParts {
    QString catalog, schema, name;
};

NameParts split(const QString& procedure)
{
    const QStringList parts = procedure.split(QLatin1Char('.'));
    NameParts result;
    result.name = parts.last();
    if (parts.size() >= 2) result.schema = parts[parts.size() - 2];
    if (parts.size() >= 3) result.catalog = parts[parts.size() - 3];
    return result;
}

// SQL Server reports "name;1" (the procedure's group number).
QString withoutGroupNumber(const QString& name)
{
    const qsizetype semicolon = name.lastIndexOf(QLatin1Char(';'));
    return semicolon < 0 ? name : name.left(semicolon);
}

QString text(const RecordSet& rows, int row, int column)
{
    return column < rows.columnCount() ? rows.value(row, column).toDisplayText() : QString();
}

qint64 number(const RecordSet& rows, int row, int column, qint64 fallback)
{
    if (column >= rows.columnCount()) return fallback;
    const Value& value = rows.value(row, column);
    return value.isNull() || value.isEmpty() ? fallback : qint64(value.toDouble());
}

}

QList<ProcedureColumn> select(const RecordSet& rows, const QString& procedure)
{
    const NameParts wanted = split(procedure);
    std::optional<QString> schema;
    if (!wanted.schema.isEmpty()) schema = wanted.schema;
    struct Entry {
        ProcedureColumn column;
        qint64 ordinal;
    };
    QList<Entry> entries;
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (withoutGroupNumber(text(rows, row, Name)).compare(wanted.name, Qt::CaseInsensitive) != 0) continue;
        // Without a schema in the name, the first schema that has the procedure serves.
        const QString rowSchema = text(rows, row, Schema);
        if (!schema) schema = rowSchema;
        if (rowSchema.compare(*schema, Qt::CaseInsensitive) != 0) continue;

        ProcedureColumn column;
        column.sqlType = SQLSMALLINT(number(rows, row, DataType, SQL_WVARCHAR));
        column.columnSize = SQLULEN(qMax<qint64>(0, number(rows, row, ColumnSize, 0)));
        column.decimalDigits = SQLSMALLINT(number(rows, row, DecimalDigits, 0));
        column.info.name = text(rows, row, ColumnName);
        column.info.direction = OdbcTypes::direction(SQLSMALLINT(number(rows, row, ColumnType, SQL_PARAM_INPUT)));
        column.info.type = OdbcTypes::fieldType(column.sqlType);
        column.info.size = int(qMin<SQLULEN>(column.columnSize, SQLULEN(std::numeric_limits<int>::max())));
        // A text or binary of unlimited size ((max)) is reported with 0 or a size beyond what
        // the limited kinds allow.
        if (OdbcTypes::hasLength(column.sqlType) && OdbcTypes::isUnlimited(column.columnSize)) column.info.size = 0;
        entries.append({column, number(rows, row, OrdinalPosition, entries.size())});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        const bool aReturn = a.column.info.direction == ParameterDirection::ReturnValue;
        const bool bReturn = b.column.info.direction == ParameterDirection::ReturnValue;
        if (aReturn != bReturn) return aReturn;
        return a.ordinal < b.ordinal;
    });

    QList<ProcedureColumn> result;
    if (entries.isEmpty() || entries.first().column.info.direction != ParameterDirection::ReturnValue) {
        ProcedureColumn returnValue;
        returnValue.info = {QStringLiteral("@RETURN_VALUE"), ParameterDirection::ReturnValue, FieldType::Integer, 10};
        returnValue.columnSize = 10;
        result.append(returnValue);
    }
    for (const auto& entry : entries) result.append(entry.column);
    return result;
}

QList<ProcedureColumn> read(SQLHDBC connection, const QString& procedure, int timeoutSeconds)
{
    const NameParts parts = split(procedure);
    OdbcStatement statement(connection, timeoutSeconds);
    auto argument = [](const QString& part) { return part.isEmpty() ? nullptr : OdbcText::wide(part); };
    auto length = [](const QString& part) { return SQLSMALLINT(part.isEmpty() ? 0 : part.size()); };
    statement.check(SQLProcedureColumnsW(statement.handle(), argument(parts.catalog), length(parts.catalog),
                                         argument(parts.schema), length(parts.schema), OdbcText::wide(parts.name),
                                         length(parts.name), nullptr, 0));
    return select(statement.readFirstResultSet(), procedure);
}

}
