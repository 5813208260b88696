/*
 * Keeps a location's stored fill in step with the packages lying on it. refresh recomputes the
 * quantity from the package table, then the percentage through percentExpression, which reads that
 * stored quantity, and then rewrites the icon. The icon name carries a size code and a kind;
 * splitIcon and sizeFromName give the size, and kindOfItem gives the kind of a location that stops
 * being empty.
 */
#include "suitedb/objects/LocationFill.h"

#include "suitedb/engine/ProcedureCall.h"

#include <QRegularExpression>

namespace LocationFill {

QString percentExpression()
{
    // Capacity 200 with quantity 50 gives round(100.0 * 50 / 200) = 25; a null quantity counts as
    // 0, and a null or non-positive capacity gives 0 without dividing.
    return QStringLiteral("CASE WHEN LocationCapacity > 0 "
                          "THEN round(100.0 * coalesce(LocationQuantity, 0) / LocationCapacity) ELSE 0 END");
}

namespace {

const QString EmptyKind = QStringLiteral("Pusta");

// "LA_Metal.ico" -> size "LA", kind "Metal".
bool splitIcon(const QString& icon, QString& size, QString& kind)
{
    // Case-insensitive, so "la_metal.ICO" also splits; the size keeps the icon's own case.
    static const QRegularExpression pattern(QStringLiteral("^(L[ABC])_(.+)\\.ico$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = pattern.match(icon);
    if (!m.hasMatch()) return false;
    size = m.captured(1);
    kind = m.captured(2);
    return true;
}

// The size code part of the location's name as the map writes it (row_stand_shelf_location_size_n).
QString sizeFromName(const QString& name)
{
    const QStringList parts = name.split(QLatin1Char('_'));
    // Needs at least five parts: "1_2_3_4_LB" gives "LB", while "1_2_3_4" gives no size.
    return parts.size() > 4 ? parts.at(4) : QString();
}

QString kindOfItem(ProcedureCall& call, const QString& itemCode)
{
    // Icons of the locations the item is assigned to with a zero or null StatLocation_cmb, in
    // address order.
    const RecordSet icons = call.query(
        QStringLiteral("SELECT L.LocationIcon FROM zelv_mag_Location L JOIN zelv_mag_Location_Item I "
                       "ON I.Rank = L.Rank AND I.Stand = L.Stand AND I.Shelf = L.Shelf AND I.Location = L.Location "
                       "WHERE I.ItemCode = ? AND coalesce(I.StatLocation_cmb, 0) = 0 AND L.LocationIcon IS NOT NULL "
                       "ORDER BY L.Rank, L.Stand, L.Shelf, L.Location"),
        {itemCode});
    for (const RecordSet::RowView row : icons.rows()) {
        QString size, kind;
        // The first icon that parses and is not the empty kind gives the kind; "" when none does.
        if (splitIcon(row.at(0).toText(), size, kind) && kind.compare(EmptyKind, Qt::CaseInsensitive) != 0)
            return kind;
    }
    return QString();
}

}

void refresh(ProcedureCall& call, const QList<Value>& address)
{
    const QString where = QStringLiteral(" WHERE Rank = ? AND Stand = ? AND Shelf = ? AND Location = ?");
    // The address is bound twice, first for the package subquery, then for the outer WHERE.
    call.run(QStringLiteral("UPDATE zelv_mag_Location SET LocationQuantity = (SELECT coalesce(sum(Quantity), 0) "
                            "FROM Zelv_Mag_BarCode_Sur_Zelvarina P WHERE P.PlaceStatus = 'L' AND P.Rank = ? "
                            "AND P.Stand = ? AND P.Shelf = ? AND P.Location = ?)")
                 + where,
             address + address);
    // Must follow the quantity update, as the expression reads the stored LocationQuantity.
    call.run(QStringLiteral("UPDATE zelv_mag_Location SET LocationPercent = ") + percentExpression() + where, address);

    const RecordSet location = call.query(
        QStringLiteral("SELECT L.LocationIcon, L.LocationName, L.LocationQuantity, "
                       "(SELECT P.ItemCode FROM Zelv_Mag_BarCode_Sur_Zelvarina P WHERE P.PlaceStatus = 'L' "
                       "AND P.Quantity > 0 AND P.Rank = L.Rank AND P.Stand = L.Stand AND P.Shelf = L.Shelf "
                       "AND P.Location = L.Location ORDER BY P.BarCode LIMIT 1) FROM zelv_mag_Location L "
                       "WHERE L.Rank = ? AND L.Stand = ? AND L.Shelf = ? AND L.Location = ?"),
        address);
    if (location.recordCount() == 0) return;
    const QString icon = location.value(0, 0).toDisplayText();  // a location may have no icon yet
    QString size, kind;
    // Without a parsable icon the size comes from the name and the kind stays empty, so a
    // non-empty location then looks its kind up.
    if (!splitIcon(icon, size, kind)) {
        size = sizeFromName(location.value(0, 1).toDisplayText());
        kind.clear();
    }
    if (size.isEmpty()) return;
    QString newKind = kind;
    if (location.value(0, 2).toDouble() <= 0)
        newKind = EmptyKind;
    else if (kind.isEmpty() || kind.compare(EmptyKind, Qt::CaseInsensitive) == 0)
        newKind = kindOfItem(call, location.value(0, 3).toText());
    // No write when no kind was found or the icon would not change, e.g. a filled "LA_Metal.ico"
    // stays as it is.
    if (newKind.isEmpty() || newKind == kind) return;
    call.run(QStringLiteral("UPDATE zelv_mag_Location SET LocationIcon = ?") + where,
             QList<Value>{size + QLatin1Char('_') + newKind + QStringLiteral(".ico")} + address);
}

}
