#include "data/StaticParameter.h"
#include "platform/LocationAddress.h"
#include "platform/Paths.h"
#include "suitedb/engine/ColumnKinds.h"
#include "suitedb/engine/ProcedureCall.h"
#include "suitedb/objects/LocationSizes.h"
#include "suitedb/objects/ProcedureKit.h"
#include "suitedb/objects/ProcedureChecks.h"
#include "suitedb/objects/SuiteObjects.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

// What the warehouse designer reads and changes: the rows with their stand icon families, the
// stands with their shelves and locations, a location's material, group and static parameters,
// and the material groups. Every procedure checks everything before it changes anything and
// answers a refusal with its message and 1.

namespace {

using namespace ProcedureKit;

const char* const RankTable = R"(
CREATE TABLE zelv_mag_Rank (
    Rank SMALLINT PRIMARY KEY,
    RankName NVARCHAR(50) COLLATE Polish_CI_AS,
    RankIconFamily NVARCHAR(100) COLLATE Polish_CI_AS
))";

// "0" first: no group for the location.
const char* const GroupOnLocationView = R"(
CREATE VIEW Zelv_vv_mag_Group_On_Localization AS
SELECT GroupSur, GroupSurName FROM (
    SELECT 0 AS GroupSur, '(bez grupy)' AS GroupSurName, 0 AS SortKey
    UNION ALL
    SELECT GroupSur, GroupSurName, 1 FROM zelv_mag_Location_Group WHERE OnOrOff = 'Y'
) ORDER BY SortKey, GroupSurName COLLATE Polish_CI_AS)";

// "0" first: no parameter chosen; then the parameter columns of zelv_mag_Location_Item.
const char* const ParamLocationView = R"(
CREATE VIEW Zelv_vv_mag_Param_Location AS
SELECT ParamName, ParamText FROM (
    SELECT '0' AS ParamName, 'wybierz' AS ParamText, 0 AS SortKey
    UNION ALL SELECT 'Height_int', 'Wysokość [mm]', 1
    UNION ALL SELECT 'Width_int', 'Szerokość [mm]', 2
    UNION ALL SELECT 'Depth_int', 'Głębokość [mm]', 3
    UNION ALL SELECT 'Weight_int', 'Nośność [kg]', 4
    UNION ALL SELECT 'Description_char', 'Opis lokalizacji', 5
    UNION ALL SELECT 'Picture_pic', 'Obraz surowca', 6
    UNION ALL SELECT 'StatLocation_cmb', 'Status lokalizacji', 7
) ORDER BY SortKey)";

// The lists show their rows reversed: listed from the last code down.
const char* const SurMagView = R"(
CREATE VIEW Zelv_vv_mag_Sur_Mag AS
SELECT ItemCode AS "Indeks:1400;0", ItemName AS "Nazwa surowca:3600;0", InvntryUom AS "Jm:600;2"
FROM OITM ORDER BY ItemCode DESC)";

const char* const SurLocationGroupView = R"(
CREATE VIEW Zelv_vv_mag_Sur_Location_group AS
SELECT M.ItemCode AS "Indeks:1400;0", O.ItemName AS "Nazwa surowca:3600;0", M.GroupSur AS xxx_GroupSur
FROM zelv_mag_Group_Item M LEFT JOIN OITM O ON O.ItemCode = M.ItemCode
ORDER BY M.ItemCode DESC)";

// The hall the stands stand in (twips).
constexpr int MinLeft = 200, MaxLeft = 14500, MinTop = 1100, MaxTop = 8500;

// A number argument, or nullopt for NULL.
std::optional<int> number(const ProcedureCall& call, const char* name)
{
    const Value& value = call.arg(QString::fromLatin1(name));
    if (value.isNull() || value.isEmpty()) return std::nullopt;
    return value.toInt32();
}

QString text(const ProcedureCall& call, const char* name)
{
    return call.arg(QString::fromLatin1(name)).toDisplayText();
}

