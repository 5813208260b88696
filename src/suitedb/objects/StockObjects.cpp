/*
 * Registers the stock procedures with a catalog and implements each as a handler that reads its
 * arguments from a ProcedureCall and works through that call's queries. Packages move through the
 * package table by the PlaceStatus letter: a received or returned package gets 'B' (buffer), a
 * put-away one 'L' (location) and an issued one 'W'. Work rows are keyed by the caller's session
 * from sessionOf: HostName, SPID and UserSign. Staging procedures must run before the booking
 * procedures that read their rows: receipt and return rows go into the input work table for
 * addToBuffer, and issue rows go into the output work table for giveOut. Each booking procedure
 * deletes its session's work rows once it has booked them.
 */
#include "suitedb/engine/ProcedureCall.h"
#include "suitedb/objects/LocationFill.h"
#include "suitedb/objects/LocationRule.h"
#include "suitedb/objects/ProcedureChecks.h"
#include "suitedb/objects/ProcedureKit.h"
#include "suitedb/objects/ReceiptProposals.h"
#include "suitedb/objects/SuiteObjects.h"

#include <QDateTime>
#include <QHash>

// Goods receipt, return from the floor and goods issue over the package table: barcodes are
// staged per session, received into the buffer, put on a location by the location's barcode,
// issued to an order line under a new give-out document and returned against it. The rules
// are the server's: a known user; a barcode staged and received once; finite quantities above
// 0; a receipt within its purchase-order line's open quantity and an issue within its order
// line's; a put-away by the location rule; an issue no more than lies on the location, a
// return no more than was issued. A procedure that books several packages checks them all
// before it writes anything.

namespace {

using namespace ProcedureKit;

// The issue's work rows and the selections of purchase orders and items for an issue.
const char* const IssueWorkTable = R"(
CREATE TABLE Zelv_Mag_BarCode_Output_Sur_tym (
    ID INTEGER PRIMARY KEY,
    HostName NVARCHAR(128) COLLATE Polish_CI_AS NOT NULL,
    SPID INT NOT NULL,
    UserSign SMALLINT NOT NULL,
    Aplication NVARCHAR(1) COLLATE Polish_CI_AS,
    DocNum INT,
    ItemCode NVARCHAR(50) COLLATE Polish_CI_AS,
    BarCode NVARCHAR(50) COLLATE Polish_CI_AS NOT NULL UNIQUE,
    QuantityProp FLOAT CHECK (QuantityProp >= 0 AND QuantityProp <= 1e308),
    QuantityOut FLOAT CHECK (QuantityOut > 0 AND QuantityOut <= 1e308),
    LineGrd SMALLINT,
    PropOrOut NVARCHAR(1) COLLATE Polish_CI_AS,
    Param SMALLINT
))";

// Purchase-order selection per session. The UNIQUE key lets a session choose a DocEntry only once,
// and select checks for this before it inserts. The table name is quoted because it begins with
// "##".
const char* const OrderSelectionTable = R"(
CREATE TABLE "##Temp_mag_PurchesOrders_GiveOut" (
    HostName NVARCHAR(128) COLLATE Polish_CI_AS NOT NULL,
    SPID INT NOT NULL,
    UserSign SMALLINT NOT NULL,
    UserSignGiveOut SMALLINT,
    DocEntry INT NOT NULL,
    UNIQUE (HostName, SPID, UserSign, DocEntry)
))";

// Item selection per session, built like the purchase-order selection. Here ItemCode takes the
// place of DocEntry in the UNIQUE key.
const char* const ItemSelectionTable = R"(
CREATE TABLE "##Temp_mag_ItemCode_GiveOut" (
    HostName NVARCHAR(128) COLLATE Polish_CI_AS NOT NULL,
    SPID INT NOT NULL,
    UserSign SMALLINT NOT NULL,
    UserSignGiveOut SMALLINT,
    ItemCode NVARCHAR(50) COLLATE Polish_CI_AS NOT NULL,
    UNIQUE (HostName, SPID, UserSign, ItemCode)
))";

// True when the flag's display text, trimmed, is "Y" in either case, so " y " counts. Any other
// text counts as no.
bool isYes(const Value& flag)
{
    return flag.toDisplayText().trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
}

using ProcedureChecks::Tolerance;

using ProcedureChecks::optionalUserKnown;
using ProcedureChecks::userKnown;

// Refuses with the given code and the unknown-user message for the named parameter. The default is
// @UserSign. giveOut and select also pass "@UserSignGiveOut" for the second user they check.
int refuseUser(ProcedureCall& call, int code, const char* name = "@UserSign")
{
    return refuse(call, code, ProcedureChecks::unknownUser(call, name));
}

// What a purchase-order or order line still expects: its open quantity, else its quantity.
const QString OpenQuantity = QStringLiteral("coalesce(L.OpenQty, L.Quantity, 0)");

// Callers read this record set by column index: 0 ItemCode, 1 Quantity, 2 PlaceStatus, 3 Active, 4
// Rank, 5 Stand, 6 Shelf, 7 Location, 8 GiveOutDocNum, 9 GiveOutLineNum. Keep this column order.
// The set is empty when the package table has no such barcode.
RecordSet package(ProcedureCall& call, const Value& barCode)
{
    return call.query(QStringLiteral("SELECT ItemCode, Quantity, PlaceStatus, Active, Rank, Stand, Shelf, Location, "
                                     "GiveOutDocNum, GiveOutLineNum FROM Zelv_Mag_BarCode_Sur_Zelvarina WHERE BarCode = ?"),
                      {barCode});
}

// Counts staged rows of every session, not just the caller's, so no two sessions can stage the
// same barcode.
bool stagedAnywhere(ProcedureCall& call, const Value& barCode)
{
    return call.query(QStringLiteral("SELECT count(*) FROM Zelv_Mag_BarCode_Input_Sur_tym WHERE BarCode = ?"), {barCode})
               .value(0, 0).toInt32() > 0;
}

