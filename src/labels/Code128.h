#pragma once

#include <QString>

// Code 128 symbols as module-width strings: one digit "1" to "4" per element, bars and spaces
// alternating from a bar, six digits a symbol and "2331112" for the stop. The encoders refuse
// what they cannot encode by throwing a Failure (the program's own number) and never guess.
namespace Code128 {

constexpr int CodeB = 100;
constexpr int StartB = 104;
constexpr int StartC = 105;

// The six widths of a symbol value 0 to 105.
QString valuePattern(int value);
QString stopPattern();

// Digit pairs in set C; an odd digit count puts the last digit in set B after "Code B", and a
// single digit is a set-B symbol, so a scan gives back exactly the text.
QString encodeSetC(const QString& digits);
// What encodeSetC takes: one or more ASCII digits, nothing else (no sign, blank or exponent).
bool isSetCText(const QString& text);

// Set B: the characters 32 to 127 of the code page and the four function characters FNC1 to
// FNC4, given as the code page's characters 134, 129, 128 and 132.
QString encodeSetB(const QString& text);

}
