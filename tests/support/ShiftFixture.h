#pragma once

// The warehouse the shifting tests share: a source location with three packages of M-1 and
// targets of every kind around it.

#include "suitedb/engine/EmbeddedConnection.h"
#include "suitedb/engine/EmbeddedDatabase.h"
#include "support/MapIconNames.h"
#include "support/TestDatabase.h"

namespace shiftfixture {

using Address = QList<int>;

// The arguments that name a user's shift work set.
inline ProcedureInputs workSet(int user = 12)
{
    return ProcedureInputs()
        .set("@UserSign", user)
        .set("@Aplication", QStringLiteral("Z"))
        .set("@Operation", QStringLiteral("S"));
}

// The icons a map of this warehouse asks for: the map's own with the markers of rows 1 and 2,
// and the location icons seed writes.
inline QStringList iconNames()
{
    return mapIconNames({1, 2}) + QStringList{"LA_Gran.ico", "LA_Metal.ico", "LA_Pusta.ico"};
}

// Row 1 stand 1: the source 1/1/1/1 (M-1 of group 5: 20, 30 and 10), 1/1/1/2 with M-1 and room 50,
// 1/1/1/3 with M-1 and room 5, 1/1/2/1 holding X-9, 1/1/2/2 kept empty for group 5.
// Row 2 stand 1: 2/1/1/1 free, 2/1/1/2 kept for X-9 and empty, 2/1/1/3 free with room 10.
inline void seed(EmbeddedDatabase& db)
{
    db.run("INSERT INTO zelv_mag_Stand (Rank, Stand, StandIcon, ShelfCount, StandLeft, StandTop) VALUES "
           "(1, 1, 'Reg.ico', 2, 1000, 3000), (2, 1, 'Reg.ico', 1, 3000, 3000)");
    db.run("INSERT INTO OUSR (UserID, User_Code) VALUES (12, 'mag'), (13, 'mag2')");
    db.run("INSERT INTO OITM (ItemCode, ItemName, OnHand, InvntryUom) VALUES ('M-1', 'Mąka', 160, 'kg'), ('M-2', 'Cukier', 0, 'kg'), ('X-9', 'Sól', 40, 'kg')");
    db.run("INSERT INTO zelv_mag_Location_Group (GroupSur, GroupSurName) VALUES (5, 'Sypkie')");
    db.run("INSERT INTO zelv_mag_Group_Item VALUES (5, 'M-1'), (5, 'M-2')");
    const QList<QList<Value>> locations{
        {1, 1, 1, 1, 100, "LA_Gran.ico", "M-1", 5}, {1, 1, 1, 2, 100, "LA_Gran.ico", "M-1", Value::null()},
        {1, 1, 1, 3, 100, "LA_Gran.ico", "M-1", Value::null()}, {1, 1, 2, 1, 100, "LA_Metal.ico", "X-9", Value::null()},
        {1, 1, 2, 2, 100, "LA_Pusta.ico", "", 5},                {2, 1, 1, 1, 100, "LA_Pusta.ico", Value::null(), Value::null()},
        {2, 1, 1, 2, 100, "LA_Pusta.ico", "X-9", Value::null()}, {2, 1, 1, 3, 10, "LA_Pusta.ico", Value::null(), Value::null()}};
    for (const QList<Value>& l : locations) {
        db.run("INSERT INTO zelv_mag_Location (Rank, Stand, Shelf, Location, LocationCapacity, LocationIcon) "
               "VALUES (?, ?, ?, ?, ?, ?)",
               l.mid(0, 6));
        if (!l.at(6).isNull())
            db.run("INSERT INTO zelv_mag_Location_Item (Rank, Stand, Shelf, Location, ItemCode, GroupSur, "
                   "StatLocation_cmb) VALUES (?, ?, ?, ?, ?, ?, 0)",
                   l.mid(0, 4) + QList<Value>{l.at(6), l.at(7)});
    }
    const QList<QList<Value>> packages{{"1001", "M-1", 20, 1, 1, 1, 1}, {"1002", "M-1", 30, 1, 1, 1, 1},
                                       {"1003", "M-1", 10, 1, 1, 1, 1}, {"1004", "M-1", 50, 1, 1, 1, 2},
                                       {"1005", "M-1", 95, 1, 1, 1, 3}, {"1006", "X-9", 40, 1, 1, 2, 1}};
    for (const QList<Value>& p : packages)
        db.run("INSERT INTO Zelv_Mag_BarCode_Sur_Zelvarina (BarCode, ItemCode, Quantity, PlaceStatus, Rank, Stand, "
               "Shelf, Location) VALUES (?, ?, ?, 'L', ?, ?, ?, ?)",
               p);
    db.run("INSERT INTO Zelv_Mag_BarCode_Sur_Zelvarina (BarCode, ItemCode, Quantity, PlaceStatus, Rank, Stand, Shelf, "
           "Location, Active) VALUES ('1007', 'M-1', 0, 'L', 1, 1, 1, 1, 'N')");
    db.run("UPDATE zelv_mag_Location SET LocationQuantity = (SELECT coalesce(sum(Quantity), 0) FROM "
           "Zelv_Mag_BarCode_Sur_Zelvarina P WHERE P.Rank = zelv_mag_Location.Rank AND P.Stand = zelv_mag_Location.Stand "
           "AND P.Shelf = zelv_mag_Location.Shelf AND P.Location = zelv_mag_Location.Location)");
}

}