bool exists(ProcedureCall& call, const QString& sql, const QList<Value>& binds)
{
    return call.query(sql, binds).value(0, 0).toInt32() > 0;
}

using LocationSizes::capacity;
using LocationSizes::sizeCode;

QString iconFolder(ProcedureCall& call)
{
    const RecordSet setup = call.query(QStringLiteral("SELECT PathBitmapMagSur FROM Zelv_setup"));
    QString folder = setup.recordCount() > 0 ? setup.value(0, 0).toDisplayText().trimmed() : QString();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return folder.isEmpty() ? InstallDir() + QStringLiteral("/Ikony") : folder;
}

// A plain file name (no folder, no ".." ) of a file in the icon folder.
bool iconExists(ProcedureCall& call, const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return QFileInfo(iconFolder(call) + QLatin1Char('/') + name).isFile();
}

// A location as the designer names it: "A-2-1-3".
QString locationLabel(int rank, int stand, int shelf, int location)
{
    return QStringLiteral("%1-%2-%3-%4").arg(RowLabel(rank)).arg(stand).arg(shelf).arg(location);
}

// The first location of the stand (of one shelf from a location on, when given) that holds
// material: an item code or a quantity. "" when none does.
QString locationHoldingMaterial(ProcedureCall& call, int rank, int stand, int shelf = 0, int fromLocation = 0)
{
    const RecordSet held = call.query(
        QStringLiteral("SELECT L.Shelf, L.Location FROM zelv_mag_Location L "
                       "LEFT JOIN zelv_mag_Location_Item I ON I.Rank = L.Rank AND I.Stand = L.Stand "
                       "AND I.Shelf = L.Shelf AND I.Location = L.Location "
                       "WHERE L.Rank = ? AND L.Stand = ? AND (? = 0 OR (L.Shelf = ? AND L.Location >= ?)) "
                       "AND (coalesce(L.LocationQuantity, 0) > 0 "
                       "OR coalesce(I.ItemCode, '') NOT IN ('', '0')) ORDER BY L.Shelf, L.Location"),
        {rank, stand, shelf, shelf, fromLocation});
    if (held.recordCount() == 0) return {};
    return locationLabel(rank, stand, held.value(0, 0).toInt32(), held.value(0, 1).toInt32());
}

struct StandRequest {
    int rank = 0;
    int stand = 0;
    int shelf = 0;
    int counts[4] = {0, 0, 0, 0};
    QString icon;
    int top = 0;
    int left = 0;
    QString visible, enabled, frame, description;
};

// Checks a stand to be saved; "" when it may be.
QString standRefusal(ProcedureCall& call, const StandRequest& r, const Value& rankArg, const Value& standArg)
{
    if (rankArg.isNull() || !exists(call, QStringLiteral("SELECT count(*) FROM zelv_mag_Rank WHERE Rank = ?"), {r.rank}))
        return QStringLiteral("Wskazany rząd nie istnieje w magazynie.");
    if (standArg.isNull() || (r.stand != -1 && r.stand < 1))
        return QStringLiteral("Nieprawidłowy numer regału.");
    int storedShelves = 0;
    if (r.stand != -1) {
        const RecordSet stored = call.query(QStringLiteral("SELECT ShelfCount FROM zelv_mag_Stand WHERE Rank = ? AND Stand = ?"),
                                            {r.rank, r.stand});
        if (stored.recordCount() == 0) return QStringLiteral("Wskazany regał nie istnieje w rzędzie.");
        storedShelves = stored.value(0, 0).isNull() ? 0 : stored.value(0, 0).toInt32();
    }
    if (r.shelf < 0 || r.shelf > 4) return QStringLiteral("Nieprawidłowy numer półki (dopuszczalne 0 - 4).");
    if (r.shelf > storedShelves + 1) return QStringLiteral("Półki regału dodaje się kolejno, jedna po drugiej.");
    for (int k = 0; k < 4; ++k)
        if (r.counts[k] < 0 || r.counts[k] > 3)
            return QStringLiteral("Nieprawidłowa ilość lokalizacji na półce %1 (dopuszczalne 0 - 3).").arg(k + 1);
    if (!iconExists(call, r.icon))
        return QStringLiteral("Ikona regału \"%1\" nie istnieje w katalogu ikon.").arg(r.icon);
    if (r.left < MinLeft || r.left > MaxLeft || r.top < MinTop || r.top > MaxTop)
        return QStringLiteral("Położenie regału poza granicami magazynu.");
    for (const QString& flag : {r.visible, r.enabled, r.frame})
        if (flag != QLatin1String("Y") && flag != QLatin1String("N"))
            return QStringLiteral("Nieprawidłowa wartość cechy regału (dopuszczalne Y lub N).");
    if (r.description.size() > 250) return QStringLiteral("Opis regału może mieć najwyżej 250 znaków.");
    if (r.stand != -1)
        for (int k = 1; k <= r.shelf; ++k) {
            const QString held = locationHoldingMaterial(call, r.rank, r.stand, k, r.counts[k - 1] + 1);
            if (!held.isEmpty())
                return QStringLiteral("Lokalizacja %1 zawiera surowiec i nie może zostać usunięta.").arg(held);
        }
    return {};
}

