#include "labels/Ean13.h"

#include "platform/Failure.h"

namespace {

constexpr const char* setA[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                  "0110001", "0101111", "0111011", "0110111", "0001011"};
constexpr const char* setB[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                  "0111001", "0000101", "0010001", "0001001", "0010111"};
constexpr const char* setC[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                  "1001110", "1010000", "1000100", "1001000", "1110100"};
// The left half's number sets by the first digit: "N" set A, "P" set B.
constexpr const char* parity[10] = {"NNNNNN", "NNPNPP", "NNPPNP", "NNPPPN", "NPNNPP",
                                    "NPPNNP", "NPPPNN", "NPNPNP", "NPNPPN", "NPPNPN"};

bool allAsciiDigits(const QString& text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

int digitAt(const QString& text, qsizetype i)
{
    return text[i].unicode() - u'0';
}

}

namespace Ean13 {

int checkDigit(const QString& digits)
{
    if (!allAsciiDigits(digits))
        throw Failure(FailureNumber::UserError, QStringLiteral("Suma kontrolna liczy się tylko z cyfr."));
    if (digits.size() % 2 != 0)
        throw Failure(FailureNumber::UserError,
                      QStringLiteral("Suma kontrolna liczy się z parzystej liczby cyfr."));
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) sum += digitAt(digits, i) * (i % 2 == 1 ? 3 : 1);
    return (10 - sum % 10) % 10;
}

QString fullNumber(const QString& digits)
{
    const bool shapeOk = allAsciiDigits(digits) && (digits.size() == 12 || digits.size() == 13);
    if (shapeOk) {
        const QString number = digits.left(12) + QString::number(checkDigit(digits.left(12)));
        if (digits.size() == 12 || number == digits) return number;
    }
    throw Failure(FailureNumber::UserError,
                  QStringLiteral("Numer EAN-13 to 12 cyfr albo 13 cyfr z prawidłową cyfrą kontrolną: \"%1\".")
                      .arg(digits));
}

QString moduleString(const QString& digits)
{
    const QString number = fullNumber(digits);
    const char* letters = parity[digitAt(number, 0)];
    QString modules = QStringLiteral("101");
    for (int i = 1; i <= 6; ++i)
        modules += QLatin1String(letters[i - 1] == 'N' ? setA[digitAt(number, i)] : setB[digitAt(number, i)]);
    modules += QLatin1String("01010");
    for (int i = 7; i <= 12; ++i) modules += QLatin1String(setC[digitAt(number, i)]);
    modules += QLatin1String("101");
    return modules;
}

}