// Removes the session's staged row of a barcode; 1 when there was none.
int unstage(ProcedureCall& call)
{
    // The session key followed by the barcode, used by both the count and the delete.
    const QList<Value> key = sessionOf(call) + QList<Value>{arg(call, "@BarCode")};
    // Counting first is what lets the caller tell "removed" (0) from "nothing to remove" (1).
    if (call.query(QStringLiteral("SELECT count(*) FROM Zelv_Mag_BarCode_Input_Sur_tym "
                                  "WHERE HostName = ? AND SPID = ? AND UserSign = ? AND BarCode = ?"), key)
            .value(0, 0).toInt32() == 0)
        return 1;
    call.run(QStringLiteral("DELETE FROM Zelv_Mag_BarCode_Input_Sur_tym "
                            "WHERE HostName = ? AND SPID = ? AND UserSign = ? AND BarCode = ?"), key);
    return 0;
}

// Writes one staged row for the session. LineGrd falls back to 0, and YearCode is the current
// calendar year. The item code and quantity come from the caller, already looked up and checked,
// not from the raw arguments.
void stage(ProcedureCall& call, const Value& itemCode, double quantity)
{
    call.run(QStringLiteral("INSERT INTO Zelv_Mag_BarCode_Input_Sur_tym (HostName, SPID, UserSign, Aplication, Operation, "
                            "YearCode, LineGrd, BarCode, ItemCode, Quantity, DocEntry, DocNum, LineNum, NumberCode) "
                            "VALUES (?, ?, ?, ?, ?, ?, coalesce(?, 0), ?, ?, ?, ?, ?, ?, ?)"),
             sessionOf(call) + QList<Value>{arg(call, "@Aplication"), arg(call, "@Operation"),
                                            Value(QDate::currentDate().year()), arg(call, "@LineGrd"),
                                            arg(call, "@BarCode"), itemCode, quantity, arg(call, "@DocEntry"),
                                            arg(call, "@DocNum"), arg(call, "@LineNum"), arg(call, "@NumberCode")});
}

// --- receipt ---

// What the session has staged of a purchase-order line.
double stagedOfLine(ProcedureCall& call, const Value& docEntry, const Value& lineNum)
{
    // Sums only the caller's own staged rows of the line. addToBuffer checks every line's total
    // against its open quantity again before anything is booked.
    return call.query(QStringLiteral("SELECT coalesce(sum(Quantity), 0) FROM Zelv_Mag_BarCode_Input_Sur_tym "
                                     "WHERE HostName = ? AND SPID = ? AND UserSign = ? AND DocEntry = ? AND LineNum = ?"),
                      sessionOf(call) + QList<Value>{docEntry, lineNum})
        .value(0, 0)
        .toDouble();
}

// A numbered barcode of a purchase-order line, not yet received nor staged: 1 no such line,
// 2 a barcode not numbered for the line, 3 received already, 4 staged already, 5 no finite
// quantity above 0, 6 more than the line still expects, 7 an unknown user.
int stageReceipt(ProcedureCall& call)
{
    // The user is checked before the delete branch, so an unknown user cannot unstage either.
    if (!userKnown(call)) return 7;
    // A delete request skips every other check and returns unstage's result, 0 or 1.
    if (isYes(arg(call, "@DeleteLine"))) return unstage(call);
    // Column 1 holds the line's open quantity, or its quantity when OpenQty is null.
    const RecordSet line = call.query(QStringLiteral("SELECT L.ItemCode, ") + OpenQuantity
                                          + QStringLiteral(" FROM POR1 L WHERE L.DocEntry = ? AND L.LineNum = ?"),
                                      {arg(call, "@DocEntry"), arg(call, "@LineNum")});
    if (line.recordCount() == 0) return 1;
    const Value barCode = arg(call, "@BarCode");
    // The barcode must already be numbered for this very DocEntry and LineNum.
    if (call.query(QStringLiteral("SELECT count(*) FROM Zelv_mag_BarCode_Number_Sur "
                                  "WHERE DocEntry = ? AND LineNum = ? AND BarCode = ?"),
                   {arg(call, "@DocEntry"), arg(call, "@LineNum"), barCode}).value(0, 0).toInt32() == 0)
        return 2;
    // Any row in the package table counts as received, whatever its status.
    if (package(call, barCode).recordCount() > 0) return 3;
    if (stagedAnywhere(call, barCode)) return 4;
    const std::optional<double> quantity = ProcedureChecks::quantity(arg(call, "@Quantity"));
    if (!quantity) return 5;
    // For example, with 10 open, 6 already staged by this session and 4.5 asked for, the total of
    // 10.5 is refused with 6 unless Tolerance is at least 0.5.
    if (stagedOfLine(call, arg(call, "@DocEntry"), arg(call, "@LineNum")) + *quantity
        > line.value(0, 1).toDouble() + Tolerance)
        return 6;
    // The item code comes from the purchase-order line, not from @ItemCode.
    stage(call, line.value(0, 0), *quantity);
    return 0;
}

// An issued package coming back: 1 not an issued package, 2 more than was issued, 3 staged
// already, 5 no finite quantity above 0, 7 an unknown user.
int stageReturn(ProcedureCall& call)
{
    if (!userKnown(call)) return 7;
    if (isYes(arg(call, "@DeleteLine"))) return unstage(call);
    const Value barCode = arg(call, "@BarCode");
    const RecordSet issued = package(call, barCode);
    // Only a package with status 'W', the issued status, can come back.
    if (issued.recordCount() == 0 || issued.value(0, 2).toText() != QLatin1String("W")) return 1;
    const std::optional<double> quantity = ProcedureChecks::quantity(arg(call, "@Quantity"));
    if (!quantity) return 5;
    // The quantity is checked against the package's current quantity. For a part issued by
    // giveOut, that is the quantity of its own 'W' row.
    if (*quantity > issued.value(0, 1).toDouble() + Tolerance) return 2;
    // The quantity checks come first, so a bad or excessive quantity is reported as 5 or 2 even
    // when the barcode is also staged.
    if (stagedAnywhere(call, barCode)) return 3;
    stage(call, issued.value(0, 0), *quantity);
    return 0;
}

