#include "suitedb/objects/SuiteObjects.h"

// The packages of the warehouse and the users' staged packages, shared by shifting, barcodes
// and the stock services. Zelv_Mag_BarCode_Sur_Zelvarina holds one row
// per numeric barcode with its item and quantity. A package lies on a location (PlaceStatus
// "L" with the four address numbers), waits in the buffer ("B") or has been issued ("W"),
// both without an address. An inactive package (Active "N") is a used-up one whose label
// stays where it was; it holds nothing. A location's LocationQuantity is the sum of the
// packages lying on it.

namespace {

const char* const PackageTable = R"(
CREATE TABLE Zelv_Mag_BarCode_Sur_Zelvarina (
    BarCode NVARCHAR(50) COLLATE Polish_CI_AS PRIMARY KEY CHECK (BarCode <> '' AND BarCode NOT GLOB '*[^0-9]*'),
    ItemCode NVARCHAR(50) COLLATE Polish_CI_AS NOT NULL,
    Quantity FLOAT NOT NULL CHECK (Quantity >= 0 AND Quantity <= 1e308),
    PlaceStatus NVARCHAR(1) COLLATE Polish_CI_AS NOT NULL CHECK (PlaceStatus IN ('L', 'B', 'W')),
    Rank SMALLINT,
    Stand SMALLINT,
    Shelf SMALLINT,
    Location SMALLINT,
    Active NVARCHAR(1) COLLATE Polish_CI_AS NOT NULL DEFAULT 'Y' CHECK (Active IN ('Y', 'N')),
    DocEntry INT,
    DocNum INT,
    LineNum SMALLINT,
    NumberCode INT,
    YearCode SMALLINT CHECK (YearCode BETWEEN 1000 AND 9999),
    ReceiptDate DATETIME,
    ReceiptUserSign SMALLINT,
    GiveOutDocNum INT,
    GiveOutLineNum SMALLINT,
    GiveOutBarCode NVARCHAR(50) COLLATE Polish_CI_AS,
    GiveOutDate DATETIME,
    CHECK ((PlaceStatus = 'L') = (Rank IS NOT NULL AND Stand IS NOT NULL AND Shelf IS NOT NULL AND Location IS NOT NULL)),
    CHECK (Active = 'Y' OR Quantity = 0),
    CHECK (PlaceStatus = 'L' OR (Rank IS NULL AND Stand IS NULL AND Shelf IS NULL AND Location IS NULL))
))";

const char* const PackagePlaceIndex = R"(
CREATE INDEX Zelv_Mag_BarCode_Sur_Zelvarina_Place
    ON Zelv_Mag_BarCode_Sur_Zelvarina (Rank, Stand, Shelf, Location))";

// The users' staged packages, per session (HostName, SPID negated, UserSign) and operation
// ("S" shifting; the stock services use their own codes): the package, its item and quantity,
// where it lay when it was staged, the receipt line it belongs to, and LineGrd -1 for a
// package chosen for the operation.
const char* const StagedPackageTable = R"(
CREATE TABLE Zelv_Mag_BarCode_Input_Sur_tym (
    ID INTEGER PRIMARY KEY,
    HostName NVARCHAR(128) COLLATE Polish_CI_AS NOT NULL,
    SPID INT NOT NULL,
    UserSign SMALLINT NOT NULL,
    Aplication NVARCHAR(1) COLLATE Polish_CI_AS,
    Operation NVARCHAR(1) COLLATE Polish_CI_AS,
    YearCode SMALLINT,
    LineGrd SMALLINT NOT NULL DEFAULT 0,
    BarCode NVARCHAR(50) COLLATE Polish_CI_AS,
    ItemCode NVARCHAR(50) COLLATE Polish_CI_AS,
    Quantity FLOAT CHECK (Quantity >= 0 AND Quantity <= 1e308),
    Rank SMALLINT,
    Stand SMALLINT,
    Shelf SMALLINT,
    Location SMALLINT,
    DocEntry INT,
    DocNum INT,
    LineNum SMALLINT,
    NumberCode INT
))";

}

void registerPackageObjects(SuiteCatalog& catalog)
{
    catalog.addSchema(QString::fromUtf8(PackageTable));
    catalog.addSchema(QString::fromUtf8(PackagePlaceIndex));
    catalog.addSchema(QString::fromUtf8(StagedPackageTable));
}
