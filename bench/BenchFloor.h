#pragma once

// The floor of the benchmarks: what a pass of the map must do at least, written straight
// against the SQLite C API on the same file.

#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <array>
#include <cstdio>
#include <functional>
#include <sqlite3.h>

namespace bench {

// The database work of the map's passes with values bound and every column read. A warm pass
// runs its statements as the program keeps them, prepared once; a first pass prepares each
// afresh. Icons are decoded only where asked (the first open: the icon cache is empty then).
class Floor {
public:
    // Together: the texts the program opens together read in one read transaction, on a
    // connection without SQLite's call lock, as the program reads them. OneByOne: each
    // statement a read of its own, on a connection opened with SQLite's defaults: the floor as
    // first defined, before the program read its texts together, kept for comparison.
    enum class Reads { Together, OneByOne };

    explicit Floor(const QString& path, Reads reads = Reads::Together) : together(reads == Reads::Together)
    {
        // One thread uses the connection, as the program opens its own.
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                        SQLITE_OPEN_READWRITE | (together ? SQLITE_OPEN_NOMUTEX : 0), nullptr);
        sqlite3_busy_timeout(db, 15000);
        // The names the map sends, which it makes without the database.
        each("select Rank, Stand, Shelf, Location, LocationName from zelv_mag_Location", false, [&](sqlite3_stmt* s) {
            names.insert(address(s), QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 4))));
        });
    }
    ~Floor()
    {
        for (sqlite3_stmt* s : std::as_const(kept)) sqlite3_finalize(s);
        sqlite3_close_v2(db);
    }
    Floor(const Floor&) = delete;
    Floor& operator=(const Floor&) = delete;

    // Stands, shelves per stand, the names written back (when the map writes them), icon list.
    double open(bool writeBack, bool fresh)
    {
        QElapsedTimer timer;
        timer.start();
        QList<std::pair<int, int>> stands;
        each("select ID,Rank,Stand,StandName,StandIcon,ShelfCount,StandLeft,StandTop,StandVisable,StandEnable,"
             "StandFrameArround from zelv_mag_Stand order by Rank,Stand",
             fresh, [&](sqlite3_stmt* s) { stands.append({sqlite3_column_int(s, 1), sqlite3_column_int(s, 2)}); });
        sqlite3_stmt* shelf = statement("select Shelf,count(*) as LocationCount from zelv_mag_Location where Rank = ? "
                                        "AND Stand = ? group by Shelf order by Shelf",
                                        fresh);
        readTogether(fresh, [&] {
            for (const auto& [rank, stand] : stands) {
                sqlite3_bind_int(shelf, 1, rank);
                sqlite3_bind_int(shelf, 2, stand);
                drain(shelf);
            }
        });
        done(shelf, fresh);
        if (writeBack) {
            // The write-back reads the stored names and writes those that differ (none here).
            each("BEGIN IMMEDIATE", fresh);
            int differing = 0;
            each("SELECT Rank, Stand, Shelf, Location, LocationName FROM zelv_mag_Location WHERE Shelf IS NOT NULL",
                 fresh, [&](sqlite3_stmt* s) {
                     const auto found = names.constFind(address(s));
                     const QUtf8StringView stored(reinterpret_cast<const char*>(sqlite3_column_text(s, 4)),
                                                  sqlite3_column_bytes(s, 4));
                     if (found != names.constEnd() && !QAnyStringView::equal(*found, stored)) ++differing;
                 });
            if (differing) std::fprintf(stderr, "floor: %d names differ\n", differing);
            each("COMMIT", fresh);
        }
        each("select LocationName,LocationIcon,IFNULL(B.StatLocation_cmb,0) as StatusLocation from zelv_mag_Location A "
             "left join zelv_mag_Location_Item B ON A.Rank = B.Rank AND A.Stand = B.Stand AND A.Shelf = B.Shelf AND "
             "A.Location = B.Location order by A.Rank,A.Stand,A.Shelf,A.Location",
             fresh);
        return timer.nsecsElapsed() / 1e6;
    }

    // The fill-percentage refresh a rebuild of the view starts.
    double refresh()
    {
        QElapsedTimer timer;
        timer.start();
        each("BEGIN IMMEDIATE", false);
        each("UPDATE zelv_mag_Location SET LocationPercent = CASE WHEN LocationCapacity > 0 THEN "
             "round(100.0 * coalesce(LocationQuantity, 0) / LocationCapacity) ELSE 0 END WHERE LocationPercent IS NOT "
             "CASE WHEN LocationCapacity > 0 THEN round(100.0 * coalesce(LocationQuantity, 0) / LocationCapacity) "
             "ELSE 0 END",
             false);
        each("COMMIT", false);
        return timer.nsecsElapsed() / 1e6;
    }

    // The fill list of the material highlight.
    double highlight()
    {
        QElapsedTimer timer;
        timer.start();
        each("select A.LocationName,A.LocationPercent,B.ItemCode,B.GroupSur from zelv_mag_Location A left join "
             "zelv_mag_Location_item B ON A.Rank = B.Rank AND A.Stand = B.Stand AND A.Shelf = B.Shelf AND "
             "A.Location = B.LOcation order by A.Rank,A.Stand,A.Shelf,A.Location",
             false);
        return timer.nsecsElapsed() / 1e6;
    }

    // One location's fill, item and group for each address (row, stand, shelf, location).
    double locationPercents(const QList<std::array<int, 4>>& addresses)
    {
        QElapsedTimer timer;
        timer.start();
        sqlite3_stmt* s = statement("select A.LocationPercent,B.ItemCode,B.GroupSur from zelv_mag_Location A left join "
                                    "zelv_mag_Location_item B ON A.Rank = B.Rank AND A.Stand = B.Stand AND A.Shelf = "
                                    "B.Shelf AND A.Location = B.LOcation  Where A.Rank = ? And A.Stand = ? And A.Shelf = "
                                    "? And A.Location = ?",
                                    false);
        readTogether(false, [&] {
            for (const auto& a : addresses) {
                for (int i = 0; i < 4; ++i) sqlite3_bind_int(s, i + 1, a[size_t(i)]);
                drain(s);
            }
        });
        return timer.nsecsElapsed() / 1e6;
    }

    // One decode of each icon file, read as an icon as the program reads it.
    static double decode(const QSet<QString>& icons)
    {
        QElapsedTimer timer;
        timer.start();
        for (const QString& file : icons) {
            QImageReader reader(file, "ico");
            reader.setAutoDetectImageFormat(false);
            const QPixmap picture = QPixmap::fromImage(reader.read());
            if (picture.isNull()) std::fprintf(stderr, "cannot decode %s\n", qPrintable(file));
        }
        return timer.nsecsElapsed() / 1e6;
    }

