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

namespace {

// A declaration taken apart: "NVARCHAR(40) COLLATE x" is NVARCHAR with the size text "40".
struct Declaration {
    QString name;
    QString size;   // what stands in the brackets, empty when there are none
    QString first;  // its first part ("19" of "19,6", "MAX")
    bool numbered = false;
    int n = 0;      // the first part as a number, when numbered

    explicit Declaration(const QString& declaredType)
    {
        QString declaration = declaredType.simplified().toUpper();
        if (const qsizetype collate = declaration.indexOf(QLatin1String(" COLLATE")); collate >= 0)
            declaration.truncate(collate);
        name = declaration.section(QLatin1Char('('), 0, 0).trimmed();
        size = declaration.section(QLatin1Char('('), 1).section(QLatin1Char(')'), 0, 0);
        first = size.section(QLatin1Char(','), 0, 0).trimmed();
        n = first.toInt(&numbered);
    }
};

const QStringList UnicodeTexts = {QStringLiteral("NVARCHAR"), QStringLiteral("NCHAR")};
const QStringList ByteTexts = {QStringLiteral("VARCHAR"), QStringLiteral("CHAR"), QStringLiteral("VARBINARY"),
                               QStringLiteral("BINARY")};

// The declared length in characters of a text or binary with a size: -1 for (MAX); nullopt
// for a size the server would not take, or another type.
std::optional<int> sizedLength(const Declaration& d)
{
    if (!UnicodeTexts.contains(d.name) && !ByteTexts.contains(d.name)) return std::nullopt;
    if (d.first == QLatin1String("MAX")) return -1;
    const int length = d.size.isEmpty() ? 1 : d.numbered ? d.n : -2;
    if (length < 1) return std::nullopt;
    return length;
}

}

std::optional<int> characterLength(const QString& declaredType)
{
    const Declaration d(declaredType);
    if (const std::optional<int> length = sizedLength(d)) return length;
    static const QList<std::pair<QString, int>> large = {
        {QStringLiteral("TEXT"), 2147483647}, {QStringLiteral("IMAGE"), 2147483647}, {QStringLiteral("NTEXT"), 1073741823}};
    for (const auto& [known, length] : large)
        if (d.name == known) return length;
    return std::nullopt;
}

std::optional<int> definedLength(const QString& declaredType)
{
    const Declaration d(declaredType);
    const QString& name = d.name;
    if (const std::optional<int> length = sizedLength(d))
        return *length > 0 && UnicodeTexts.contains(name) ? 2 * *length : *length;
    if (UnicodeTexts.contains(name) || ByteTexts.contains(name)) return std::nullopt;
    if (name == QLatin1String("DECIMAL") || name == QLatin1String("NUMERIC")) {
        const int precision = d.size.isEmpty() ? 18 : d.numbered ? d.n : 0;
        if (precision < 1 || precision > 38) return std::nullopt;
        return precision <= 9 ? 5 : precision <= 19 ? 9 : precision <= 28 ? 13 : 17;
    }
    static const QList<std::pair<QString, int>> fixed = {
        {QStringLiteral("BIGINT"), 8}, {QStringLiteral("INT"), 4}, {QStringLiteral("SMALLINT"), 2},
        {QStringLiteral("TINYINT"), 1}, {QStringLiteral("BIT"), 1}, {QStringLiteral("FLOAT"), 8},
        {QStringLiteral("REAL"), 4}, {QStringLiteral("MONEY"), 8}, {QStringLiteral("SMALLMONEY"), 4},
        {QStringLiteral("DATETIME"), 8}, {QStringLiteral("SMALLDATETIME"), 4}, {QStringLiteral("DATE"), 3},
        {QStringLiteral("UNIQUEIDENTIFIER"), 16}, {QStringLiteral("TEXT"), 16}, {QStringLiteral("NTEXT"), 16},
        {QStringLiteral("IMAGE"), 16},
    };
    for (const auto& [known, length] : fixed)
        if (name == known) return length;
    return std::nullopt;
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