StandRequest standRequest(const ProcedureCall& call, const char* descriptionName)
{
    StandRequest r;
    r.rank = number(call, "@Rank").value_or(0);
    r.stand = number(call, "@Stand").value_or(0);
    r.shelf = number(call, "@Shelf").value_or(-1);
    const char* const shelves[] = {"@Shelf_1", "@Shelf_2", "@Shelf_3", "@Shelf_4"};
    for (int k = 0; k < 4; ++k) r.counts[k] = number(call, shelves[k]).value_or(-1);
    r.icon = text(call, "@StandIcon").trimmed();
    r.top = number(call, "@Top").value_or(-1);
    r.left = number(call, "@Left").value_or(-1);
    r.visible = text(call, "@StandVisable");
    r.enabled = text(call, "@StandEnable");
    r.frame = text(call, "@StandFrameArround");
    r.description = text(call, descriptionName);
    return r;
}

int addBookstandValidate(ProcedureCall& call)
{
    const StandRequest r = standRequest(call, "@StandDescriprion");
    const QString refusal = standRefusal(call, r, call.arg(QStringLiteral("@Rank")), call.arg(QStringLiteral("@Stand")));
    return refusal.isEmpty() ? done(call) : refuse(call, refusal);
}

// The shelf gets exactly count locations; a location whose size changes keeps what its icon
// shows under its new size code.
void setShelf(ProcedureCall& call, int rank, int stand, int shelf, int count)
{
    const QList<Value> key{rank, stand, shelf};
    call.run(QStringLiteral("DELETE FROM zelv_mag_Location_Item WHERE Rank = ? AND Stand = ? AND Shelf = ? AND Location > ?"),
             key + QList<Value>{count});
    call.run(QStringLiteral("DELETE FROM zelv_mag_Location WHERE Rank = ? AND Stand = ? AND Shelf = ? AND Location > ?"),
             key + QList<Value>{count});
    for (int location = 1; location <= count; ++location) {
        const QString code = sizeCode(count, location);
        const RecordSet stored = call.query(QStringLiteral("SELECT LocationIcon FROM zelv_mag_Location "
                                                           "WHERE Rank = ? AND Stand = ? AND Shelf = ? AND Location = ?"),
                                            key + QList<Value>{location});
        if (stored.recordCount() == 0) {
            call.run(QStringLiteral("INSERT INTO zelv_mag_Location (Rank, Stand, Shelf, Location, LocationIcon, "
                                    "LocationPercent, LocationQuantity, LocationCapacity) VALUES (?, ?, ?, ?, ?, 0, 0, ?)"),
                     key + QList<Value>{location, code + QStringLiteral("_Pusta.ico"), double(capacity(code))});
            continue;
        }
        const QString icon = stored.value(0, 0).toDisplayText();
        static const QRegularExpression sized(QStringLiteral("^L[ABC]_"));
        const QString resized = sized.match(icon).hasMatch() ? code + icon.mid(2) : icon;
        call.run(QStringLiteral("UPDATE zelv_mag_Location SET LocationIcon = ?, LocationCapacity = ? "
                                "WHERE Rank = ? AND Stand = ? AND Shelf = ? AND Location = ?"),
                 QList<Value>{resized.isEmpty() ? Value::null() : Value(resized), double(capacity(code))} + key
                     + QList<Value>{location});
    }
}