// The session's staged packages of the operation go into the buffer: new packages for a
// receipt, issued ones back with the returned quantity. Every package is checked before any
// is booked; a receipt takes its quantity off its line's open quantity.
int addToBuffer(ProcedureCall& call)
{
    // Unlike the staging procedures, this one refuses with a message as well as a code.
    if (!userKnown(call)) return refuseUser(call, 3);
    // ifnull on both sides makes a null @Operation match rows staged with a null or empty
    // Operation.
    const QList<Value> key = sessionOf(call) + QList<Value>{arg(call, "@Operation")};
    const RecordSet staged = call.query(
        QStringLiteral("SELECT BarCode, ItemCode, Quantity, DocEntry, DocNum, LineNum, NumberCode, YearCode "
                       "FROM Zelv_Mag_BarCode_Input_Sur_tym WHERE HostName = ? AND SPID = ? AND UserSign = ? "
                       "AND ifnull(Operation, '') = ifnull(?, '') AND BarCode IS NOT NULL ORDER BY ID"),
        key);
    if (staged.recordCount() == 0) return refuse(call, 1, QStringLiteral("Brak paczek do przyjęcia na bufor."));
    // returning holds one flag per staged row, in the same row order. The write loop reads it by
    // index.
    QList<bool> returning;
    // Sums receipt quantities per (DocEntry, LineNum). Returns never touch purchase-order lines.
    QHash<QPair<qint32, qint32>, double> byLine;
    for (const RecordSet::RowView row : staged.rows()) {
        const RecordSet known = package(call, row.at(0));
        // A known package that is not 'W' is in the buffer or on a location already. A 'W' package
        // means a return.
        if (known.recordCount() > 0 && known.value(0, 2).toText() != QLatin1String("W"))
            return refuse(call, 2, QStringLiteral("Paczka %1 jest już na magazynie.").arg(row.at(0).toText()));
        // The staged quantity is checked again, because only it is booked here.
        if (!ProcedureChecks::quantity(row.at(2)))
            return refuse(call, 4, QStringLiteral("Paczka %1: ").arg(row.at(0).toText()) + ProcedureChecks::badQuantity(row.at(2)));
        returning.append(known.recordCount() > 0);
        if (!returning.last()) byLine[{row.at(3).toInt32(), row.at(5).toInt32()}] += row.at(2).toDouble();
    }
    // For example, packages of 3 and 4 on one line with 6 open sum to 7 and are refused with code
    // 5. A line that no longer exists counts as 0 open, so any receipt on it is refused.
    for (auto it = byLine.cbegin(); it != byLine.cend(); ++it) {
        const RecordSet line = call.query(QStringLiteral("SELECT ") + OpenQuantity
                                              + QStringLiteral(" FROM POR1 L WHERE L.DocEntry = ? AND L.LineNum = ?"),
                                          {it.key().first, it.key().second});
        const double open = line.recordCount() > 0 ? line.value(0, 0).toDouble() : 0.0;
        if (it.value() > open + Tolerance)
            return refuse(call, 5, QStringLiteral("Przyjęcie %1 przekracza ilość otwartą %2 linii %3 zamówienia %4.")
                                       .arg(it.value())
                                       .arg(open)
                                       .arg(it.key().second)
                                       .arg(it.key().first));
    }

    // Every row booked by this call gets the same timestamp.
    const Value now(QDateTime::currentDateTime());
    int index = 0;
    // Reached only after every row and line has passed, so a refusal leaves all tables unchanged.
    for (const RecordSet::RowView row : staged.rows()) {
        // A returning package goes back to the buffer with the returned quantity and Active set to
        // 'Y'. A new package is inserted with 'B' and the purchase-order fields it was staged
        // with.
        if (returning.at(index++))
            call.run(QStringLiteral("UPDATE Zelv_Mag_BarCode_Sur_Zelvarina SET PlaceStatus = 'B', Quantity = ?, "
                                    "Active = 'Y', ReceiptDate = ?, ReceiptUserSign = ? WHERE BarCode = ?"),
                     {row.at(2), now, arg(call, "@UserSign"), row.at(0)});
        else
            call.run(QStringLiteral("INSERT INTO Zelv_Mag_BarCode_Sur_Zelvarina (BarCode, ItemCode, Quantity, PlaceStatus, "
                                    "DocEntry, DocNum, LineNum, NumberCode, YearCode, ReceiptDate, ReceiptUserSign) "
                                    "VALUES (?, ?, ?, 'B', ?, ?, ?, ?, ?, ?, ?)"),
                     {row.at(0), row.at(1), row.at(2), row.at(3), row.at(4), row.at(5), row.at(6), row.at(7), now,
                      arg(call, "@UserSign")});
        // OnHand grows by the quantity for receipts and returns alike.
        call.run(QStringLiteral("UPDATE OITM SET OnHand = coalesce(OnHand, 0) + ? WHERE ItemCode = ?"),
                 {row.at(2), row.at(1)});
    }
    // max(..., 0) keeps OpenQty from going below 0, even when Tolerance let the total pass
    // slightly over the open quantity.
    for (auto it = byLine.cbegin(); it != byLine.cend(); ++it)
        call.run(QStringLiteral("UPDATE POR1 SET OpenQty = max(coalesce(OpenQty, Quantity, 0) - ?, 0) "
                                "WHERE DocEntry = ? AND LineNum = ?"),
                 {it.value(), it.key().first, it.key().second});
    // Deletes all of the session's rows for the operation, including any with a null BarCode that
    // the booking query skipped.
    call.run(QStringLiteral("DELETE FROM Zelv_Mag_BarCode_Input_Sur_tym WHERE HostName = ? AND SPID = ? AND UserSign = ? "
                            "AND ifnull(Operation, '') = ifnull(?, '')"),
             key);
    // ReceiptProposals::build gets the barcodes of every booked package, both receipts and
    // returns, after the bookings are written.
    QList<Value> booked;
    for (const RecordSet::RowView row : staged.rows()) booked.append(row.at(0));
    ReceiptProposals::build(call, booked);
    return answer(call, 0, QStringLiteral("Przyjęto na bufor paczek: %1.").arg(staged.recordCount()));
}

