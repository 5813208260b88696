#include "platform/PictureTag.h"

#include <QHashFunctions>
#include <array>
#include <charconv>

namespace {

// A number as a tag writes it (a minus for a negative one, no leading zero, at most ten digits)
// at the front of the text, taken off it; false for anything else.
template <class Char>
bool readNumber(const Char*& at, const Char* end, qint64& number)
{
    const Char* c = at;
    const bool negative = c < end && *c == Char('-');
    if (negative) ++c;
    const Char* const first = c;
    qint64 n = 0;
    for (; c < end && unsigned(*c - Char('0')) <= 9; ++c) {
        if (c - first == 10) return false;
        n = n * 10 + (*c - Char('0'));
    }
    if (c == first || (*first == Char('0') && c - first > 1) || (negative && n == 0)) return false;
    number = negative ? -n : n;
    at = c;
    return true;
}

template <class Char>
std::optional<PictureTag> parseLocationName(const Char* c, const Char* end)
{
    if (c == end) return PictureTag();
    std::array<qint64, 4> parts{};
    for (qint64& part : parts)
        if (!readNumber(c, end, part) || part < -32768 || part > 32767 || c == end || *c++ != Char('_')) return std::nullopt;
    PictureTag::Size size = PictureTag::Size::None;
    if (end - c >= 2 && c[0] == Char('L') && unsigned(c[1] - Char('A')) <= 2) {
        size = c[1] == Char('A') ? PictureTag::Size::LA : c[1] == Char('B') ? PictureTag::Size::LB : PictureTag::Size::LC;
        c += 2;
    }
    qint64 sequence = 0;
    if (c == end || *c++ != Char('_') || !readNumber(c, end, sequence) || c != end || sequence < -2147483647
        || sequence > 2147483647)
        return std::nullopt;
    return PictureTag::location({qint16(parts[0]), qint16(parts[1]), qint16(parts[2]), qint16(parts[3])}, size,
                                int(sequence));
}

}

PictureTag PictureTag::location(const LocationAddress& address, Size size, int sequence)
{
    PictureTag tag;
    tag.what = Kind::Location;
    tag.at = address;
    tag.width = size;
    tag.seq = sequence;
    return tag;
}

PictureTag PictureTag::stand(qint16 rank, qint16 stand, const QString& icon)
{
    PictureTag tag;
    tag.what = Kind::Stand;
    tag.at = {rank, stand, 0, 0};
    tag.standIcon = icon;
    return tag;
}

QString PictureTag::sizeText(Size size)
{
    switch (size) {
    case Size::LA: return QStringLiteral("LA");
    case Size::LB: return QStringLiteral("LB");
    case Size::LC: return QStringLiteral("LC");
    case Size::None: break;
    }
    return {};
}

QString PictureTag::text() const
{
    QString text;
    text.reserve(32 + standIcon.size());
    appendText(text);
    return text;
}

void PictureTag::appendText(QString& to) const
{
    // Written into a buffer of characters first: a location's name is sent for every location.
    char written[6 * 12 + 4];
    char* end = written;
    const auto number = [&](int n) { end = std::to_chars(end, written + sizeof written, n).ptr; };
    switch (what) {
    case Kind::None:
        return;
    case Kind::Location:
        for (const qint16 part : {at.Rank, at.Stand, at.Shelf, at.Location}) {
            number(part);
            *end++ = '_';
        }
        if (width != Size::None) {
            *end++ = 'L';
            *end++ = width == Size::LA ? 'A' : width == Size::LB ? 'B' : 'C';
        }
        *end++ = '_';
        number(seq);
        to.append(QLatin1StringView(written, end - written));
        return;
    case Kind::Stand:
        *end++ = 'R';
        *end++ = '_';
        number(at.Rank);
        *end++ = '_';
        number(at.Stand);
        *end++ = '_';
        to.append(QLatin1StringView(written, end - written)).append(standIcon);
        return;
    }
}

qsizetype PictureTag::textLength() const
{
    const auto digits = [](qint64 n) {
        qsizetype length = n < 0 ? 2 : 1;
        for (n = n < 0 ? -n : n; n >= 10; n /= 10) ++length;
        return length;
    };
    switch (what) {
    case Kind::None:
        return 0;
    case Kind::Location:
        return digits(at.Rank) + digits(at.Stand) + digits(at.Shelf) + digits(at.Location) + (width == Size::None ? 0 : 2)
            + digits(seq) + 5;
    case Kind::Stand:
        return 2 + digits(at.Rank) + 1 + digits(at.Stand) + 1 + standIcon.size();
    }
    return 0;
}

std::optional<PictureTag> PictureTag::fromLocationName(QAnyStringView name)
{
    return name.visit([](auto view) -> std::optional<PictureTag> {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QLatin1StringView>) {
            return parseLocationName(view.data(), view.data() + view.size());
        } else if constexpr (std::is_same_v<View, QUtf8StringView>) {
            // Every character of a name of the form is ASCII, which UTF-8 keeps as it is.
            const auto* bytes = reinterpret_cast<const char*>(view.data());
            return parseLocationName(bytes, bytes + view.size());
        } else {
            return parseLocationName(view.utf16(), view.utf16() + view.size());
        }
    });
}

std::optional<qint16> PictureTag::number(QStringView text)
{
    const char16_t* at = text.utf16();
    const char16_t* const end = at + text.size();
    qint64 n = 0;
    if (!readNumber(at, end, n) || at != end || n < -32768 || n > 32767) return std::nullopt;
    return qint16(n);
}

size_t qHash(const PictureTag& tag, size_t seed)
{
    return qHashMulti(seed, int(tag.kind()), tag.address(), int(tag.size()), tag.sequence(), tag.icon());
}
