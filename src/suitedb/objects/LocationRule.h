#pragma once

#include "platform/Value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class ProcedureCall;

// What a location takes, one rule for every way a package comes onto a location (the
// receipt's put-away and proposals, the shift's move and proposals): it takes a package of an
// item when no other item lies there, when it is kept for that item or one of its groups or
// for nothing, and when the package fits in the room left.
namespace LocationRule {

struct Place {
    QList<Value> address;
    double capacity = 0;
    double held = 0;
    QStringList itemsLying;  // items of the packages with a quantity lying there
    QString assignedItem;    // zelv_mag_Location_Item, "" for none or "0"
    qint32 assignedGroup = 0;
};

// Every location, in address order.
QList<Place> allPlaces(ProcedureCall& call);
// One location; nothing when it does not exist.
std::optional<Place> placeAt(ProcedureCall& call, const QList<Value>& address);
// The material groups an item belongs to.
QList<qint32> groupsOf(ProcedureCall& call, const QString& itemCode);

// "C" the item lies there already and the package fits, "D" an empty location free or kept
// for the item or its group and the package fits, "P" such a location without room enough,
// "O" another item lies there, "" a location kept for something else. Only "C" and "D" take
// the package.
struct Verdict {
    QString status;
    QString description;
    bool free = false;  // an empty location kept for nothing
};
Verdict judge(const Place& place, const QString& itemCode, const QList<qint32>& groups, double quantity);
bool takes(const Verdict& verdict);

// Why the place does not take the package, "" when it does.
QString refusal(const Place& place, const Verdict& verdict, const QString& barCode, double quantity);

// A free place takes the material of the package that came onto it.
void claimIfFree(ProcedureCall& call, const Place& place, const QString& itemCode);

bool sameAddress(const QList<Value>& a, const QList<Value>& b);
// "rank/stand/shelf/location"
QString addressText(const QList<Value>& address);

}