private:
    // Row, stand, shelf and location of the first four columns as one key.
    static quint64 address(sqlite3_stmt* s)
    {
        quint64 key = 0;
        for (int c = 0; c < 4; ++c) key = key << 16 | quint16(sqlite3_column_int(s, c));
        return key;
    }
    sqlite3_stmt* statement(const char* sql, bool fresh)
    {
        if (!fresh)
            if (sqlite3_stmt* s = kept.value(sql)) return s;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "floor: %s\n", sqlite3_errmsg(db));
        if (!fresh) kept.insert(sql, s);
        return s;
    }
    void readTogether(bool fresh, const std::function<void()>& reads)
    {
        if (together) each("BEGIN", fresh);
        reads();
        if (together) each("COMMIT", fresh);
    }
    static void done(sqlite3_stmt* s, bool fresh)
    {
        if (fresh) sqlite3_finalize(s);
    }
    static void drain(sqlite3_stmt* s, const std::function<void(sqlite3_stmt*)>& row = {})
    {
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                if (sqlite3_column_type(s, c) == SQLITE_TEXT) sqlite3_column_text(s, c);
                else sqlite3_column_int64(s, c);
            if (row) row(s);
        }
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
    }
    void each(const char* sql, bool fresh, const std::function<void(sqlite3_stmt*)>& row = {})
    {
        sqlite3_stmt* s = statement(sql, fresh);
        drain(s, row);
        done(s, fresh);
    }

    const bool together;
    sqlite3* db = nullptr;
    QHash<const char*, sqlite3_stmt*> kept;
    QHash<quint64, QString> names;
};

}