// A location's barcode as the location labels carry it: "7", the date, "1", the row and the
// stand as two digits, the shelf and the location.
bool locationOfBarCode(const QString& text, QList<Value>& address)
{
    // Exactly 14 digits are needed, with '7' at index 0 and '1' at index 7. The six digits at
    // indexes 1 to 6 are not checked beyond being digits. For example, "71234561031245" gives row
    // 3, stand 12, shelf 4, location 5.
    if (text.size() != 14 || !text.startsWith(QLatin1Char('7')) || text.at(7) != QLatin1Char('1')) return false;
    for (const QChar c : text)
        if (!c.isDigit()) return false;
    // The address order Rank, Stand, Shelf, Location is the order in which addToLocation binds it
    // to the package table's columns.
    address = {Value(text.mid(8, 2).toInt()), Value(text.mid(10, 2).toInt()), Value(text.mid(12, 1).toInt()),
               Value(text.mid(13, 1).toInt())};
    return true;
}

// A package of the buffer onto the location of a location barcode, as the location rule
// allows: 1 no such package in the buffer, 2 a package of another order line, 3 no such
// location, 4 an unknown user, 5 a location that does not take the package.
int addToLocation(ProcedureCall& call)
{
    // @BarCodeSur names the package, and @BarCodeLoc names the location.
    if (!userKnown(call)) return refuseUser(call, 4);
    const Value barCode = arg(call, "@BarCodeSur");
    // Only a package in the buffer ('B') can be put away.
    const RecordSet waiting = call.query(
        QStringLiteral("SELECT DocEntry, LineNum, ItemCode, Quantity FROM Zelv_Mag_BarCode_Sur_Zelvarina "
                       "WHERE BarCode = ? AND PlaceStatus = 'B'"),
        {barCode});
    if (waiting.recordCount() == 0) return refuse(call, 1, QStringLiteral("Paczka nie czeka w buforze."));
    const Value& entry = arg(call, "@DocEntry");
    // A null or 0 @DocEntry skips the order-line check. Otherwise both DocEntry and LineNum must
    // match the package's.
    if (!entry.isNull() && entry.toInt32() != 0
        && (waiting.value(0, 0).toInt32() != entry.toInt32()
            || waiting.value(0, 1).toInt32() != arg(call, "@LineNum").toInt32()))
        return refuse(call, 2, QStringLiteral("Paczka należy do innej linii zamówienia."));
    QList<Value> address;
    std::optional<LocationRule::Place> place;
    // placeAt is asked only when the text parses as a location barcode. Otherwise place stays
    // empty and the call refuses with 3.
    if (locationOfBarCode(arg(call, "@BarCodeLoc").toDisplayText(), address)) place = LocationRule::placeAt(call, address);
    if (!place) return refuse(call, 3, QStringLiteral("Nieznana lokalizacja."));
    const QString itemCode = waiting.value(0, 2).toText();
    const double quantity = waiting.value(0, 3).toDouble();
    // The location rule judges the place against the package's item, that item's groups and its
    // quantity.
    const LocationRule::Verdict verdict =
        LocationRule::judge(*place, itemCode, LocationRule::groupsOf(call, itemCode), quantity);
    // An empty refusal text means the rule allows the put-away. Any other text becomes the message
    // of refusal 5.
    const QString refused = LocationRule::refusal(*place, verdict, barCode.toDisplayText(), quantity);
    if (!refused.isEmpty()) return refuse(call, 5, refused);
    // Moves the package to 'L' and writes the parsed address into Rank, Stand, Shelf and Location.
    call.run(QStringLiteral("UPDATE Zelv_Mag_BarCode_Sur_Zelvarina SET PlaceStatus = 'L', Rank = ?, Stand = ?, Shelf = ?, "
                            "Location = ? WHERE BarCode = ?"),
             address + QList<Value>{barCode});
    // Runs after the package is on the place, then the location's fill is recalculated for the
    // same address.
    LocationRule::claimIfFree(call, *place, itemCode);
    LocationFill::refresh(call, address);
    return done(call);
}

// --- return ---

// The issued quantity of a barcode under a give-out line comes back whatever the answer:
// 1 no such issued barcode, 2 another item, 3 more than was issued, 4 no finite quantity
// above 0.
int confirmReturnQuantity(ProcedureCall& call)
{
    const RecordSet issued = call.query(
        QStringLiteral("SELECT ItemCode, Quantity FROM Zelv_Mag_BarCode_Sur_Zelvarina WHERE BarCode = ? "
                       "AND GiveOutDocNum = ? AND GiveOutLineNum = ? AND PlaceStatus = 'W'"),
        {arg(call, "@BarCode"), arg(call, "@GiveOutDocNum"), arg(call, "@GiveOutLineNum")});
    // @QuantityOrg is set before any refusal: it is the issued quantity, or 0 when no such issued
    // row exists.
    const double issuedQuantity = issued.recordCount() > 0 ? issued.value(0, 1).toDouble() : 0.0;
    call.setOutput(QStringLiteral("@QuantityOrg"), issuedQuantity);
    if (issued.recordCount() == 0) return refuse(call, 1, QStringLiteral("Kod nie został wydany w tym dokumencie."));
    // The item codes are compared case-insensitively.
    if (issued.value(0, 0).toText().compare(arg(call, "@ItemCode").toDisplayText(), Qt::CaseInsensitive) != 0)
        return refuse(call, 2, QStringLiteral("Kod należy do innego surowca."));
    const std::optional<double> quantity = ProcedureChecks::quantity(arg(call, "@Quantity"));
    // An invalid quantity is reported with 4 before the check against the issued quantity.
    if (!quantity) return refuse(call, 4, ProcedureChecks::badQuantity(arg(call, "@Quantity")));
    if (*quantity > issuedQuantity + Tolerance) return refuse(call, 3, QStringLiteral("Zwrot większy niż wydana ilość."));
    return done(call);
}

