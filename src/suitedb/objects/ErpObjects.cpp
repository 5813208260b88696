#include "suitedb/objects/SuiteObjects.h"

// The ERP's tables that the warehouse reads, declared once for the whole database: the item
// master with its purchase packing data, the purchase orders and the customer orders with
// their lines. Their numbers are finite, as the server's float is: no NaN, no infinity.

namespace {

// Blength1, Bwidth1, BHeight1: a purchase package's dimensions; PurPackUn the quantity in
// one package, PurPackMsr the package's unit.
const char* const ItemTable = R"(
CREATE TABLE OITM (
    ItemCode NVARCHAR(50) COLLATE Polish_CI_AS PRIMARY KEY,
    ItemName NVARCHAR(200) COLLATE Polish_CI_AS,
    OnHand FLOAT CHECK (abs(OnHand) <= 1e308),
    InvntryUom NVARCHAR(20) COLLATE Polish_CI_AS,
    BLength1 FLOAT CHECK (abs(BLength1) <= 1e308),
    BWidth1 FLOAT CHECK (abs(BWidth1) <= 1e308),
    BHeight1 FLOAT CHECK (abs(BHeight1) <= 1e308),
    PurPackUn FLOAT CHECK (abs(PurPackUn) <= 1e308),
    PurPackMsr NVARCHAR(20) COLLATE Polish_CI_AS
))";

// A document of the ERP (purchase order OPOR, order ORDR) and its lines (POR1, RDR1).
QString documentTable(const QString& name)
{
    return QStringLiteral(R"(
CREATE TABLE %1 (
    DocEntry INT PRIMARY KEY,
    DocNum INT,
    DocDate DATETIME,
    CardCode NVARCHAR(15) COLLATE Polish_CI_AS,
    CardName NVARCHAR(100) COLLATE Polish_CI_AS,
    DocStatus NVARCHAR(1) COLLATE Polish_CI_AS
))").arg(name);
}

QString documentLineTable(const QString& name, const QString& document)
{
    return QStringLiteral(R"(
CREATE TABLE %1 (
    DocEntry INT NOT NULL REFERENCES %2 (DocEntry),
    LineNum INT NOT NULL,
    ItemCode NVARCHAR(50) COLLATE Polish_CI_AS,
    Dscription NVARCHAR(200) COLLATE Polish_CI_AS,
    Quantity FLOAT CHECK (Quantity >= 0 AND Quantity <= 1e308),
    OpenQty FLOAT CHECK (OpenQty >= 0 AND OpenQty <= 1e308),
    LineStatus NVARCHAR(1) COLLATE Polish_CI_AS,
    PRIMARY KEY (DocEntry, LineNum)
))").arg(name, document);
}

}

void registerErpObjects(SuiteCatalog& catalog)
{
    catalog.addSchema(QString::fromUtf8(ItemTable));
    catalog.addSchema(documentTable(QStringLiteral("OPOR")));
    catalog.addSchema(documentLineTable(QStringLiteral("POR1"), QStringLiteral("OPOR")));
    catalog.addSchema(documentTable(QStringLiteral("ORDR")));
    catalog.addSchema(documentLineTable(QStringLiteral("RDR1"), QStringLiteral("ORDR")));
}
