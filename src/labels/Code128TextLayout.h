#pragma once

#include <QString>

// Where the human-readable text of a Code 128 drawing goes: character k (from 1) of n stands at
// the start x + offset + spacing * k, the spacing being factor * module width rounded.
namespace Code128TextLayout {

struct Spacing {
    int factor = 0;
    int offset = -5;
};

// The plain layout of PrintCodeEan128C.
Spacing plain(qsizetype n);

// The layouts of PrintCodeEan128CCzytnik: the plain text, or the parenthesised display text.
Spacing reader(qsizetype n, bool parenthesised);

// "(" before characters 1 and 16, ")" after characters 2 and 17, as far as the text reaches.
QString parenthesisedText(const QString& text);

// factor * moduleWidth to the nearest whole number, halves to even.
int spacing(const Spacing& layout, double moduleWidth);

}