// --- issue ---

// A package lying on a location recorded for the issue with its issued quantity: 1 not on a
// location, 2 another item, 3 more than lies there, 4 no finite quantity above 0 (or a
// proposed quantity that is not a finite number of at least 0), 5 recorded already, 6 an
// unknown user.
int stageIssue(ProcedureCall& call)
{
    if (!userKnown(call)) return refuseUser(call, 6);
    const Value barCode = arg(call, "@BarCode");
    // Deletes the session's row for the barcode and reports success even when there was none,
    // unlike unstage.
    if (isYes(arg(call, "@DeleteLine"))) {
        call.run(QStringLiteral("DELETE FROM Zelv_Mag_BarCode_Output_Sur_tym WHERE HostName = ? AND SPID = ? "
                                "AND UserSign = ? AND BarCode = ?"),
                 sessionOf(call) + QList<Value>{barCode});
        return done(call);
    }
    const RecordSet lying = package(call, barCode);
    // Only a package lying on a location ('L') can be recorded.
    if (lying.recordCount() == 0 || lying.value(0, 2).toText() != QLatin1String("L"))
        return refuse(call, 1, QStringLiteral("Paczka nie leży na lokalizacji."));
    if (lying.value(0, 0).toText().compare(arg(call, "@ItemCode").toDisplayText(), Qt::CaseInsensitive) != 0)
        return refuse(call, 2, QStringLiteral("Paczka zawiera inny surowiec."));
    // @QuantityOut must be finite and above 0.
    const std::optional<double> out = ProcedureChecks::quantity(arg(call, "@QuantityOut"));
    if (!out) return refuse(call, 4, ProcedureChecks::badQuantity(arg(call, "@QuantityOut")));
    const Value& proposed = arg(call, "@QuantityProp");
    // @QuantityProp may be null. If given, it must be finite and at least 0, which is what the
    // second argument of quantity allows.
    if (!proposed.isNull() && !ProcedureChecks::quantity(proposed, true))
        return refuse(call, 4, ProcedureChecks::badQuantity(proposed, true));
    // For example, a package holding 5 cannot record 6 to go out. It is checked against what lies
    // there now.
    if (*out > lying.value(0, 1).toDouble() + Tolerance)
        return refuse(call, 3, QStringLiteral("Nie można wydać więcej niż leży na lokalizacji."));
    // Counted across all sessions. The work table's UNIQUE BarCode column holds the same rule.
    if (call.query(QStringLiteral("SELECT count(*) FROM Zelv_Mag_BarCode_Output_Sur_tym WHERE BarCode = ?"), {barCode})
            .value(0, 0).toInt32() > 0)
        return refuse(call, 5, QStringLiteral("Paczka jest już wskazana do wydania."));
    // The item code is stored from the package, not from @ItemCode.
    call.run(QStringLiteral("INSERT INTO Zelv_Mag_BarCode_Output_Sur_tym (HostName, SPID, UserSign, Aplication, DocNum, "
                            "ItemCode, BarCode, QuantityProp, QuantityOut, LineGrd, PropOrOut, Param) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             sessionOf(call) + QList<Value>{arg(call, "@Aplication"), arg(call, "@DocNum"), lying.value(0, 0), barCode,
                                            proposed, *out, arg(call, "@LineGrd"),
                                            arg(call, "@PropOrOut"), arg(call, "@Param")});
    return done(call);
}

// A barcode for the issued part of a package: the package's and a two-digit part number, the
// first that no package and no numbered barcode carries.
QString partBarCode(ProcedureCall& call, const QString& barCode)
{
    // Tries part numbers 1, 2, 3 and so on. For example, "ABC" gives "ABC01", then "ABC02". From
    // 100 on the number has three digits, because the width of 2 is only a minimum. The loop ends
    // only when it finds a free candidate.
    for (int part = 1;; ++part) {
        const QString candidate = barCode + QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
        // ?1 binds the one candidate to both counts, so a barcode already used in either table is
        // skipped.
        if (call.query(QStringLiteral("SELECT (SELECT count(*) FROM Zelv_Mag_BarCode_Sur_Zelvarina WHERE BarCode = ?1) "
                                      "+ (SELECT count(*) FROM Zelv_mag_BarCode_Number_Sur WHERE BarCode = ?1)"),
                       {candidate}).value(0, 0).toInt32() == 0)
            return candidate;
    }
}

