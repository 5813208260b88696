#pragma once

#include "data/DataServiceBase.h"
#include "platform/LocationAddress.h"
#include "platform/PictureTag.h"

#include <QList>
#include <array>
#include <functional>
#include <optional>
#include <QString>
#include <QStringList>

// The map's reads and writes of stands and locations. The map data service clsMagWatch and the
// screens' own services (clsMagWatchShiftLoc, clsMagWatchBarCodeLoc, clsMagCreate) carry these
// same operations; each reports its failures under its own class name.
//
// The list operations fill caller-owned lists that are handed in holding one empty element:
// element 0 takes the first row, every later row adds one element to every list of the call,
// so the lists stay in step; numbers come back as their decimal text.
class MapLocationService : public DataServiceBase {
public:
    explicit MapLocationService(QString className);

    // Every stand: row, stand and stored icon, by row and stand.
    bool GetIconStandName(QStringList& otblRank, QStringList& otblStand, QStringList& otlbStandIcon);
    // Every location: name, stored icon and status (0 without an item row), by address.
    bool GetIconLoactionName(QStringList& otblLocationName, QStringList& otblLocationIcon,
                             QStringList& otlbStatusLocation);
    // Every location with its fill percentage and its item (mode 0) or each item of its material
    // group (mode 1, "EMPTY" without one). Any other mode fails.
    bool GetIconLoactionNameItem(QStringList& otblLocationName, QStringList& otblLocationPercent,
                                 QStringList& otblItemCode, QStringList& otblGroupSur, qint16 intGroupSur);

    // A row of a list as it is read, for a caller that reads it without the text arrays: its
    // cells by the list's column (in the order of its arrays), in place, valid during the visit.
    class ListRow {
    public:
        ListRow(const ResultRow& row, const std::array<int, 4>& columns) : row(row), columns(columns) {}
        // The location's name as a tag: the location tag whose text it is, the empty tag for an
        // empty or NULL name, none for a name no location's tag can be.
        std::optional<PictureTag> name() const;
        // A text cell as it stands, another as its text in the arrays (NULL: the empty text),
        // that text kept in scratch.
        QAnyStringView text(int column, QString& scratch) const;
        // The cell as a value.
        Value value(int column) const { return row.value(columns[size_t(column)]); }
        // The cell as the text arrays hold it: a NULL gives ifNull, the column's default.
        QString listText(int column, const QString& ifNull = QString()) const;

    private:
        const ResultRow& row;
        const std::array<int, 4>& columns;
    };
    using ListVisitor = std::function<void(const ListRow& row)>;
    // GetIconStandName's rows: Rank, Stand, StandIcon.
    bool readIconStandRows(const ListVisitor& visit);
    // GetIconLoactionName's rows: LocationName, LocationIcon, StatusLocation. False after a
    // failure, reported under that name (rows visited before it stand).
    bool readIconLocationRows(const ListVisitor& visit);
    // GetIconLoactionNameItem's rows: LocationName, LocationPercent, ItemCode, GroupSur.
    bool readIconLocationItemRows(qint16 intGroupSur, const ListVisitor& visit);
    // A list element as the text arrays hold it: a NULL cell gives ifNull, the column's default.
    static QString listText(const Value& cell, const QString& ifNull = QString());
    // A number element read back as a 16-bit integer: Conversions::textToInt16 of its text.
    static qint16 listInt16(const Value& cell, const QString& ifNull);

    // Writes all location names at once; strErrDesc receives the procedure's message.
    bool SaveLocalizationIDTab(const QString& otblLocationName_1, const QString& otblLocationName_2,
                               const QString& otblLocationName_3, QString& strErrDesc);
    // Writes one location's name.
    bool SaveLocalizationID(qint16 intRank, qint16 intStand, qint16 intShelf, qint16 intLocalization,
                            const QString& strLocationID, QString& strErrDesc);

    // The location's item, group with its name, and status; False (outputs untouched) without
    // an item row.
    bool GetParamLocalization(qint16 intRank, qint16 intStand, qint16 intShelf, qint16 intLocation,
                              QString& strItemCode, QString& strItemName, qint16& intGroupCode,
                              QString& strGroupSurName, qint16& intStatLocation);
    // The three-output form of the screens' own services: item code, name and group only.
    bool GetParamLocalization(qint16 intRank, qint16 intStand, qint16 intShelf, qint16 intLocation,
                              QString& strItemCode, QString& strItemName, qint16& intGroupCode);

    // The stand's highest shelf and its number of locations (0 and 0 for none).
    bool GetStandParam(qint16 intRank, qint16 intStand, qint16& intShelf, qint16& intLocation);
    // The location's fill percentage, item and group; False with -1, "0", -1 for no location.
    bool GetLocationPercent(qint16 intRank, qint16 intStand, qint16 intShelf, qint16 intLocation,
                            qint16& intLocationPercent, QString& strItemCode, qint16& intGroupSur);
    // GetLocationPercent for many locations: the same query for each, sent together. Each
    // answer is what GetLocationPercent gives for its location, a failure reported alike; after
    // a lost link or a server that stopped answering, reported once, the locations not answered
    // yet are answered as no location without being asked.
    struct LocationPercent {
        bool found = false;
        qint16 percent = -1;
        QString itemCode = QStringLiteral("0");
        qint16 group = -1;
    };
    QList<LocationPercent> GetLocationPercents(const QList<LocationAddress>& addresses);

    // Whether the item lies on any location directly / belongs to any material group.
    bool TestExistsSurOnMag(const QString& strItemCode);
    bool TestExistsSurOnMagGroup(const QString& strItemCode);

    // Asks the database to recompute the locations' fill percentages.
    bool RefreshQuantityOnLocationIcon(const QString& strRefreshLinePercent);

    // The calls these operations make, for a caller that sends them ahead with others
    // (Connection::sendAhead) right before it makes them.
    static ConnectionCall refreshCall(const QString& strRefreshLinePercent);
    static ConnectionCall saveNamesCall(const QString& otblLocationName_1, const QString& otblLocationName_2,
                              const QString& otblLocationName_3);
    static ConnectionCall iconLocationCall();
    static const QString RefreshProcedure;
    static const QString SaveNamesProcedure;

private:
    // The query's rows handed to visit with the named columns looked up once; a name missing
    // fails as reading its first cell would (a query without rows reads none).
    void readList(const QString& text, const std::array<const char*, 4>& names, const ListVisitor& visit);
    static QString iconLocationItemText(qint16 intGroupSur);
    static const QString LocationPercentText;
    static Connection::Numbers locationNumbers(const LocationAddress& address);
    static QString locationPercentQuery(const LocationAddress& address);
    // The first row's fill, item and group; not found without a row. A value that does not
    // convert fails.
    static LocationPercent readLocationPercent(const RecordSet& rows);
    bool saveNamesProcedure(const QString& operation, const QString& procedure, const ProcedureInputs& inputs,
                            QString& strErrDesc);
};
