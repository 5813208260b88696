/*
 * Decides whether a warehouse location takes a package of an item. places reads each location with
 * its capacity, the summed quantity of packages lying there, the distinct items lying with a
 * quantity, and its assignment; allPlaces and placeAt wrap it. judge turns a Place, the item's
 * groups from groupsOf and the package quantity into a status, takes and refusal read that status,
 * and claimIfFree records the item on a place that had no assignment.
 */
#include "suitedb/objects/LocationRule.h"

#include "suitedb/engine/ProcedureCall.h"
#include "suitedb/objects/ProcedureChecks.h"

namespace LocationRule {

namespace {

QList<Place> places(ProcedureCall& call, const QString& where, const QList<Value>& binds)
{
    // held sums every package lying there, while the item list counts only packages with a
    // positive quantity; a location with several assignment rows comes back once per row.
    const RecordSet rows = call.query(
        QStringLiteral(
            "SELECT L.Rank, L.Stand, L.Shelf, L.Location, coalesce(L.LocationCapacity, 0), "
            "(SELECT coalesce(sum(P.Quantity), 0) FROM Zelv_Mag_BarCode_Sur_Zelvarina P WHERE P.PlaceStatus = 'L' "
            " AND P.Rank = L.Rank AND P.Stand = L.Stand AND P.Shelf = L.Shelf AND P.Location = L.Location), "
            "(SELECT group_concat(DISTINCT P.ItemCode) FROM Zelv_Mag_BarCode_Sur_Zelvarina P WHERE P.PlaceStatus = 'L' "
            " AND P.Quantity > 0 AND P.Rank = L.Rank AND P.Stand = L.Stand AND P.Shelf = L.Shelf "
            " AND P.Location = L.Location), "
            "coalesce(I.ItemCode, ''), coalesce(I.GroupSur, 0) "
            "FROM zelv_mag_Location L LEFT JOIN zelv_mag_Location_Item I ON I.Rank = L.Rank AND I.Stand = L.Stand "
            "AND I.Shelf = L.Shelf AND I.Location = L.Location ")
            + where + QStringLiteral(" ORDER BY L.Rank, L.Stand, L.Shelf, L.Location"),
        binds);
    QList<Place> found;
    for (const RecordSet::RowView r : rows.rows()) {
        // A row without a shelf is no place on a stand, as the stand detail draws it.
        if (r.at(2).isNull()) continue;
        Place p;
        p.address = {r.at(0), r.at(1), r.at(2), r.at(3)};
        p.capacity = r.at(4).toDouble();
        p.held = r.at(5).toDouble();
        // group_concat joins with commas, so "A1,B2" becomes two items.
        if (!r.at(6).isNull()) p.itemsLying = r.at(6).toText().split(QLatin1Char(','), Qt::SkipEmptyParts);
        p.assignedItem = r.at(7).toText();
        // An assigned item of "0" means none, the same as no row.
        if (p.assignedItem == QLatin1String("0")) p.assignedItem.clear();
        p.assignedGroup = r.at(8).toInt32();
        found.append(p);
    }
    return found;
}

}

QList<Place> allPlaces(ProcedureCall& call)
{
    return places(call, QString(), {});
}

std::optional<Place> placeAt(ProcedureCall& call, const QList<Value>& address)
{
    // An address with a null or empty part matches no location.
    for (const Value& v : address)
        if (v.isNull() || v.isEmpty()) return std::nullopt;
    const QList<Place> found =
        places(call, QStringLiteral("WHERE L.Rank = ? AND L.Stand = ? AND L.Shelf = ? AND L.Location = ?"), address);
    if (found.isEmpty()) return std::nullopt;
    // Only the first row is used when the join yields more than one.
    return found.first();
}

QList<qint32> groupsOf(ProcedureCall& call, const QString& itemCode)
{
    QList<qint32> groups;
    const RecordSet rows = call.query(QStringLiteral("SELECT GroupSur FROM zelv_mag_Group_Item WHERE ItemCode = ?"),
                                      {itemCode});
    for (const RecordSet::RowView r : rows.rows()) groups << r.at(0).toInt32();
    return groups;
}

Verdict judge(const Place& place, const QString& itemCode, const QList<qint32>& groups, double quantity)
{
    const double room = place.capacity - place.held;
    // Tolerance lets a package equal to or slightly above the room fit: capacity 100 with 70 held
    // takes a package of 30.
    const bool fits = room + ProcedureChecks::Tolerance >= quantity;
    bool other = false;
    bool same = false;
    for (const QString& lying : place.itemsLying) {
        if (lying.compare(itemCode, Qt::CaseInsensitive) == 0)
            same = true;
        else
            other = true;
    }
    // Another item lying there refuses before size or assignment is looked at; the same item lying
    // there ignores the assignment.
    if (other) return {QStringLiteral("O"), QStringLiteral("Na lokalizacji leży inny surowiec"), false};
    if (same)
        return fits ? Verdict{QStringLiteral("C"), QStringLiteral("Ten sam surowiec, wolne miejsce"), false}
                    : Verdict{QStringLiteral("P"), QStringLiteral("Ten sam surowiec, za mało miejsca"), false};
    const bool forItem = place.assignedItem.compare(itemCode, Qt::CaseInsensitive) == 0;
    const bool forGroup = place.assignedGroup > 0 && groups.contains(place.assignedGroup);
    const bool free = place.assignedItem.isEmpty() && place.assignedGroup <= 0;
    // Kept for another item, or for a group the item is not in: empty status.
    if (!forItem && !forGroup && !free) return {};
    // free stays true here for an unassigned empty location even without room.
    if (!fits) return {QStringLiteral("P"), QStringLiteral("Pusta lokalizacja, za mało miejsca"), free};
    return {QStringLiteral("D"),
            forItem    ? QStringLiteral("Pusta lokalizacja surowca")
            : forGroup ? QStringLiteral("Pusta lokalizacja grupy surowca")
                       : QStringLiteral("Wolna lokalizacja"),
            free};
}

bool takes(const Verdict& verdict)
{
    // P, O and the empty status all refuse.
    return verdict.status == QLatin1String("C") || verdict.status == QLatin1String("D");
}

QString refusal(const Place& place, const Verdict& verdict, const QString& barCode, double quantity)
{
    const QString where = addressText(place.address);
    if (verdict.status == QLatin1String("O"))
        return QStringLiteral("Na lokalizacji %1 leży inny surowiec.").arg(where);
    if (verdict.status == QLatin1String("P"))
        return QStringLiteral("Na lokalizacji %1 brak miejsca na paczkę %2 (wolne %3, paczka %4).")
            .arg(where, barCode)
            .arg(place.capacity - place.held)
            .arg(quantity);
    if (verdict.status.isEmpty())
        return QStringLiteral("Lokalizacja %1 jest przeznaczona dla innego surowca.").arg(where);
    // C and D take the package, so no reason is given.
    return {};
}

void claimIfFree(ProcedureCall& call, const Place& place, const QString& itemCode)
{
    // Places already kept for an item or a group keep their assignment.
    if (!place.assignedItem.isEmpty() || place.assignedGroup > 0) return;
    const QList<Value> item{Value(itemCode)};
    // The INSERT adds the assignment row when it is missing, OR IGNORE skipping it where a
    // constraint would be broken; the UPDATE then sets the item and its OITM name, binding the
    // code twice before the address.
    call.run(QStringLiteral("INSERT OR IGNORE INTO zelv_mag_Location_Item (Rank, Stand, Shelf, Location, "
                            "StatLocation_cmb) VALUES (?, ?, ?, ?, 0)"),
             place.address);
    call.run(QStringLiteral("UPDATE zelv_mag_Location_Item SET ItemCode = ?, ItemName = "
                            "(SELECT ItemName FROM OITM WHERE ItemCode = ?) "
                            "WHERE Rank = ? AND Stand = ? AND Shelf = ? AND Location = ?"),
             item + item + place.address);
}

bool sameAddress(const QList<Value>& a, const QList<Value>& b)
{
    // Both lists need at least four parts; each is compared by its int32 value.
    for (int i = 0; i < 4; ++i)
        if (a.at(i).toInt32() != b.at(i).toInt32()) return false;
    return true;
}

QString addressText(const QList<Value>& a)
{
    // Address 1, 2, 3, 4 gives "1/2/3/4".
    return QStringLiteral("%1/%2/%3/%4").arg(a.at(0).toDisplayText(), a.at(1).toDisplayText(), a.at(2).toDisplayText(),
                                             a.at(3).toDisplayText());
}

}