// The session's recorded packages go out to the order line under a new give-out document,
// one line per package; a package issued in part stays with the rest and the issued part
// gets a barcode of its own. Every package is checked before any goes out; the line's open
// quantity shrinks by what went. 1 no such order line, 2 nothing recorded, 3 a package of
// another item or no longer on a location, 4 more than lies there now, 5 an unknown user,
// 6 no finite quantity above 0, 7 more than the order line still expects.
int giveOut(ProcedureCall& call)
{
    // Set to 0 first, so every refusal reports no document. The real number is set only on
    // success.
    call.setOutput(QStringLiteral("@GiveOutDocNum"), 0);
    if (!userKnown(call)) return refuseUser(call, 5);
    // The second user is checked by optionalUserKnown and refused with the same code 5, naming
    // @UserSignGiveOut.
    if (!optionalUserKnown(call, "@UserSignGiveOut")) return refuseUser(call, 5, "@UserSignGiveOut");
    // The same key finds the line here and later reduces its OpenQty.
    const QList<Value> lineKey{arg(call, "@DocEntryZelv"), arg(call, "@LineNumZelv")};
    // The join also requires the order header's DocNum to match, not just DocEntry and LineNum.
    const RecordSet line = call.query(
        QStringLiteral("SELECT L.ItemCode, ") + OpenQuantity
            + QStringLiteral(" FROM RDR1 L JOIN ORDR H ON H.DocEntry = L.DocEntry "
                             "WHERE L.DocEntry = ? AND L.LineNum = ? AND H.DocNum = ?"),
        lineKey + QList<Value>{arg(call, "@DocNumZelv")});
    if (line.recordCount() == 0) return refuse(call, 1, QStringLiteral("Brak linii zlecenia."));
    // Every recorded row of the session is taken, whatever DocNum or application it was recorded
    // with.
    const RecordSet recorded = call.query(
        QStringLiteral("SELECT BarCode, QuantityOut FROM Zelv_Mag_BarCode_Output_Sur_tym "
                       "WHERE HostName = ? AND SPID = ? AND UserSign = ? ORDER BY ID"),
        sessionOf(call));
    if (recorded.recordCount() == 0) return refuse(call, 2, QStringLiteral("Brak paczek do wydania."));

    // One planned issue per recorded package, built during the checks and written only after every
    // check has passed.
    struct Going {
        QString barCode;
        QString itemCode;
        double quantity;   // what goes out
        double rest;       // what stays on the location; 0 when the whole package goes
        QList<Value> address;
    };
    QList<Going> going;
    double total = 0;
    for (const RecordSet::RowView row : recorded.rows()) {
        const QString barCode = row.at(0).toText();
        const RecordSet lying = package(call, row.at(0));
        // Each package must still lie on a location and carry the order line's item, compared
        // case-insensitively.
        if (lying.recordCount() == 0 || lying.value(0, 2).toText() != QLatin1String("L")
            || lying.value(0, 0).toText().compare(line.value(0, 0).toText(), Qt::CaseInsensitive) != 0)
            return refuse(call, 3, QStringLiteral("Paczka %1 nie pasuje do linii zlecenia.").arg(barCode));
        const std::optional<double> out = ProcedureChecks::quantity(row.at(1));
        if (!out)
            return refuse(call, 6, QStringLiteral("Paczka %1: ").arg(barCode) + ProcedureChecks::badQuantity(row.at(1)));
        const double held = lying.value(0, 1).toDouble();
        if (*out > held + Tolerance)
            return refuse(call, 4, QStringLiteral("Nie można wydać więcej niż leży na lokalizacji."));
        // A remainder within Tolerance counts as a whole issue, and the whole held quantity goes
        // out. For example, holding 10 and issuing 4 leaves a rest of 6, while issuing 10 leaves a
        // rest of 0.
        const bool whole = held - *out <= Tolerance;
        // The address is taken from columns 4 to 7 before any update, so the location's fill can
        // still be refreshed after a whole package leaves it.
        going.append({barCode, lying.value(0, 0).toText(), whole ? held : *out, whole ? 0.0 : held - *out,
                      {lying.value(0, 4), lying.value(0, 5), lying.value(0, 6), lying.value(0, 7)}});
        total += going.last().quantity;
    }
    const double open = line.value(0, 1).toDouble();
    // For example, three packages of 2 against 5 open give a total of 6, which is refused with 7.
    if (total > open + Tolerance)
        return refuse(call, 7, QStringLiteral("Wydanie %1 przekracza ilość otwartą %2 linii zlecenia.").arg(total).arg(open));

    // The next give-out number is one above the highest in the whole package table, or 1 when
    // there is none. Lines count from 1 in the order the packages were recorded.
    const int document = call.query(QStringLiteral("SELECT coalesce(max(GiveOutDocNum), 0) + 1 "
                                                   "FROM Zelv_Mag_BarCode_Sur_Zelvarina")).value(0, 0).toInt32();
    const Value now(QDateTime::currentDateTime());
    int lineNum = 0;
    for (const Going& g : going) {
        // Bound as GiveOutDocNum, GiveOutLineNum, GiveOutBarCode (the source package's barcode)
        // and GiveOutDate.
        const QList<Value> issue{Value(document), Value(++lineNum), Value(g.barCode), now};
        // A part issue keeps the rest on the location under the old barcode. A new 'W' row with a
        // part barcode carries the issued quantity and no location.
        if (g.rest > 0) {
            call.run(QStringLiteral("UPDATE Zelv_Mag_BarCode_Sur_Zelvarina SET Quantity = ? WHERE BarCode = ?"),
                     {g.rest, g.barCode});
            call.run(QStringLiteral("INSERT INTO Zelv_Mag_BarCode_Sur_Zelvarina (BarCode, ItemCode, Quantity, PlaceStatus, "
                                    "GiveOutDocNum, GiveOutLineNum, GiveOutBarCode, GiveOutDate) VALUES (?, ?, ?, 'W', ?, ?, ?, ?)"),
                     QList<Value>{partBarCode(call, g.barCode), g.itemCode, g.quantity} + issue);
        } else {
            // A whole issue turns the package itself into 'W' and clears its location columns.
            call.run(QStringLiteral("UPDATE Zelv_Mag_BarCode_Sur_Zelvarina SET PlaceStatus = 'W', Rank = NULL, Stand = NULL, "
                                    "Shelf = NULL, Location = NULL, GiveOutDocNum = ?, GiveOutLineNum = ?, "
                                    "GiveOutBarCode = ?, GiveOutDate = ? WHERE BarCode = ?"),
                     issue + QList<Value>{g.barCode});
        }
        // OnHand drops by the quantity that actually went out, which is the full held quantity
        // when the whole package went.
        call.run(QStringLiteral("UPDATE OITM SET OnHand = coalesce(OnHand, 0) - ? WHERE ItemCode = ?"),
                 {g.quantity, g.itemCode});
        LocationFill::refresh(call, g.address);
    }
    // OpenQty is reduced by the total and floored at 0.
    call.run(QStringLiteral("UPDATE RDR1 SET OpenQty = max(coalesce(OpenQty, Quantity, 0) - ?, 0) "
                            "WHERE DocEntry = ? AND LineNum = ?"),
             QList<Value>{total} + lineKey);
    call.run(QStringLiteral("DELETE FROM Zelv_Mag_BarCode_Output_Sur_tym WHERE HostName = ? AND SPID = ? AND UserSign = ?"),
             sessionOf(call));
    call.setOutput(QStringLiteral("@GiveOutDocNum"), document);
    return done(call);
}

