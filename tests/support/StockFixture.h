#pragma once

#include "platform/Value.h"
#include "support/TestDatabase.h"

#include <QString>
#include <functional>

// A purchase order 812 (number 4700 of 4 May 2009) with line 3 of 25 kg of flour packed by
// 10, an order 900 (number 5100) with line 0 of 20 kg of the same flour, the flour itself,
// and the users 1, 3 and 4.
inline void seedOrders(EmbeddedDatabase& db)
{
    db.run(QStringLiteral("INSERT INTO OUSR (UserID, User_Code) VALUES (1, 'manager'), (3, 'mag'), (4, 'prod')"));
    db.run(QStringLiteral("INSERT INTO OITM (ItemCode, ItemName, OnHand, InvntryUom, BLength1, BWidth1, BHeight1, "
                          "PurPackUn, PurPackMsr) VALUES ('M-1', 'Mąka', 0, 'kg', 40, 30, 20, 10, 'worek'), "
                          "('M-2', 'Cukier', 0, 'kg', NULL, NULL, NULL, NULL, NULL)"));
    db.run(QStringLiteral("INSERT INTO OPOR (DocEntry, DocNum, DocDate, CardCode) VALUES "
                          "(812, 4700, '2009-05-04 00:00:00.000', 'D1'), (813, 4701, NULL, 'D1')"));
    db.run(QStringLiteral("INSERT INTO POR1 (DocEntry, LineNum, ItemCode, Quantity, OpenQty) VALUES "
                          "(812, 3, 'M-1', 25, 25)"));
    db.run(QStringLiteral("INSERT INTO ORDR (DocEntry, DocNum, DocDate, CardCode) VALUES "
                          "(900, 5100, '2009-05-10 00:00:00.000', 'K1'), (901, NULL, NULL, 'K1')"));
    db.run(QStringLiteral("INSERT INTO RDR1 (DocEntry, LineNum, ItemCode, Quantity, OpenQty) VALUES "
                          "(900, 0, 'M-1', 20, 20)"));
}

// Row 2 stand 15 shelf 3 (capacity 100 each): location 1 kept for the flour holds three of its
// packages (10, 8 and 15); location 2 is kept for the sugar; location 3 is free. In the buffer a
// flour package of 95 waits; another of 5 went out on give-out document 1. Line 3 of order 812
// has the barcodes 0947000301 and 0947000302 numbered.
inline void seedStock(EmbeddedDatabase& db)
{
    seedOrders(db);
    db.run(QStringLiteral("INSERT INTO zelv_mag_Location (Rank, Stand, Shelf, Location, LocationCapacity, LocationQuantity, "
                          "LocationPercent, LocationIcon) VALUES (2, 15, 3, 1, 100, 33, 33, 'LA_Gran.ico'), "
                          "(2, 15, 3, 2, 100, 0, 0, 'LA_Pusta.ico'), (2, 15, 3, 3, 100, 0, 0, 'LA_Pusta.ico')"));
    db.run(QStringLiteral("INSERT INTO zelv_mag_Location_Item (Rank, Stand, Shelf, Location, ItemCode, StatLocation_cmb) "
                          "VALUES (2, 15, 3, 1, 'M-1', 0), (2, 15, 3, 2, 'M-2', 0)"));
    db.run(QStringLiteral("INSERT INTO Zelv_Mag_BarCode_Sur_Zelvarina (BarCode, ItemCode, Quantity, PlaceStatus, Rank, "
                          "Stand, Shelf, Location, DocEntry, LineNum) VALUES "
                          "('0947000309', 'M-1', 10, 'L', 2, 15, 3, 1, 812, 3), "
                          "('0947000310', 'M-1', 8, 'L', 2, 15, 3, 1, 812, 3), "
                          "('0947000311', 'M-1', 15, 'L', 2, 15, 3, 1, 812, 3), "
                          "('0947000308', 'M-1', 95, 'B', NULL, NULL, NULL, NULL, 812, 3)"));
    db.run(QStringLiteral("INSERT INTO Zelv_Mag_BarCode_Sur_Zelvarina (BarCode, ItemCode, Quantity, PlaceStatus, "
                          "GiveOutDocNum, GiveOutLineNum) VALUES ('0947000307', 'M-1', 5, 'W', 1, 1)"));
    db.run(QStringLiteral("UPDATE OITM SET OnHand = 128 WHERE ItemCode = 'M-1'"));
    db.run(QStringLiteral("INSERT INTO Zelv_mag_BarCode_Number_Sur (YearCode, DocEntry, DocNum, LineNum, NumberCode, "
                          "BarCode, ItemCode) VALUES (2009, 812, 4700, 3, 1, '0947000301', 'M-1'), "
                          "(2009, 812, 4700, 3, 2, '0947000302', 'M-1')"));
}

// One row of a failure table: the member's call and whether it gave its failure value.
struct FailingCall {
    QString member;
    std::function<bool()> givesFailureValue;
};
Q_DECLARE_METATYPE(FailingCall)
