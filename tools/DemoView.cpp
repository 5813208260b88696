#include "DemoBuilder.h"

#include "platform/Failure.h"
#include "suitedb/engine/EmbeddedDatabase.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>

// What the warehouse view needs beyond the warehouse: the stand detail window's pointer icons,
// the static parameters, descriptions and pictures of the locations, and items the search
// panel finds on stock but on no location, or not on stock at all.

namespace {

// The picture column holds at most this many characters of Base64 text.
constexpr int PictureTextLimit = 4000;

void writeIcon(const QString& folder, const QString& name, const QImage& image)
{
    QImageWriter writer(folder + QLatin1Char('/') + name, "ico");
    if (!writer.write(image))
        throw Failure(75, QStringLiteral("Cannot write the icon %1: %2").arg(name, writer.errorString()));
}

// The detail window's pointer towards the clicked stand: "k2" from the window's top-left
// corner up and left, "k1" from its bottom-left corner down and left.
QImage pointer(bool downwards)
{
    QImage image(16, 24, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(14, 9);
    arrow.lineTo(8, 10);
    arrow.lineTo(12, 22);
    arrow.lineTo(8, 23);
    arrow.lineTo(5, 12);
    arrow.lineTo(1, 16);
    arrow.closeSubpath();
    if (downwards) p.setTransform(QTransform(1, 0, 0, -1, 0, 24));
    p.fillPath(arrow, QColor(200, 30, 30));
    p.setPen(QPen(QColor(90, 0, 0), 1));
    p.drawPath(arrow);
    return image;
}

// A small picture of how a material is kept: sacks, boxes, a drum, a coil.
QImage materialPicture(int kind)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(QColor(235, 240, 245));
    QPainter p(&image);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.fillRect(QRect(0, 40, 64, 8), QColor(170, 130, 80));  // the pallet
    switch (kind % 4) {
    case 0:
        p.setBrush(QColor(225, 210, 170));
        for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(4 + i * 19, 14, 18, 26), 6, 6);
        break;
    case 1:
        p.setBrush(QColor(190, 150, 100));
        p.drawRect(QRect(6, 18, 24, 22));
        p.drawRect(QRect(32, 18, 24, 22));
        p.drawRect(QRect(18, 2, 26, 16));
        break;
    case 2:
        p.setBrush(QColor(40, 90, 160));
        p.drawRoundedRect(QRectF(18, 4, 28, 36), 4, 4);
        p.drawLine(18, 16, 46, 16);
        p.drawLine(18, 28, 46, 28);
        break;
    default:
        p.setBrush(QColor(150, 150, 160));
        p.drawEllipse(QRectF(8, 4, 36, 36));
        p.setBrush(QColor(235, 240, 245));
        p.drawEllipse(QRectF(20, 16, 12, 12));
        break;
    }
    p.end();
    // Drawn small, kept sharp when the window stretches it.
    return image.scaled(192, 144, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
}

QString base64Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QString text = QString::fromLatin1(bytes.toBase64());
    if (text.size() > PictureTextLimit)
        throw Failure(75, QStringLiteral("A demo picture is too large for its column"));
    return text;
}

// Dimensions in millimetres and the load in kilograms by the width of the location.
struct Dimensions {
    int height;
    int width;
    int depth;
    int weight;
};

Dimensions dimensionsOf(int locationsOnShelf, int location)
{
    if (locationsOnShelf == 1) return {1200, 2700, 1000, 1500};
    if (locationsOnShelf == 2 && location == 2) return {1200, 1800, 1000, 1000};
    return {1200, 900, 1000, 500};
}

void addStaticParameters(EmbeddedDatabase& db)
{
    const RecordSet items = db.query(QStringLiteral(
        "SELECT I.Rank, I.Stand, I.Shelf, I.Location, "
        " (SELECT count(*) FROM zelv_mag_Location L WHERE L.Rank = I.Rank AND L.Stand = I.Stand AND L.Shelf = I.Shelf) "
        "FROM zelv_mag_Location_Item I ORDER BY I.Rank, I.Stand, I.Shelf, I.Location"));
    QStringList pictures;
    for (int kind = 0; kind < 4; ++kind) pictures << base64Png(materialPicture(kind));
    static const char* const descriptions[] = {
        "Strefa kompletacji: pobierać od frontu regału.",
        "Dostęp tylko wózkiem widłowym.",
        "Towar wrażliwy na wilgoć: trzymać z dala od bramy.",
    };
    for (int r = 0; r < items.recordCount(); ++r) {
        const Dimensions d = dimensionsOf(items.value(r, 4).toInt32(), items.value(r, 3).toInt32());
        // Every third location shows a picture and every fifth a description; the rest keep
        // them empty, as most locations do.
        const Value picture = r % 3 == 0 ? Value(pictures.at((r / 3) % pictures.size())) : Value::null();
        const Value description = r % 5 == 1 ? Value(QString::fromUtf8(descriptions[(r / 5) % 3])) : Value::null();
        db.run(QStringLiteral("UPDATE zelv_mag_Location_Item SET Height_int = ?, Width_int = ?, Depth_int = ?, "
                              "Weight_int = ?, Picture_pic = ?, Description_char = ? "
                              "WHERE Rank = ? AND Stand = ? AND Shelf = ? AND Location = ?"),
               {d.height, d.width, d.depth, d.weight, picture, description, items.value(r, 0), items.value(r, 1),
                items.value(r, 2), items.value(r, 3)});
    }
}

void addItemsOffTheWarehouse(EmbeddedDatabase& db)
{
    db.run(QStringLiteral("INSERT OR IGNORE INTO OITM (ItemCode, ItemName, OnHand, InvntryUom) VALUES "
                          "('TS-900', 'Taśma stalowa 19 mm (w dostawie, bez lokalizacji)', 35, 'rol'), "
                          "('FP-901', 'Farba proszkowa RAL 9005', 0, 'kg'), "
                          "('KL-902', 'Klej montażowy 310 ml', 0, 'szt')"));
}

}

void buildViewDemo(DemoContext& context)
{
    const QString icons = QDir(context.folder).filePath(QStringLiteral("Ikony"));
    if (!QDir().mkpath(icons)) throw Failure(75, QStringLiteral("Cannot make the folder ") + icons);
    writeIcon(icons, QStringLiteral("k1.ico"), pointer(true));
    writeIcon(icons, QStringLiteral("k2.ico"), pointer(false));
    addStaticParameters(context.database);
    addItemsOffTheWarehouse(context.database);
}
