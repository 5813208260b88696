#include "suitedb/engine/ColumnKinds.h"

#include <QList>

namespace ColumnKinds {

std::optional<FieldType> fromDeclaration(const QString& declaredType)
{
    QString name = declaredType.section(QLatin1Char('('), 0, 0).simplified().toUpper();
    if (const qsizetype collate = name.indexOf(QLatin1String(" COLLATE")); collate >= 0)
        name.truncate(collate);
    if (name.isEmpty()) return std::nullopt;

    static const QList<std::pair<QString, FieldType>> exact = {
        {QStringLiteral("NVARCHAR"), FieldType::VarWChar}, {QStringLiteral("TEXT"), FieldType::VarWChar},
        {QStringLiteral("VARCHAR"), FieldType::VarChar}, {QStringLiteral("CHAR"), FieldType::Char},
        {QStringLiteral("NCHAR"), FieldType::WChar}, {QStringLiteral("NTEXT"), FieldType::LongVarWChar},
        {QStringLiteral("INT"), FieldType::Integer}, {QStringLiteral("INTEGER"), FieldType::Integer},
        {QStringLiteral("SMALLINT"), FieldType::SmallInt}, {QStringLiteral("TINYINT"), FieldType::TinyInt},
        {QStringLiteral("BIGINT"), FieldType::BigInt}, {QStringLiteral("BIT"), FieldType::Boolean},
        {QStringLiteral("BOOLEAN"), FieldType::Boolean}, {QStringLiteral("FLOAT"), FieldType::Double},
        {QStringLiteral("DOUBLE"), FieldType::Double}, {QStringLiteral("DOUBLE PRECISION"), FieldType::Double},
        {QStringLiteral("REAL"), FieldType::Single}, {QStringLiteral("DECIMAL"), FieldType::Numeric},
        {QStringLiteral("NUMERIC"), FieldType::Numeric}, {QStringLiteral("MONEY"), FieldType::Currency},
        {QStringLiteral("SMALLMONEY"), FieldType::Currency}, {QStringLiteral("DATETIME"), FieldType::DBTimeStamp},
        {QStringLiteral("DATETIME2"), FieldType::DBTimeStamp}, {QStringLiteral("SMALLDATETIME"), FieldType::DBTimeStamp},
        {QStringLiteral("DATE"), FieldType::DBTimeStamp}, {QStringLiteral("UNIQUEIDENTIFIER"), FieldType::Guid},
        {QStringLiteral("VARBINARY"), FieldType::VarBinary}, {QStringLiteral("IMAGE"), FieldType::LongVarBinary},
        {QStringLiteral("BLOB"), FieldType::LongVarBinary},
    };
    for (const auto& [known, type] : exact)
        if (name == known) return type;

    // Anything else by SQLite's own affinity rules.
    if (name.contains(QLatin1String("INT"))) return FieldType::Integer;
    if (name.contains(QLatin1String("CHAR")) || name.contains(QLatin1String("CLOB")) || name.contains(QLatin1String("TEXT")))
        return FieldType::VarWChar;
    if (name.contains(QLatin1String("REAL")) || name.contains(QLatin1String("FLOA")) || name.contains(QLatin1String("DOUB")))
        return FieldType::Double;
    return FieldType::Numeric;
}

QString serverTypeName(FieldType type)
{
    switch (type) {
    case FieldType::SmallInt: return QStringLiteral("smallint");
    case FieldType::Integer: return QStringLiteral("int");
    case FieldType::TinyInt: return QStringLiteral("tinyint");
    case FieldType::BigInt: return QStringLiteral("bigint");
    case FieldType::Boolean: return QStringLiteral("bit");
    case FieldType::Single: return QStringLiteral("real");
    case FieldType::Double: return QStringLiteral("float");
    case FieldType::Numeric: return QStringLiteral("numeric");
    case FieldType::Currency: return QStringLiteral("money");
    case FieldType::DBTimeStamp: return QStringLiteral("datetime");
    case FieldType::Guid: return QStringLiteral("uniqueidentifier");
    case FieldType::Char: return QStringLiteral("char");
    case FieldType::WChar: return QStringLiteral("nchar");
    case FieldType::VarChar: case FieldType::LongVarChar: return QStringLiteral("varchar");
    case FieldType::Binary: case FieldType::VarBinary: case FieldType::LongVarBinary: return QStringLiteral("varbinary");
    default: return QStringLiteral("nvarchar");
    }
}

bool isInteger(FieldType type)
{
    return type == FieldType::SmallInt || type == FieldType::Integer || type == FieldType::TinyInt
           || type == FieldType::BigInt;
}

bool isFloating(FieldType type)
{
    return type == FieldType::Single || type == FieldType::Double || type == FieldType::Numeric
           || type == FieldType::Currency;
}

}
