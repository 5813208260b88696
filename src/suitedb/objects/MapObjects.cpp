#include "suitedb/engine/ProcedureCall.h"
#include "suitedb/objects/LocationFill.h"
#include "suitedb/objects/ProcedureKit.h"
#include "suitedb/objects/SuiteObjects.h"

#include <QHash>

#include <optional>

// The warehouse structure the map draws: stands, their locations, what lies on each location,
// material groups; the location-name write-back and the fill-percentage refresh.

namespace {

using namespace ProcedureKit;

const char* const StandTable = R"(
CREATE TABLE zelv_mag_Stand (
    ID INTEGER PRIMARY KEY,
    Rank SMALLINT,
    Stand SMALLINT,
    StandName NVARCHAR(50) COLLATE Polish_CI_AS,
    StandIcon NVARCHAR(100) COLLATE Polish_CI_AS,
    ShelfCount SMALLINT,
    StandLeft INT,
    StandTop INT,
    StandVisable NVARCHAR(1) COLLATE Polish_CI_AS,
    StandEnable NVARCHAR(1) COLLATE Polish_CI_AS,
    StandFrameArround NVARCHAR(1) COLLATE Polish_CI_AS,
    StandDescription NVARCHAR(500) COLLATE Polish_CI_AS,
    UNIQUE (Rank, Stand)
))";

// LocationQuantity and LocationCapacity feed the fill percentage.
const char* const LocationTable = R"(
CREATE TABLE zelv_mag_Location (
    ID INTEGER PRIMARY KEY,
    Rank SMALLINT NOT NULL,
    Stand SMALLINT NOT NULL,
    Shelf SMALLINT,
    Location SMALLINT NOT NULL,
    LocationName NVARCHAR(50) COLLATE Polish_CI_AS,
    LocationIcon NVARCHAR(100) COLLATE Polish_CI_AS,
    LocationPercent FLOAT CHECK (abs(LocationPercent) <= 1e308),
    LocationQuantity FLOAT CHECK (LocationQuantity >= 0 AND LocationQuantity <= 1e308),
    LocationCapacity FLOAT CHECK (LocationCapacity >= 0 AND LocationCapacity <= 1e308),
    UNIQUE (Rank, Stand, Shelf, Location)
))";

// One row per location: its material (or several, StatLocation_cmb 1), its group and the
// static parameters named "<name>_<type>".
const char* const LocationItemTable = R"(
CREATE TABLE zelv_mag_Location_Item (
    ID INTEGER PRIMARY KEY,
    Rank SMALLINT NOT NULL,
    Stand SMALLINT NOT NULL,
    Shelf SMALLINT NOT NULL,
    Location SMALLINT NOT NULL,
    ItemCode NVARCHAR(50) COLLATE Polish_CI_AS,
    ItemName NVARCHAR(200) COLLATE Polish_CI_AS,
    GroupSur SMALLINT,
    StatLocation_cmb SMALLINT,
    Height_int INT,
    Width_int INT,
    Depth_int INT,
    Weight_int INT,
    Picture_pic NVARCHAR(8000000) COLLATE Polish_CI_AS,
    Description_char NVARCHAR(500) COLLATE Polish_CI_AS,
    UNIQUE (Rank, Stand, Shelf, Location)
))";

const char* const GroupTable = R"(
CREATE TABLE zelv_mag_Location_Group (
    GroupSur SMALLINT PRIMARY KEY,
    GroupSurName NVARCHAR(100) COLLATE Polish_CI_AS,
    OnOrOff NVARCHAR(1) COLLATE Polish_CI_AS DEFAULT 'Y'
))";

const char* const GroupItemTable = R"(
CREATE TABLE zelv_mag_Group_Item (
    GroupSur SMALLINT NOT NULL,
    ItemCode NVARCHAR(50) COLLATE Polish_CI_AS NOT NULL,
    PRIMARY KEY (GroupSur, ItemCode)
))";

// The four numbers a location name begins with, as addressOf reads them.
struct NameAddress {
    qint64 part[4] = {};
    bool operator==(const NameAddress&) const = default;
};

// Four small numbers mixed as numbers: hashing their bytes costs more than the whole compare.
size_t qHash(const NameAddress& a, size_t seed = 0)
{
    return qHashMulti(seed, a.part[0], a.part[1], a.part[2], a.part[3]);
}

bool allDigits(QStringView text)
{
    if (text.isEmpty()) return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// ASCII digits, perhaps after a minus, within 64 bits.
std::optional<qint64> wholeNumber(QStringView text)
{
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QStringView digits = negative ? text.mid(1) : text;
    if (!allDigits(digits)) return std::nullopt;
    qint64 number = 0;
    for (const QChar c : digits) {
        const int digit = c.unicode() - '0';
        if (__builtin_mul_overflow(number, 10, &number)
            || (negative ? __builtin_sub_overflow(number, digit, &number) : __builtin_add_overflow(number, digit, &number)))
            return std::nullopt;
    }
    return number;
}

// The address of a location name as the map writes it, row_stand_shelf_location_size_sequence
// (numbers in ASCII digits, the first four possibly negative, the size code letters only);
// nothing for any other text.
std::optional<NameAddress> addressOf(QStringView name)
{
    // Split at the first five underscores in one pass: names are short and a map sends hundreds.
    QStringView parts[6];
    qsizetype start = 0;
    int split = 0;
    for (qsizetype i = 0; i < name.size() && split < 5; ++i) {
        if (name[i] != QLatin1Char('_')) continue;
        parts[split++] = name.sliced(start, i - start);
        start = i + 1;
    }
    if (split < 5) return std::nullopt;
    parts[5] = name.sliced(start);
    if (!allDigits(parts[5])) return std::nullopt;
    for (QChar c : parts[4])
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))))
            return std::nullopt;
    NameAddress address;
    for (int i = 0; i < 4; ++i) {
        const std::optional<qint64> number = wholeNumber(parts[i]);
        if (!number) return std::nullopt;
        address.part[i] = *number;
    }
    return address;
}

