#pragma once

#include "platform/LocationAddress.h"

#include <QAnyStringView>
#include <QString>
#include <optional>

// What a map picture's tag names, kept as its values: nothing (a picture the map did not tag),
// a location (its address, its size code and its picture's sequence: the location's name,
// 1_3_2_1_LA_17) or a stand (its row, its number and its stored icon: R_1_3_S.ico). The map reads
// the values; the text is written only when it is asked for.
class PictureTag {
public:
    enum class Kind : quint8 { None, Location, Stand };
    // The width class of a location on its shelf ("LA", "LB", "LC"); None outside that table.
    enum class Size : quint8 { None, LA, LB, LC };

    PictureTag() = default;
    static PictureTag location(const LocationAddress& address, Size size, int sequence);
    static PictureTag stand(qint16 rank, qint16 stand, const QString& icon);

    Kind kind() const { return what; }
    bool isLocation() const { return what == Kind::Location; }
    // A location's address; a stand's row and number (shelf and location 0).
    const LocationAddress& address() const { return at; }
    Size size() const { return width; }
    int sequence() const { return seq; }
    const QString& icon() const { return standIcon; }

    // The tag as text: the location's name, "R_" row "_" stand "_" icon, or the empty text.
    QString text() const;
    // The same written at the end of to.
    void appendText(QString& to) const;
    // How long the text is.
    qsizetype textLength() const;
    // The location tag whose text the name is, or the empty tag for the empty name; none for a
    // name no location's tag can be (another form, a number written otherwise, another size).
    static std::optional<PictureTag> fromLocationName(QAnyStringView name);

    static QString sizeText(Size size);
    // The number a tag writes as this text; none for a text no tag has for a number.
    static std::optional<qint16> number(QStringView text);
    // The cheap parts first: most tags compared differ in their numbers.
    bool operator==(const PictureTag& other) const
    {
        return seq == other.seq && what == other.what && width == other.width && at == other.at
            && (what != Kind::Stand || standIcon == other.standIcon);
    }

private:
    LocationAddress at;
    int seq = 0;
    QString standIcon;
    Kind what = Kind::None;
    Size width = Size::None;
};

size_t qHash(const PictureTag& tag, size_t seed = 0);
