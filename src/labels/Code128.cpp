#include "labels/Code128.h"

#include "platform/Cp1250.h"
#include "platform/Failure.h"

#include <QList>
#include <algorithm>

namespace {

constexpr const char* patterns[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232"};

// Set-B values of the code page's characters 128 to 137 that set B may carry: FNC3, FNC2,
// FNC4 and FNC1. Shift, the code changes and the start characters are not text.
bool isSetBFunction(int code)
{
    return code == 128 || code == 129 || code == 132 || code == 134;
}

// Start symbol first; the check value weighs each later symbol by its position.
QString symbolFor(const QList<int>& values)
{
    QString widths;
    int sum = values.first() % 103;
    widths += Code128::valuePattern(values.first());
    for (qsizetype k = 1; k < values.size(); ++k) {
        widths += Code128::valuePattern(values[k]);
        sum = (sum + int(k % 103) * values[k]) % 103;
    }
    widths += Code128::valuePattern(sum);
    widths += Code128::stopPattern();
    return widths;
}

Failure refusal(QChar character, const char* set)
{
    return Failure(FailureNumber::UserError,
                   QStringLiteral("Znak \"%1\" (kod %2) nie może być zakodowany w zestawie %3 kodu 128.")
                       .arg(character.isPrint() ? QString(character) : QString())
                       .arg(character.unicode())
                       .arg(QLatin1String(set)));
}

}

namespace Code128 {

QString valuePattern(int value)
{
    return QString::fromLatin1(patterns[value]);
}

QString stopPattern()
{
    return QStringLiteral("2331112");
}

bool isSetCText(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString encodeSetC(const QString& digits)
{
    for (QChar c : digits)
        if (c < u'0' || c > u'9') throw refusal(c, "C");
    const auto digit = [&](qsizetype i) { return digits[i].unicode() - u'0'; };
    if (digits.size() == 1) return symbolFor({StartB, digit(0) + 16});
    QList<int> values{StartC};
    qsizetype i = 0;
    for (; i + 1 < digits.size(); i += 2) values << digit(i) * 10 + digit(i + 1);
    if (i < digits.size()) values << CodeB << digit(i) + 16;
    return symbolFor(values);
}

QString encodeSetB(const QString& text)
{
    QList<int> values{StartB};
    for (QChar c : text) {
        const int code = Cp1250::code(c);
        if (!(code >= 32 && code <= 127) && !isSetBFunction(code)) throw refusal(c, "B");
        values << code - 32;
    }
    return symbolFor(values);
}

}
