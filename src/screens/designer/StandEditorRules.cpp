/*
 * Builds the SQL texts that fill the stand editor's row, stand and shelf combos, and checks an
 * edited stand before it is sent. Each list joins constant rows such as "wybierz", "Nowy" or
 * "Nowa" to the stored rows with UNION ALL, and the shelf rows come from row(). check walks the
 * sent shelves, then the icon, then X and Y, and stops at the first fault. On the way it fills
 * counts through whole(), which accepts only numeric text inside a range.
 */
#include "screens/designer/StandEditorRules.h"

#include "data/modSQL.h"
#include "platform/Conversions.h"

#include <QFileInfo>

namespace StandEditorRules {

namespace {

// The shelf combo's "no count" item; check treats it apart from numeric counts.
const QString NoCount = QStringLiteral("-----");

// Indexed by shelf number minus one; check never goes past index 3 because k stops at 4.
const char* const ShelfFaults[] = {
    "Podana ilość lokalizacji na półce pierwszej jest nie poprawna !!!",
    "Podana ilość lokalizacji na półce drugiej jest nie poprawna !!!",
    "Podana ilość lokalizacji na półce trzeciej jest nie poprawna !!!",
    "Podana ilość lokalizacji na półce czwartej jest nie poprawna !!!",
};

// One constant select row with the name quoted through ToSqlString, e.g. row(2, "Półka 2") gives
// "select 2 as ShelfID ," then the quoted name, then " as ShelfName".
QString row(int id, const QString& name)
{
    return QStringLiteral("select %1 as ShelfID ,").arg(id) + ToSqlString(Value(name)) + QStringLiteral(" as ShelfName");
}

// The text as a whole number in the range, or nullopt.
std::optional<qint32> whole(const QString& text, qint32 low, qint32 high)
{
    const Value value(text);
    if (!Conversions::isNumeric(value)) return std::nullopt;
    const double number = Conversions::toDouble(value);
    // The half-unit margin lets a text such as "3.4" pass for the range 0 to 3; the test on the
    // converted integer below then decides.
    if (number < low - 0.5 || number > high + 0.5) return std::nullopt;
    const qint32 rounded = Conversions::toInt32(value);
    if (rounded < low || rounded > high) return std::nullopt;
    return rounded;
}

}

QString rankListText()
{
    return QStringLiteral("select '0' as Rank,'wybierz' RankName UNION ALL select Rank,RankName "
                          "from zelv_mag_Rank(nolock) order by Rank");
}

QString standListText(qint16 rank)
{
    return QStringLiteral("select 0 as stand , N'wybierz' as StandName UNION ALL select "
                          "Stand,StandName from zelv_mag_Stand(nolock) Where Rank = ")
           + ToSqlNumber(Value(int(rank))) + QStringLiteral(" UNION ALL select -1 as stand , N'Nowy' as StandName");
}

QString shelfListText(qint16 stand, qint16 shelfCount)
{
    const QString joiner = QStringLiteral(" Union ALL ");
    // A count of -1 is listed only for the new stand (-1); any other stand gets an empty text.
    if (shelfCount == -1) return stand == -1 ? row(0, QStringLiteral("wybierz")) + joiner + row(-1, QStringLiteral("Nowa")) : QString();
    // A stored stand without shelves gets its first one through "Nowa", as a new stand does.
    if (shelfCount == 0)
        return stand >= 1 ? row(0, QStringLiteral("wybierz")) + joiner + row(-1, QStringLiteral("Nowa"))
                          : row(0, QStringLiteral("wybierz"));
    // Only counts below -1 or above 4 reach this line, and they give an empty text.
    if (shelfCount < 0 || shelfCount > 4) return {};
    QStringList rows;
    for (int k = 1; k <= shelfCount; ++k) rows << row(k, QStringLiteral("Półka %1").arg(k));
    // "Nowa" is offered only while there are fewer than four shelves, e.g. a count of 2 gives
    // Półka 1, Półka 2 and Nowa joined by " Union ALL ".
    if (shelfCount < 4) rows << row(-1, QStringLiteral("Nowa"));
    return rows.join(joiner);
}

bool iconInFolder(const QString& iconFolder, const QString& name)
{
    // Path separators and dot names are refused, so the name can only point at a file directly
    // inside the folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
        || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return QFileInfo(iconFolder + QLatin1Char('/') + name).isFile();
}

QString check(const EditedStand& stand, int sentShelf, const QString& iconFolder,
              const std::function<qint16(int shelf)>& storedCount, std::array<qint16, 4>& counts)
{
    // Reset first, so shelves above sentShelf send 0.
    counts = {0, 0, 0, 0};
    for (int k = 1; k <= sentShelf && k <= 4; ++k) {
        const QString& text = stand.shelfTexts[k - 1];
        // "-----" on the edited shelf itself (k equal to sentShelf) falls through to whole() and
        // is reported as that shelf's fault.
        if (text == NoCount && k < sentShelf) {
            counts[k - 1] = storedCount(k);
            continue;
        }
        const std::optional<qint32> count = whole(text, 0, 3);
        if (!count) return QString::fromUtf8(ShelfFaults[k - 1]);
        counts[k - 1] = qint16(*count);
    }
    // The name is trimmed before the folder test, so surrounding spaces do not make it fail.
    if (!iconInFolder(iconFolder, stand.iconName.trimmed()))
        return QStringLiteral("Podana nazwa dla ikony regału jest błędna !!!");
    // The bounds are the ones the messages show: X from 200 to 14500, Y from 1100 to 8500.
    if (!whole(stand.leftText, 200, 14500))
        return QStringLiteral("Położenie ragału poza granicami magazynu, zmien parametr położenia X - (X(min) = 200 ; "
                              "X(max) = 14500) !!!");
    if (!whole(stand.topText, 1100, 8500))
        return QStringLiteral("Położenie ragału poza granicami magazynu, zmien parametr położenia Y  - (Y(min) = 1100 ; "
                              "Y(max) = 8500) !!!");
    return {};
}

}
