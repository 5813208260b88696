#include "DemoBuilder.h"
#include "DemoIconArt.h"

#include "platform/Failure.h"
#include "suitedb/engine/EmbeddedDatabase.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

// What the warehouse designer needs beyond the warehouse: the rows with their stand icon
// families (one without), a row that holds no stand yet, an inactive group and an unused one,
// a large picture on one location, and every icon a saved stand or location can be given:
// each stored location kind under every size code (a shelf whose count changes gives its
// locations another size code), spare stand icons of each row's family and the stand markers
// of every row.

namespace {

struct RankRow {
    int rank;
    const char* name;
    const char* family;  // nullptr: no family stored
    const char* label;   // the stand icons' row label
};

const RankRow Ranks[] = {
    {1, "A", "RegA*.ico", "A"}, {2, "B", "RegB*.ico", "B"}, {3, "C", "RegC*.ico", "C"},
    {4, "D", "RegD*.ico", "D"}, {5, "E", "RegE*.ico", "E"}, {6, "F", "RegF*.ico", "F"},
    {7, "Bufor", nullptr, "7"}, {8, "Rampa", "Reg8*.ico", "8"},
};

const QStringList SizeCodes{QStringLiteral("LA"), QStringLiteral("LB"), QStringLiteral("LC")};
const QStringList Kinds{QStringLiteral("Metal"), QStringLiteral("Opak"), QStringLiteral("Gran"), QStringLiteral("Prof"),
                        QStringLiteral("Pal"), QStringLiteral("Multi"), QStringLiteral("Pusta")};

void write(const QString& folder, const QString& name, const QImage& image)
{
    if (QFileInfo::exists(folder + QLatin1Char('/') + name)) return;
    QImageWriter writer(folder + QLatin1Char('/') + name, "ico");
    if (!writer.write(image))
        throw Failure(75, QStringLiteral("Cannot write the icon %1: %2").arg(name, writer.errorString()));
}

QString twoDigits(int number)
{
    return QStringLiteral("%1").arg(number % 100, 2, 10, QLatin1Char('0'));
}

// A bitmap just under the designer's 3 MB limit: the largest picture a location can hold.
QString largePicture()
{
    QImage image(990, 1000, QImage::Format_RGB888);
    QPainter p(&image);
    QLinearGradient sky(0, 0, 0, 1000);
    sky.setColorAt(0, QColor(210, 225, 240));
    sky.setColorAt(1, QColor(150, 170, 190));
    p.fillRect(image.rect(), sky);
    p.fillRect(QRect(0, 820, 990, 180), QColor(170, 130, 80));
    p.setBrush(QColor(40, 90, 160));
    for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(80 + i * 290, 300, 250, 520), 30, 30);
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "BMP")) throw Failure(75, QStringLiteral("Cannot make the large demo picture"));
    return QString::fromLatin1(bytes.toBase64());
}

}

void buildDesignerDemo(DemoContext& context)
{
    EmbeddedDatabase& db = context.database;
    for (const RankRow& r : Ranks)
        db.run(QStringLiteral("INSERT INTO zelv_mag_Rank (Rank, RankName, RankIconFamily) VALUES (?, ?, ?)"),
               {r.rank, QString::fromUtf8(r.name), r.family ? Value(QString::fromUtf8(r.family)) : Value::null()});

    db.run(QStringLiteral("INSERT INTO zelv_mag_Location_Group (GroupSur, GroupSurName, OnOrOff) VALUES "
                          "(5, 'Kleje i uszczelniacze', 'Y'), (6, 'Farby (wycofane)', 'N')"));

    // The picture goes to a location that holds material and shows no other picture.
    db.run(QStringLiteral("UPDATE zelv_mag_Location_Item SET Picture_pic = ? WHERE ID = "
                          "(SELECT min(ID) FROM zelv_mag_Location_Item WHERE Picture_pic IS NULL "
                          "AND coalesce(ItemCode, '') NOT IN ('', '0'))"),
           {largePicture()});

    const QString icons = QDir(context.folder).filePath(QStringLiteral("Ikony"));
    if (!QDir().mkpath(icons)) throw Failure(75, QStringLiteral("Cannot make the folder ") + icons);
    for (const QString& code : SizeCodes)
        for (const QString& kind : Kinds)
            write(icons, code + QLatin1Char('_') + kind + QStringLiteral(".ico"), DemoIconArt::storedBin(code, kind));
    for (const RankRow& r : Ranks) {
        const QString label = QString::fromUtf8(r.label);
        for (int s = 1; s <= 12; ++s)
            write(icons, QStringLiteral("Reg%1%2.ico").arg(label, twoDigits(s)),
                  DemoIconArt::stand(label + QLatin1Char('-') + twoDigits(s)));
        for (int s = 0; s < 100; ++s)
            write(icons, QStringLiteral("RR%1_S_%2.ico").arg(r.rank).arg(twoDigits(s)),
                  DemoIconArt::standMarker(label + QLatin1Char('-') + twoDigits(s)));
    }
}
