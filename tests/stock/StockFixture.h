#pragma once

#include "platform/Value.h"
#include "support/TestDatabase.h"

#include <QString>
#include <functional>

// A purchase order 812 (number 4700 of 4 May 2009) with line 3 of 25 kg of flour packed by
// 10, an order 900 (number 5100) with line 0 of the same flour, and the flour itself.
inline void seedOrders(EmbeddedDatabase& db)
{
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
                          "(900, 0, 'M-1', 12, 12)"));
}

// One row of a failure table: the member's call and whether it gave its failure value.
struct FailingCall {
    QString member;
    std::function<bool()> givesFailureValue;
};
Q_DECLARE_METATYPE(FailingCall)
