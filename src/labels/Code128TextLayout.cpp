#include "labels/Code128TextLayout.h"

#include "platform/Conversions.h"

namespace Code128TextLayout {

Spacing plain(qsizetype n)
{
    if (n == 1) return {6, -5};
    if (n == 2) return {16, -5};
    if (n == 3) return {15, -5};
    if (n == 4) return {13, -5};
    if (n == 5) return {12, -5};
    if (n <= 7 && n >= 6) return {10, -5};
    if (n <= 9 && n >= 8) return {9, -5};
    if (n <= 15 && n >= 10) return {8, -5};
    if (n == 16) return {7, -2};
    if (n <= 25 && n >= 17) return {7, -5};
    if (n <= 39 && n >= 26) return {6, 2};
    return {0, -5};
}

Spacing reader(qsizetype n, bool parenthesised)
{
    if (n >= 1 && n <= 9) return plain(n);
    if (!parenthesised) {
        if (n == 10) return {9, -12};
        if (n == 14) return {8, -8};
        return plain(n);
    }
    if (n >= 10 && n <= 14) return {8, -5};
    if (n == 15) return {7, -5};
    if (n == 26) return {6, -8};
    if (n == 32) return {6, -10};
    if (n == 33) return {6, -6};
    if (n == 22 || n == 24 || (n >= 27 && n <= 39)) return {6, -7};
    if (n >= 16 && n <= 25) return {6, -5};
    return {0, -5};
}

QString parenthesisedText(const QString& text)
{
    QString shown;
    for (qsizetype k = 0; k <= text.size(); ++k) {
        if (k == 0 || k == 15) shown += u'(';
        if (k == 2 || k == 17) shown += u')';
        if (k < text.size()) shown += text[k];
    }
    return shown;
}

int spacing(const Spacing& layout, double moduleWidth)
{
    return int(Conversions::roundHalfEven(layout.factor * moduleWidth));
}

}