// Refuses with 1 when no package of the item lies on a location with a quantity above 0. It only
// reads, and is registered as ReadsOnly.
int confirmItem(ProcedureCall& call)
{
    if (call.query(QStringLiteral("SELECT count(*) FROM Zelv_Mag_BarCode_Sur_Zelvarina WHERE ItemCode = ? "
                                  "AND PlaceStatus = 'L' AND Quantity > 0"),
                   {arg(call, "@ItemCode")}).value(0, 0).toInt32() == 0)
        return refuse(call, 1, QStringLiteral("Brak surowca na lokalizacjach magazynu."));
    return done(call);
}

// A selection of the session: "A" adds the key (1 unknown, 2 chosen already), anything else
// takes it out (3 not chosen); 4 an unknown user.
int select(ProcedureCall& call, const QString& table, const QString& column, const QString& master,
           const char* keyName)
{
    if (!userKnown(call)) return refuseUser(call, 4);
    if (!optionalUserKnown(call, "@UserSignGiveOut")) return refuseUser(call, 4, "@UserSignGiveOut");
    const Value key = arg(call, keyName);
    const QList<Value> row = sessionOf(call) + QList<Value>{key};
    // The key column is spliced into the text, so the same clause serves both selection tables.
    const QString where = QStringLiteral(" WHERE HostName = ? AND SPID = ? AND UserSign = ? AND %1 = ?").arg(column);
    const bool chosen = call.query(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table) + where, row)
                            .value(0, 0).toInt32() > 0;
    // "A", trimmed and in either case, adds the key. Any other value removes it.
    if (arg(call, "@AddOrDelete").toDisplayText().trimmed().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0) {
        // The key must exist in the master table, OPOR for DocEntry or OITM for ItemCode, before
        // it can be added.
        if (call.query(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(master, column), {key})
                .value(0, 0).toInt32() == 0)
            return refuse(call, 1, QStringLiteral("Nieznany dokument lub surowiec."));
        if (chosen) return refuse(call, 2, QStringLiteral("Już wybrano."));
        // The row records @UserSignGiveOut alongside the session key.
        call.run(QStringLiteral("INSERT INTO \"%1\" (HostName, SPID, UserSign, %2, UserSignGiveOut) VALUES (?, ?, ?, ?, ?)")
                     .arg(table, column),
                 row + QList<Value>{arg(call, "@UserSignGiveOut")});
        return done(call);
    }
    if (!chosen) return refuse(call, 3, QStringLiteral("Nie wybrano."));
    call.run(QStringLiteral("DELETE FROM \"%1\"").arg(table) + where, row);
    return done(call);
}

// 1 an unknown user.
int clearSelection(ProcedureCall& call, const QString& table)
{
    // Returns a bare 1 with no message, as the staging procedures do.
    if (!userKnown(call)) return 1;
    // Removes every row the session has in the selection table.
    call.run(QStringLiteral("DELETE FROM \"%1\" WHERE HostName = ? AND SPID = ? AND UserSign = ?").arg(table),
             sessionOf(call));
    return 0;
}

}

