#pragma once

#include <QString>

// EAN-13 numbers and their module strings ("1" a bar module, "0" a space module, 95 of them).
// Refusals throw a Failure with the program's own number.
namespace Ean13 {

// The check digit of a digit text of even length (weight 3 on the last digit and every second
// one before it); the empty text gives 0. Letters and odd lengths are refused.
int checkDigit(const QString& digits);

// The 13 digits of a symbol: 12 ASCII digits get their check digit, 13 must end with the right
// one; anything else is refused.
QString fullNumber(const QString& digits);

// The module string of fullNumber(digits), left half by the standard parity of the first digit.
QString moduleString(const QString& digits);

}