int addBookstand(ProcedureCall& call)
{
    StandRequest r = standRequest(call, "@StandDescription");
    const QString refusal = standRefusal(call, r, call.arg(QStringLiteral("@Rank")), call.arg(QStringLiteral("@Stand")));
    if (!refusal.isEmpty()) return refuse(call, refusal);
    const QList<Value> fields{r.icon, r.left, r.top, r.visible, r.enabled, r.frame, r.description};
    if (r.stand == -1) {
        r.stand = call.query(QStringLiteral("SELECT coalesce(max(Stand), 0) + 1 FROM zelv_mag_Stand WHERE Rank = ?"),
                             {r.rank}).value(0, 0).toInt32();
        call.run(QStringLiteral("INSERT INTO zelv_mag_Stand (Rank, Stand, StandName, StandIcon, StandLeft, StandTop, "
                                "StandVisable, StandEnable, StandFrameArround, StandDescription, ShelfCount) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 QList<Value>{r.rank, r.stand, QStringLiteral("Regał %1-%2").arg(RowLabel(r.rank)).arg(r.stand)} + fields
                     + QList<Value>{r.shelf});
    } else {
        call.run(QStringLiteral("UPDATE zelv_mag_Stand SET StandIcon = ?, StandLeft = ?, StandTop = ?, StandVisable = ?, "
                                "StandEnable = ?, StandFrameArround = ?, StandDescription = ?, "
                                "ShelfCount = max(coalesce(ShelfCount, 0), ?) WHERE Rank = ? AND Stand = ?"),
                 fields + QList<Value>{r.shelf, r.rank, r.stand});
    }
    for (int k = 1; k <= r.shelf; ++k) setShelf(call, r.rank, r.stand, k, r.counts[k - 1]);
    return done(call);
}

QString removalRefusal(ProcedureCall& call, const Value& rank, const Value& stand)
{
    if (rank.isNull() || stand.isNull()
        || !exists(call, QStringLiteral("SELECT count(*) FROM zelv_mag_Stand WHERE Rank = ? AND Stand = ?"), {rank, stand}))
        return QStringLiteral("Wskazany regał nie istnieje w magazynie.");
    const QString held = locationHoldingMaterial(call, rank.toInt32(), stand.toInt32());
    if (!held.isEmpty())
        return QStringLiteral("Regał nie może zostać usunięty: lokalizacja %1 zawiera surowiec.").arg(held);
    return {};
}

int removeBookstandValidate(ProcedureCall& call)
{
    const QString refusal = removalRefusal(call, call.arg(QStringLiteral("@Rank")), call.arg(QStringLiteral("@Stand")));
    return refusal.isEmpty() ? done(call) : refuse(call, refusal);
}

int removeBookstand(ProcedureCall& call)
{
    const QList<Value> key{call.arg(QStringLiteral("@Rank")), call.arg(QStringLiteral("@Stand"))};
    const QString refusal = removalRefusal(call, key[0], key[1]);
    if (!refusal.isEmpty()) return refuse(call, refusal);
    for (const char* table : {"zelv_mag_Location_Item", "zelv_mag_Location", "zelv_mag_Stand"})
        call.run(QStringLiteral("DELETE FROM %1 WHERE Rank = ? AND Stand = ?").arg(QString::fromLatin1(table)), key);
    return done(call);
}

bool locationExists(ProcedureCall& call, const QList<Value>& where)
{
    for (const Value& v : where)
        if (v.isNull() || v.isEmpty()) return false;
    return exists(call, QStringLiteral("SELECT count(*) FROM zelv_mag_Location WHERE Rank = ? AND Stand = ? AND Shelf = ? "
                                       "AND Location = ?"), where);
}

bool groupActive(ProcedureCall& call, int group)
{
    return exists(call, QStringLiteral("SELECT count(*) FROM zelv_mag_Location_Group WHERE GroupSur = ? AND OnOrOff = 'Y'"),
                  {group});
}

int saveSurLocation(ProcedureCall& call)
{
    const QList<Value> where = address(call);
    if (!locationExists(call, where)) return refuse(call, QStringLiteral("Wskazana lokalizacja nie istnieje w magazynie."));
    const QString code = text(call, "@ItemCode").trimmed();
    const RecordSet item = call.query(QStringLiteral("SELECT ItemCode, ItemName FROM OITM WHERE ItemCode = ?"), {code});
    if (code.isEmpty() || item.recordCount() == 0)
        return refuse(call, QStringLiteral("Surowiec \"%1\" nie istnieje w kartotece.").arg(code));
    const int group = number(call, "@GroupSur").value_or(0);
    if (group > 0 && !groupActive(call, group))
        return refuse(call, QStringLiteral("Grupa surowców %1 nie istnieje lub jest nieaktywna.").arg(group));
    if (!ProcedureChecks::userKnown(call)) return refuse(call, ProcedureChecks::unknownUser(call));
    // The packages lying there keep the location's material: the location and its barcodes
    // would disagree.
    const RecordSet lying = call.query(
        QStringLiteral("SELECT DISTINCT ItemCode FROM Zelv_Mag_BarCode_Sur_Zelvarina WHERE PlaceStatus = 'L' "
                       "AND Quantity > 0 AND Rank = ? AND Stand = ? AND Shelf = ? AND Location = ? AND ItemCode <> ? "
                       "ORDER BY ItemCode"),
        where + QList<Value>{item.value(0, 0)});
    if (lying.recordCount() > 0) {
        QStringList items;
        for (const RecordSet::RowView row : lying.rows()) items << row.at(0).toText();
        return refuse(call, QStringLiteral("Na lokalizacji %1 leżą paczki surowca %2; nie można zmienić surowca lokalizacji.")
                                .arg(locationLabel(where[0].toInt32(), where[1].toInt32(), where[2].toInt32(),
                                                   where[3].toInt32()),
                                     items.join(QStringLiteral(", "))));
    }
    const Value groupValue = group > 0 ? Value(group) : Value::null();
    if (exists(call, QStringLiteral("SELECT count(*) FROM zelv_mag_Location_Item WHERE Rank = ? AND Stand = ? AND Shelf = ? "
                                    "AND Location = ?"), where))
        call.run(QStringLiteral("UPDATE zelv_mag_Location_Item SET ItemCode = ?, ItemName = ?, GroupSur = ? "
                                "WHERE Rank = ? AND Stand = ? AND Shelf = ? AND Location = ?"),
                 QList<Value>{item.value(0, 0), item.value(0, 1), groupValue} + where);
    else
        call.run(QStringLiteral("INSERT INTO zelv_mag_Location_Item (Rank, Stand, Shelf, Location, ItemCode, ItemName, "
                                "GroupSur, StatLocation_cmb) VALUES (?, ?, ?, ?, ?, ?, ?, 0)"),
                 where + QList<Value>{item.value(0, 0), item.value(0, 1), groupValue});
    return done(call);
}

// The value a parameter of the type may take, or a refusal.
QString valueRefusal(const QString& type, const QString& value)
{
    static const QRegularExpression whole(QStringLiteral("^-?\\d{1,6}$"));
    // An empty value clears the parameter.
    if (type == QLatin1String("int") && !value.isEmpty() && !whole.match(value).hasMatch())
        return QStringLiteral("Wartość parametru musi być liczbą całkowitą (najwyżej 6 cyfr).");
    if (type == QLatin1String("cmb") && value != QLatin1String("0") && value != QLatin1String("1"))
        return QStringLiteral("Status lokalizacji może mieć wartość 0 lub 1.");
    if (type == QLatin1String("char") && value.size() > 250)
        return QStringLiteral("Wartość parametru może mieć najwyżej 250 znaków.");
    if (type == QLatin1String("pic") && !value.isEmpty()) {
        const auto decoded = QByteArray::fromBase64Encoding(value.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || decoded.decoded.isEmpty() || QImage::fromData(decoded.decoded).isNull())
            return QStringLiteral("Przesłany obraz nie jest poprawnym obrazem zapisanym w Base64.");
    }
    return {};
}

int addValueParam(ProcedureCall& call)
{
    const QList<Value> where = address(call);
    if (!locationExists(call, where)) return refuse(call, QStringLiteral("Wskazana lokalizacja nie istnieje w magazynie."));
    const QString name = text(call, "@ParamName");
    const QString type = text(call, "@ParamType");
    bool column = false;
    const RecordSet columns = call.query(QStringLiteral("SELECT name FROM pragma_table_info('zelv_mag_Location_Item')"));
    for (int r = 0; r < columns.recordCount() && !column; ++r)
        column = columns.value(r, 0).toDisplayText().compare(name, Qt::CaseInsensitive) == 0;
    if (!StaticParameter::isListed(call.query(StaticParameter::ListText), name) || !column)
        return refuse(call, QStringLiteral("Parametr \"%1\" nie jest parametrem statycznym lokalizacji.").arg(name));
    if (type.isEmpty() || StaticParameter::typeOf(name) != type
        || !QStringList{"int", "char", "pic", "cmb"}.contains(type))
        return refuse(call, QStringLiteral("Nieprawidłowy typ parametru \"%1\".").arg(type));
    const QString value = type == QLatin1String("pic") ? text(call, "@ParamImage") : text(call, "@ParamValue");
    const QString refusal = valueRefusal(type, value);
    if (!refusal.isEmpty()) return refuse(call, refusal);
    if (!exists(call, QStringLiteral("SELECT count(*) FROM zelv_mag_Location_Item WHERE Rank = ? AND Stand = ? AND Shelf = ? "
                                     "AND Location = ?"), where))
        return refuse(call, QStringLiteral("Lokalizacja nie ma przypisanego surowca; najpierw zapisz surowiec lokalizacji."));
    Value stored = value.isEmpty() ? Value::null() : Value(value);
    if ((type == QLatin1String("int") || type == QLatin1String("cmb")) && !value.isEmpty()) stored = Value(value.toInt());
    call.run(QStringLiteral("UPDATE zelv_mag_Location_Item SET %1 = ? WHERE Rank = ? AND Stand = ? AND Shelf = ? "
                            "AND Location = ?").arg(StaticParameter::quoted(name)),
             QList<Value>{stored} + where);
    return done(call);
}

int saveGroupSur(ProcedureCall& call)
{
    if (number(call, "@GroupCode").value_or(0) != -1)
        return refuse(call, QStringLiteral("Procedura zakłada tylko nowe grupy (kod grupy -1)."));
    const QString name = text(call, "@NewGroupName").trimmed();
    if (name.isEmpty()) return refuse(call, QStringLiteral("Podaj nazwę nowej grupy surowców."));
    // As long as the column holds, in characters whatever its type; -1 for no limit.
    const int longest =
        ColumnKinds::characterLength(
            call.query(QStringLiteral("SELECT type FROM pragma_table_info('zelv_mag_Location_Group') WHERE name = 'GroupSurName'"))
                .value(0, 0)
                .toText())
            .value_or(-1);
    if (longest >= 0 && name.size() > longest)
        return refuse(call, QStringLiteral("Nazwa grupy może mieć najwyżej %1 znaków.").arg(longest));
    if (exists(call, QStringLiteral("SELECT count(*) FROM zelv_mag_Location_Group WHERE GroupSurName = ?"), {name}))
        return refuse(call, QStringLiteral("Grupa surowców o nazwie \"%1\" już istnieje.").arg(name));
    if (!ProcedureChecks::userKnown(call)) return refuse(call, ProcedureChecks::unknownUser(call));
    call.run(QStringLiteral("INSERT INTO zelv_mag_Location_Group (GroupSur, GroupSurName, OnOrOff) "
                            "SELECT coalesce(max(GroupSur), 0) + 1, ?, 'Y' FROM zelv_mag_Location_Group"),
             {name});
    return done(call);
}

int addSurOnGroup(ProcedureCall& call)
{
    const int group = number(call, "@GroupCode").value_or(0);
    if (group <= 0 || !groupActive(call, group))
        return refuse(call, QStringLiteral("Grupa surowców nie istnieje lub jest nieaktywna."));
    if (!ProcedureChecks::userKnown(call)) return refuse(call, ProcedureChecks::unknownUser(call));
    QStringList codes;
    for (const QString& piece : text(call, "@ItemCode").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString code = piece.trimmed();
        if (code.isEmpty() || codes.contains(code, Qt::CaseInsensitive)) continue;
        if (!exists(call, QStringLiteral("SELECT count(*) FROM OITM WHERE ItemCode = ?"), {code}))
            return refuse(call, QStringLiteral("Surowiec \"%1\" nie istnieje w kartotece.").arg(code));
        codes << code;
    }
    call.run(QStringLiteral("DELETE FROM zelv_mag_Group_Item WHERE GroupSur = ?"), {group});
    for (const QString& code : codes)
        call.run(QStringLiteral("INSERT INTO zelv_mag_Group_Item (GroupSur, ItemCode) VALUES (?, ?)"), {group, code});
    return done(call);
}

// A group is in use while a location carries it.
QString groupDeleteRefusal(ProcedureCall& call, const Value& group)
{
    if (group.isNull() || group.isEmpty()
        || !exists(call, QStringLiteral("SELECT count(*) FROM zelv_mag_Location_Group WHERE GroupSur = ?"), {group}))
        return QStringLiteral("Grupa surowców nie istnieje.");
    if (exists(call, QStringLiteral("SELECT count(*) FROM zelv_mag_Location_Item WHERE GroupSur = ?"), {group}))
        return QStringLiteral("Grupa surowców jest przypisana do lokalizacji i nie może zostać usunięta.");
    return {};
}

int confirmGroupSur(ProcedureCall& call)
{
    const QString refusal = groupDeleteRefusal(call, call.arg(QStringLiteral("@GroupSur")));
    return refusal.isEmpty() ? done(call) : refuse(call, refusal);
}

int deleteGroupSur(ProcedureCall& call)
{
    const Value group = call.arg(QStringLiteral("@GroupSur"));
    const QString refusal = groupDeleteRefusal(call, group);
    if (!refusal.isEmpty()) return refuse(call, refusal);
    call.run(QStringLiteral("DELETE FROM zelv_mag_Group_Item WHERE GroupSur = ?"), {group});
    call.run(QStringLiteral("DELETE FROM zelv_mag_Location_Group WHERE GroupSur = ?"), {group});
    return done(call);
}

QList<SuiteProcedureParam> standParams(const char* descriptionName)
{
    return {input(QStringLiteral("@Rank"), FieldType::SmallInt),
            input(QStringLiteral("@Stand"), FieldType::SmallInt),
            input(QStringLiteral("@Shelf"), FieldType::SmallInt),
            input(QStringLiteral("@StandIcon"), FieldType::VarWChar),
            input(QStringLiteral("@Top"), FieldType::Integer),
            input(QStringLiteral("@Left"), FieldType::Integer),
            input(QStringLiteral("@Shelf_1"), FieldType::SmallInt),
            input(QStringLiteral("@Shelf_2"), FieldType::SmallInt),
            input(QStringLiteral("@Shelf_3"), FieldType::SmallInt),
            input(QStringLiteral("@Shelf_4"), FieldType::SmallInt),
            input(QStringLiteral("@StandVisable"), FieldType::VarWChar),
            input(QStringLiteral("@StandEnable"), FieldType::VarWChar),
            input(QStringLiteral("@StandFrameArround"), FieldType::VarWChar),
            input(QString::fromLatin1(descriptionName), FieldType::VarWChar),
            message()};
}

}