void registerStockObjects(SuiteCatalog& catalog)
{
    // The three tables' definitions are added to the catalog's schema before the procedures that
    // use them are registered.
    for (const char* ddl : {IssueWorkTable, OrderSelectionTable, ItemSelectionTable})
        catalog.addSchema(QString::fromUtf8(ddl));
    ReceiptProposals::addObjects(catalog);

    // One parameter list serves both receipt and return staging, because stage() reads the same
    // arguments for both.
    const QList<SuiteProcedureParam> staging{
        input(QStringLiteral("@DocEntry"), FieldType::Integer),    input(QStringLiteral("@DocNum"), FieldType::Integer),
        input(QStringLiteral("@LineNum"), FieldType::SmallInt),    input(QStringLiteral("@BarCode"), FieldType::VarWChar),
        input(QStringLiteral("@NumberCode"), FieldType::SmallInt), input(QStringLiteral("@Quantity"), FieldType::Double),
        input(QStringLiteral("@UserSign"), FieldType::SmallInt),   input(QStringLiteral("@LineGrd"), FieldType::SmallInt),
        input(QStringLiteral("@DeleteLine"), FieldType::VarWChar), input(QStringLiteral("@ItemCode"), FieldType::VarWChar),
        input(QStringLiteral("@Aplication"), FieldType::VarWChar), input(QStringLiteral("@Operation"), FieldType::VarWChar)};
    catalog.addProcedure({QStringLiteral("Zelv_mag_BarCode_Add_Temp"), staging, stageReceipt});
    catalog.addProcedure({QStringLiteral("Zelv_mag_BarCode_Input_Zelv_Temp"), staging, stageReturn});
    // message() adds the parameter that carries the text passed to refuse or answer.
    catalog.addProcedure({QStringLiteral("Zelv_mag_Add_Sur_On_Bufor"),
                          {input(QStringLiteral("@UserSign"), FieldType::SmallInt),
                           input(QStringLiteral("@Aplication"), FieldType::VarWChar),
                           input(QStringLiteral("@Operation"), FieldType::VarWChar), message()},
                          addToBuffer});
    catalog.addProcedure({QStringLiteral("Zelv_mag_Add_Sur_On_Location"),
                          {input(QStringLiteral("@DocEntry"), FieldType::Integer),
                           input(QStringLiteral("@LineNum"), FieldType::SmallInt),
                           input(QStringLiteral("@BarCodeSur"), FieldType::VarWChar),
                           input(QStringLiteral("@BarCodeLoc"), FieldType::VarWChar),
                           input(QStringLiteral("@UserSign"), FieldType::SmallInt),
                           input(QStringLiteral("@Operation"), FieldType::VarWChar), message()},
                          addToLocation});
    // Declared ReadsOnly. Its only write is the @QuantityOrg output.
    catalog.addProcedure({QStringLiteral("zelv_mag_Confirm_Quantity_Input_Zelv"),
                          {input(QStringLiteral("@GiveOutDocNum"), FieldType::Integer),
                           input(QStringLiteral("@GiveOutLineNum"), FieldType::SmallInt),
                           input(QStringLiteral("@BarCode"), FieldType::VarWChar),
                           input(QStringLiteral("@ItemCode"), FieldType::VarWChar),
                           input(QStringLiteral("@Quantity"), FieldType::Double),
                           input(QStringLiteral("@Aplication"), FieldType::VarWChar),
                           input(QStringLiteral("@Operation"), FieldType::VarWChar), message(),
                           output(QStringLiteral("@QuantityOrg"), FieldType::Double)},
                          confirmReturnQuantity, ProcedureAccess::ReadsOnly});
    catalog.addProcedure({QStringLiteral("Zelv_mag_BarCode_Add_Temp_Out"),
                          {input(QStringLiteral("@DocNum"), FieldType::Integer),
                           input(QStringLiteral("@ItemCode"), FieldType::VarWChar),
                           input(QStringLiteral("@QuantityProp"), FieldType::Double),
                           input(QStringLiteral("@QuantityOut"), FieldType::Double),
                           input(QStringLiteral("@UserSign"), FieldType::SmallInt),
                           input(QStringLiteral("@LineGrd"), FieldType::SmallInt),
                           input(QStringLiteral("@PropOrOut"), FieldType::VarWChar),
                           input(QStringLiteral("@DeleteLine"), FieldType::VarWChar),
                           input(QStringLiteral("@Aplication"), FieldType::VarWChar),
                           input(QStringLiteral("@Param"), FieldType::SmallInt),
                           input(QStringLiteral("@BarCode"), FieldType::VarWChar), message()},
                          stageIssue});
    // @GiveOutDocNum is an output: the new document number, or 0 after a refusal.
    catalog.addProcedure({QStringLiteral("Zelv_mag_GiveOut_Sur_On_Location"),
                          {input(QStringLiteral("@DocNumZelv"), FieldType::Integer),
                           input(QStringLiteral("@DocEntryZelv"), FieldType::Integer),
                           input(QStringLiteral("@LineNumZelv"), FieldType::SmallInt),
                           input(QStringLiteral("@UserSign"), FieldType::SmallInt),
                           input(QStringLiteral("@UserSignGiveOut"), FieldType::SmallInt),
                           input(QStringLiteral("@Aplication"), FieldType::VarWChar),
                           output(QStringLiteral("@GiveOutDocNum"), FieldType::Integer), message()},
                          giveOut});
    catalog.addProcedure({QStringLiteral("Zelv_mag_Confirm_Item_GiveOut"),
                          {input(QStringLiteral("@ItemCode"), FieldType::VarWChar),
                           input(QStringLiteral("@Aplication"), FieldType::VarWChar), message()},
                          confirmItem, ProcedureAccess::ReadsOnly});
    // Builds the parameter list shared by both selection procedures. Only the key parameter and
    // its type differ.
    const auto selection = [](const QString& key, FieldType type) {
        return QList<SuiteProcedureParam>{input(QStringLiteral("@Aplication"), FieldType::VarWChar),
                                          input(QStringLiteral("@UserSign"), FieldType::SmallInt),
                                          input(QStringLiteral("@UserSignGiveOut"), FieldType::SmallInt),
                                          input(key, type),
                                          input(QStringLiteral("@AddOrDelete"), FieldType::VarWChar),
                                          message()};
    };
    // The table name is passed without quotes. select adds the quotes itself.
    catalog.addProcedure({QStringLiteral("Zelv_mag_Add_PurchesOrders_GiveOut"),
                          selection(QStringLiteral("@DocEntry"), FieldType::Integer), [](ProcedureCall& call) {
                              return select(call, QStringLiteral("##Temp_mag_PurchesOrders_GiveOut"),
                                            QStringLiteral("DocEntry"), QStringLiteral("OPOR"), "@DocEntry");
                          }});
    catalog.addProcedure({QStringLiteral("Zelv_mag_Add_ItemCode_GiveOut"),
                          selection(QStringLiteral("@ItemCode"), FieldType::VarWChar), [](ProcedureCall& call) {
                              return select(call, QStringLiteral("##Temp_mag_ItemCode_GiveOut"),
                                            QStringLiteral("ItemCode"), QStringLiteral("OITM"), "@ItemCode");
                          }});
    // Both clearing procedures share this list, and the handlers read only @UserSign from it.
    const QList<SuiteProcedureParam> clearing{input(QStringLiteral("@Aplication"), FieldType::VarWChar),
                                              input(QStringLiteral("@UserSign"), FieldType::SmallInt),
                                              input(QStringLiteral("@Param"), FieldType::SmallInt)};
    catalog.addProcedure({QStringLiteral("Zelv_mag_Clear_PurchesOrders_GiveOut"), clearing, [](ProcedureCall& call) {
                              return clearSelection(call, QStringLiteral("##Temp_mag_PurchesOrders_GiveOut"));
                          }});
    catalog.addProcedure({QStringLiteral("Zelv_mag_Clear_ItemCode_GiveOut"), clearing, [](ProcedureCall& call) {
                              return clearSelection(call, QStringLiteral("##Temp_mag_ItemCode_GiveOut"));
                          }});
}