// Stores the names of three comma-joined lists under the addresses the names carry; names of
// locations that are not stored are passed over, and of two names for one address the later
// one holds. The map sends every name on every build, nearly always as stored: one read finds
// the few that differ (letter for letter) and only those are written. A malformed name refuses
// the whole call.
int saveLocationIdTab(ProcedureCall& call)
{
    // The names are read in place from the lists, which stay alive for the whole call.
    QString lists[3];
    QHash<NameAddress, QStringView> sent;
    sent.reserve(1024);  // a map's worth of names
    int n = 0;
    for (const char* list : {"@LocationName_1", "@LocationName_2", "@LocationName_3"}) {
        const Value& text = call.arg(QString::fromLatin1(list));
        if (text.isNull() || text.isEmpty()) continue;
        lists[n] = text.toText();
        for (const QStringView piece : QStringView(lists[n]).tokenize(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QStringView name = piece.trimmed();
            const std::optional<NameAddress> address = addressOf(name);
            if (!address) return refuse(call, QStringLiteral("Nieprawidłowa nazwa lokalizacji: ") + name.toString());
            sent.insert(*address, name);
        }
        ++n;
    }
    if (!sent.isEmpty()) {
        // Read in place and compared with no copies; the differing ones are written after the read.
        QList<std::pair<NameAddress, QStringView>> differing;
        call.each(QStringLiteral("SELECT Rank, Stand, Shelf, Location, LocationName FROM zelv_mag_Location "
                                 "WHERE Shelf IS NOT NULL"),
                  {}, [&](const StoredRow& row) {
                      if (!(row.isInteger(0) && row.isInteger(1) && row.isInteger(2) && row.isInteger(3))) return;
                      const NameAddress address{{row.integer(0), row.integer(1), row.integer(2), row.integer(3)}};
                      const auto found = sent.constFind(address);
                      if (found == sent.constEnd() || (row.isText(4) && QAnyStringView::equal(*found, row.text(4))))
                          return;
                      differing.append({address, *found});
                  });
        for (const auto& [address, name] : std::as_const(differing))
            call.run(QStringLiteral("UPDATE zelv_mag_Location SET LocationName = ? "
                                    "WHERE Rank = ? AND Stand = ? AND Shelf = ? AND Location = ?"),
                     {name.toString(), address.part[0], address.part[1], address.part[2], address.part[3]});
    }
    return done(call);
}

int saveLocationId(ProcedureCall& call)
{
    const QList<Value> where = address(call);
    const RecordSet found = call.query(QStringLiteral("SELECT count(*) FROM zelv_mag_Location "
                                                      "WHERE Rank = ? AND Stand = ? AND Shelf = ? AND Location = ?"),
                                       where);
    if (found.value(0, 0).toInt32() == 0) return refuse(call, QStringLiteral("Lokalizacja nie istnieje w magazynie."));
    call.run(QStringLiteral("UPDATE zelv_mag_Location SET LocationName = ? "
                            "WHERE Rank = ? AND Stand = ? AND Shelf = ? AND Location = ?"),
             QList<Value>{call.arg(QStringLiteral("@LolcationID"))} + where);
    return done(call);
}

// The fill percentage is the stored quantity against the capacity, to the nearest whole
// percent; a location without a capacity is empty.
int refreshPercentLocation(ProcedureCall& call)
{
    // Only rows whose percentage moved are written: a refresh before every rebuild mostly finds none.
    const QString percent = LocationFill::percentExpression();
    call.run(QStringLiteral("UPDATE zelv_mag_Location SET LocationPercent = ") + percent
             + QStringLiteral(" WHERE LocationPercent IS NOT ") + percent);
    return 0;
}

}

void registerMapObjects(SuiteCatalog& catalog)
{
    for (const char* ddl : {StandTable, LocationTable, LocationItemTable, GroupTable, GroupItemTable})
        catalog.addSchema(QString::fromUtf8(ddl));

    catalog.addProcedure({QStringLiteral("zelv_mag_SaveLocationIDTab"),
                          {input(QStringLiteral("@LocationName_1"), FieldType::VarWChar),
                           input(QStringLiteral("@LocationName_2"), FieldType::VarWChar),
                           input(QStringLiteral("@LocationName_3"), FieldType::VarWChar), message()},
                          saveLocationIdTab});
    catalog.addProcedure({QStringLiteral("zelv_mag_SaveLocationID"),
                          addressParams() + QList<SuiteProcedureParam>{
                              input(QStringLiteral("@LolcationID"), FieldType::VarWChar), message()},
                          saveLocationId});
    catalog.addProcedure({QStringLiteral("Zelv_mag_Refresh_Percent_Location"),
                          {input(QStringLiteral("@RefreshLinePercent"), FieldType::VarWChar)},
                          refreshPercentLocation});
}
