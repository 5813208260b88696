#include "suitedb/LocationFill.h"
#include "suitedb/ProcedureCall.h"
#include "suitedb/SuiteCatalog.h"

#include <QRegularExpression>

#include <array>
#include <map>

// The warehouse structure the map draws: stands, their locations, what lies on each location,
// material groups; the location-name write-back and the fill-percentage refresh.

namespace {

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
    LocationPercent FLOAT,
    LocationQuantity FLOAT,
    LocationCapacity FLOAT,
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

SuiteProcedureParam input(const QString& name, FieldType type)
{
    return {name, ParameterDirection::Input, type, Value()};
}

SuiteProcedureParam message()
{
    return {QStringLiteral("@ErrDesc"), ParameterDirection::InputOutput, FieldType::VarWChar, Value()};
}

// A location name as the map writes it: row_stand_shelf_location_size_sequence.
const QRegularExpression& locationNamePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(-?\\d+)_(-?\\d+)_(-?\\d+)_(-?\\d+)_[A-Za-z]*_\\d+$"));
    return pattern;
}

using LocationAddress = std::array<qint64, 4>;

// Stores the names of three comma-joined lists under the addresses the names carry; names of
// locations that are not stored are passed over, and of two names for one address the later
// one holds. The map sends every name on every build, nearly always as stored: one read finds
// the few that differ (letter for letter) and only those are written. A malformed name refuses
// the whole call.
int saveLocationIdTab(ProcedureCall& call)
{
    QStringList names;
    for (const char* list : {"@LocationName_1", "@LocationName_2", "@LocationName_3"}) {
        const Value& text = call.arg(QString::fromLatin1(list));
        if (text.isNull() || text.isEmpty()) continue;
        for (const QString& name : text.toText().split(QLatin1Char(','), Qt::SkipEmptyParts))
            names.append(name.trimmed());
    }
    std::map<LocationAddress, QString> sent;
    for (const QString& name : names) {
        const QRegularExpressionMatch m = locationNamePattern().match(name);
        if (!m.hasMatch()) {
            call.setOutput(QStringLiteral("@ErrDesc"), QStringLiteral("Nieprawidłowa nazwa lokalizacji: ") + name);
            return 1;
        }
        sent.insert_or_assign({m.capturedView(1).toLongLong(), m.capturedView(2).toLongLong(),
                               m.capturedView(3).toLongLong(), m.capturedView(4).toLongLong()},
                              name);
    }
    if (!sent.empty()) {
        const RecordSet stored = call.query(QStringLiteral(
            "SELECT Rank, Stand, Shelf, Location, LocationName FROM zelv_mag_Location WHERE Shelf IS NOT NULL"));
        for (const RecordSet::Row& row : stored.rows()) {
            if (!(row[0].isInteger() && row[1].isInteger() && row[2].isInteger() && row[3].isInteger())) continue;
            const auto found = sent.find({row[0].integer(), row[1].integer(), row[2].integer(), row[3].integer()});
            if (found == sent.end() || (row[4].isText() && row[4].text() == found->second)) continue;
            call.run(QStringLiteral("UPDATE zelv_mag_Location SET LocationName = ? "
                                    "WHERE Rank = ? AND Stand = ? AND Shelf = ? AND Location = ?"),
                     {found->second, found->first[0], found->first[1], found->first[2], found->first[3]});
        }
    }
    call.setOutput(QStringLiteral("@ErrDesc"), QString());
    return 0;
}

int saveLocationId(ProcedureCall& call)
{
    const QList<Value> address{call.arg(QStringLiteral("@Rank")), call.arg(QStringLiteral("@Stand")),
                               call.arg(QStringLiteral("@Shelf")), call.arg(QStringLiteral("@Location"))};
    const RecordSet found = call.query(QStringLiteral("SELECT count(*) FROM zelv_mag_Location "
                                                      "WHERE Rank = ? AND Stand = ? AND Shelf = ? AND Location = ?"),
                                       address);
    if (found.value(0, 0).toInt32() == 0) {
        call.setOutput(QStringLiteral("@ErrDesc"), QStringLiteral("Lokalizacja nie istnieje w magazynie."));
        return 1;
    }
    call.run(QStringLiteral("UPDATE zelv_mag_Location SET LocationName = ? "
                            "WHERE Rank = ? AND Stand = ? AND Shelf = ? AND Location = ?"),
             QList<Value>{call.arg(QStringLiteral("@LolcationID"))} + address);
    call.setOutput(QStringLiteral("@ErrDesc"), QString());
    return 0;
}

// The fill percentage is the stored quantity against the capacity, to the nearest whole
// percent; a location without a capacity is empty.
int refreshPercentLocation(ProcedureCall& call)
{
    call.run(QStringLiteral("UPDATE zelv_mag_Location SET LocationPercent = ") + LocationFill::percentExpression());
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
                          {input(QStringLiteral("@Rank"), FieldType::SmallInt),
                           input(QStringLiteral("@Stand"), FieldType::SmallInt),
                           input(QStringLiteral("@Shelf"), FieldType::SmallInt),
                           input(QStringLiteral("@Location"), FieldType::SmallInt),
                           input(QStringLiteral("@LolcationID"), FieldType::VarWChar), message()},
                          saveLocationId});
    catalog.addProcedure({QStringLiteral("Zelv_mag_Refresh_Percent_Location"),
                          {input(QStringLiteral("@RefreshLinePercent"), FieldType::VarWChar)},
                          refreshPercentLocation});
}
