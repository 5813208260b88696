#include "data/StaticParameter.h"

#include "data/RecordSet.h"
#include "data/modSQL.h"

#include <QRegularExpression>

namespace StaticParameter {

QString typeOf(const QString& name)
{
    const qsizetype at = name.lastIndexOf(QLatin1Char('_'));
    return at < 0 ? QString() : name.mid(at + 1);
}

bool isListed(const RecordSet& parameterView, const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (name == QLatin1String("0") || !plain.match(name).hasMatch()) return false;
    for (int r = 0; r < parameterView.recordCount(); ++r) {
        const Value& listed = parameterView.value(r, 0);
        if (!listed.isNull() && listed.toDisplayText() == name) return true;
    }
    return false;
}

QString quoted(const QString& name)
{
    return QLatin1Char('[') + name + QLatin1Char(']');
}

QString selectText(const QString& name, qint16 rank, qint16 stand, qint16 shelf, qint16 location)
{
    return QStringLiteral("select ") + quoted(name) + QStringLiteral(" from zelv_mag_Location_Item where Rank = ")
        + ToSqlNumber(Value(int(rank))) + QStringLiteral(" and Stand = ") + ToSqlNumber(Value(int(stand)))
        + QStringLiteral(" and  Shelf = ") + ToSqlNumber(Value(int(shelf))) + QStringLiteral(" and Location = ")
        + ToSqlNumber(Value(int(location)));
}

bool read(const Opener& open, qint16 rank, qint16 stand, qint16 shelf, qint16 location, const QString& name,
          QString& value)
{
    if (!isListed(open(ListText), name)) return false;
    const RecordSet& result = open(selectText(name, rank, stand, shelf, location));
    if (result.eof()) return false;
    value = NullToValue(result.field(0)).toText();
    return true;
}

}
