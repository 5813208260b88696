#include "suitedb/objects/ReceiptProposals.h"

#include "suitedb/engine/ProcedureCall.h"
#include "suitedb/engine/SuiteCatalog.h"
#include "suitedb/objects/LocationRule.h"
#include "suitedb/objects/ProcedureChecks.h"
#include "suitedb/objects/ProcedureKit.h"

#include <algorithm>

namespace {

using namespace ProcedureKit;

const char* const ProposalTable = R"(
CREATE TABLE "##Temp_Prop_Location" (
    ID INTEGER PRIMARY KEY,
    HostName NVARCHAR(128) COLLATE Polish_CI_AS NOT NULL,
    SPID INT NOT NULL,
    UserSign SMALLINT NOT NULL,
    IDCodeBar INT NOT NULL,
    ItemCode NVARCHAR(50) COLLATE Polish_CI_AS,
    ItemName NVARCHAR(200) COLLATE Polish_CI_AS,
    Rank SMALLINT,
    Stand SMALLINT,
    Shelf SMALLINT,
    Location SMALLINT,
    Chosen NVARCHAR(1) COLLATE Polish_CI_AS NOT NULL DEFAULT 'N'
))";

// No column ID here: the client's proposal query names it unqualified.
const char* const ProposalBarCodeTable = R"(
CREATE TABLE "##Temp_Prop_Location_BarCode" (
    IDCodeBar INTEGER PRIMARY KEY,
    HostName NVARCHAR(128) COLLATE Polish_CI_AS NOT NULL,
    SPID INT NOT NULL,
    UserSign SMALLINT NOT NULL,
    BarCode NVARCHAR(50) COLLATE Polish_CI_AS NOT NULL,
    Quantity FLOAT CHECK (Quantity >= 0 AND Quantity <= 1e308),
    QuantityAdd FLOAT CHECK (QuantityAdd >= 0 AND QuantityAdd <= 1e308)
))";

// The proposal becomes the chosen one of its barcode row. 1 no such proposal of this
// session and user for the row, 2 an unknown user.
int changeProposal(ProcedureCall& call)
{
    if (!ProcedureChecks::userKnown(call)) return 2;
    const QList<Value> owned = QList<Value>{call.arg(QStringLiteral("@ID")), call.arg(QStringLiteral("@IDCodeBar"))}
                               + sessionOf(call);
    if (call.query(QStringLiteral("SELECT count(*) FROM \"##Temp_Prop_Location\" WHERE ID = ? AND IDCodeBar = ? "
                                  "AND HostName = ? AND SPID = ? AND UserSign = ?"),
                   owned).value(0, 0).toInt32() == 0)
        return 1;
    call.run(QStringLiteral("UPDATE \"##Temp_Prop_Location\" SET Chosen = CASE WHEN ID = ? THEN 'Y' ELSE 'N' END "
                            "WHERE IDCodeBar = ?"),
             {call.arg(QStringLiteral("@ID")), call.arg(QStringLiteral("@IDCodeBar"))});
    return 0;
}

}

namespace ReceiptProposals {

void addObjects(SuiteCatalog& catalog)
{
    catalog.addSchema(QString::fromUtf8(ProposalTable));
    catalog.addSchema(QString::fromUtf8(ProposalBarCodeTable));
    catalog.addProcedure({QStringLiteral("Zelv_mag_Prop_Location_Change"),
                          {input(QStringLiteral("@UserSign"), FieldType::SmallInt),
                           input(QStringLiteral("@ID"), FieldType::SmallInt),
                           input(QStringLiteral("@IDCodeBar"), FieldType::SmallInt)},
                          changeProposal});
}

// Up to three locations that the location rule lets take the package: those kept for its
// item first, then the emptiest.
void build(ProcedureCall& call, const QList<Value>& barCodes)
{
    const QList<Value> session = sessionOf(call);
    call.run(QStringLiteral("DELETE FROM \"##Temp_Prop_Location\" WHERE HostName = ? AND SPID = ? AND UserSign = ?"),
             session);
    call.run(QStringLiteral("DELETE FROM \"##Temp_Prop_Location_BarCode\" WHERE HostName = ? AND SPID = ? AND UserSign = ?"),
             session);
    const QList<LocationRule::Place> places = LocationRule::allPlaces(call);
    for (const Value& barCode : barCodes) {
        const RecordSet package = call.query(
            QStringLiteral("SELECT P.ItemCode, O.ItemName, P.Quantity FROM Zelv_Mag_BarCode_Sur_Zelvarina P "
                           "LEFT JOIN OITM O ON O.ItemCode = P.ItemCode WHERE P.BarCode = ?"),
            {barCode});
        if (package.recordCount() == 0) continue;
        call.run(QStringLiteral("INSERT INTO \"##Temp_Prop_Location_BarCode\" (HostName, SPID, UserSign, BarCode, Quantity, "
                                "QuantityAdd) VALUES (?, ?, ?, ?, ?, ?)"),
                 session + QList<Value>{barCode, package.value(0, 2), package.value(0, 2)});
        const qint64 row = call.lastInsertId();
        const QString itemCode = package.value(0, 0).toText();
        const QList<qint32> groups = LocationRule::groupsOf(call, itemCode);
        QList<const LocationRule::Place*> fitting;
        for (const LocationRule::Place& place : places)
            if (LocationRule::takes(LocationRule::judge(place, itemCode, groups, package.value(0, 2).toDouble())))
                fitting.append(&place);
        const auto keptForItem = [&](const LocationRule::Place* p) {
            return p->assignedItem.compare(itemCode, Qt::CaseInsensitive) == 0 ? 0 : 1;
        };
        std::stable_sort(fitting.begin(), fitting.end(), [&](const LocationRule::Place* a, const LocationRule::Place* b) {
            if (keptForItem(a) != keptForItem(b)) return keptForItem(a) < keptForItem(b);
            return a->held < b->held;
        });
        for (qsizetype i = 0; i < fitting.size() && i < 3; ++i)
            call.run(QStringLiteral("INSERT INTO \"##Temp_Prop_Location\" (HostName, SPID, UserSign, IDCodeBar, ItemCode, "
                                    "ItemName, Rank, Stand, Shelf, Location, Chosen) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     session + QList<Value>{Value(row), package.value(0, 0), package.value(0, 1)} + fitting[i]->address
                         + QList<Value>{Value(i == 0 ? "Y" : "N")});
    }
}

}