void registerDesignerObjects(SuiteCatalog& catalog)
{
    for (const char* ddl : {RankTable, GroupOnLocationView, ParamLocationView, SurMagView, SurLocationGroupView})
        catalog.addSchema(QString::fromUtf8(ddl));

    catalog.addProcedure({QStringLiteral("zelv_mag_AddBookstandValidate"), standParams("@StandDescriprion"),
                          addBookstandValidate, ProcedureAccess::ReadsOnly});
    catalog.addProcedure({QStringLiteral("zelv_mag_AddBookstand"), standParams("@StandDescription"), addBookstand});
    const QList<SuiteProcedureParam> standKey{input(QStringLiteral("@Rank"), FieldType::SmallInt),
                                              input(QStringLiteral("@Stand"), FieldType::SmallInt), message()};
    catalog.addProcedure({QStringLiteral("zelv_mag_RemoveBookstandValidate"), standKey, removeBookstandValidate,
                          ProcedureAccess::ReadsOnly});
    catalog.addProcedure({QStringLiteral("zelv_mag_RemoveBookstand"), standKey, removeBookstand});

    catalog.addProcedure({QStringLiteral("zelv_mag_Save_Sur_Location"),
                          addressParams() + QList<SuiteProcedureParam>{
                              input(QStringLiteral("@ItemCode"), FieldType::VarWChar),
                              input(QStringLiteral("@GroupSur"), FieldType::SmallInt),
                              input(QStringLiteral("@UserSign"), FieldType::SmallInt), message()},
                          saveSurLocation});
    catalog.addProcedure({QStringLiteral("zelv_mag_Add_Value_Param"),
                          addressParams() + QList<SuiteProcedureParam>{
                              input(QStringLiteral("@ParamName"), FieldType::VarWChar),
                              input(QStringLiteral("@ParamValue"), FieldType::VarWChar),
                              // A picture's Base64 text (files up to 3 MB): nvarchar(max).
                              {QStringLiteral("@ParamImage"), ParameterDirection::Input, FieldType::VarWChar, Value(),
                               SuiteProcedureParam::Max},
                              input(QStringLiteral("@ParamType"), FieldType::VarWChar), message()},
                          addValueParam});

    catalog.addProcedure({QStringLiteral("zelv_mag_Save_Group_Sur"),
                          {input(QStringLiteral("@GroupCode"), FieldType::SmallInt),
                           input(QStringLiteral("@NewGroupName"), FieldType::VarWChar),
                           input(QStringLiteral("@UserSign"), FieldType::SmallInt), message()},
                          saveGroupSur});
    catalog.addProcedure({QStringLiteral("zelv_mag_Add_Sur_On_Group"),
                          {input(QStringLiteral("@GroupCode"), FieldType::SmallInt),
                           input(QStringLiteral("@ItemCode"), FieldType::VarWChar),
                           input(QStringLiteral("@UserSign"), FieldType::SmallInt), message()},
                          addSurOnGroup});
    const QList<SuiteProcedureParam> groupKey{input(QStringLiteral("@GroupSur"), FieldType::SmallInt), message()};
    catalog.addProcedure({QStringLiteral("zelv_mag_ConfirmGroupSur"), groupKey, confirmGroupSur, ProcedureAccess::ReadsOnly});
    catalog.addProcedure({QStringLiteral("zelv_mag_DeleteGroupSur"), groupKey, deleteGroupSur});
}
