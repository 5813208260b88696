#include "suitedb/objects/SuiteObjects.h"

// What the application shell reads at start-up: the ERP's users, the suite's one-row
// settings table and its rights tables.

namespace {

const char* const UsersTable = R"(
CREATE TABLE OUSR (
    UserID SMALLINT PRIMARY KEY,
    User_Code NVARCHAR(25) COLLATE Polish_CI_AS,
    U_NAME NVARCHAR(155) COLLATE Polish_CI_AS
))";

const char* const SetupTable = R"(
CREATE TABLE Zelv_setup (
    PathFile NVARCHAR(254) COLLATE Polish_CI_AS,
    PathBitmapMagSur NVARCHAR(254) COLLATE Polish_CI_AS,
    PathBitmapPlanZelv NVARCHAR(254) COLLATE Polish_CI_AS
))";

// The numbers of the rights that belong to a screen or a group of screens; LpShow is the
// right's number, listed in the order the rows were added.
const char* const RightsNameTable = R"(
CREATE TABLE zelv_RightsName (
    ID INTEGER PRIMARY KEY,
    FormName NVARCHAR(50) COLLATE Polish_CI_AS NOT NULL,
    LpShow SMALLINT,
    RightsName NVARCHAR(100) COLLATE Polish_CI_AS
))";

// Per user: the right numbers held and, at the same positions, their values ("1" granted).
const char* const UserRightsTable = R"(
CREATE TABLE zelv_user (
    ID INTEGER PRIMARY KEY,
    UserID SMALLINT NOT NULL,
    RightsNumber NVARCHAR(4000) COLLATE Polish_CI_AS,
    RightsUser NVARCHAR(4000) COLLATE Polish_CI_AS
))";

}

void registerShellObjects(SuiteCatalog& catalog)
{
    catalog.addSchema(QString::fromUtf8(UsersTable));
    catalog.addSchema(QString::fromUtf8(SetupTable));
    catalog.addSchema(QString::fromUtf8(RightsNameTable));
    catalog.addSchema(QString::fromUtf8(UserRightsTable));
}
