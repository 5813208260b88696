#pragma once

#include "platform/Value.h"

#include <QString>

// The SQL literal functions of the module modSQL: every value enters SQL text
// through these; nothing else builds literals.

// "NULL" for Null, Empty or a text of blanks only; otherwise N'..' with every quote doubled
// (the text itself untrimmed; numbers by their locale-free text).
QString ToSqlString(const Value& value);

// N'..' with every quote doubled, whatever the text holds (blanks and the empty text too).
QString QuotedSqlText(QString text);

// The number's locale-free text with "." as the decimal point (whole numbers by their digits);
// Empty gives 0; Null and the empty text give "NULL"; anything else fails with UserErrorNumber
// (0x80040201), "Nieprawidłowy format liczby.", source "modSQL".
QString ToSqlNumber(const Value& value);

// 1 for exactly "Y", otherwise 0.
qint16 YNToCheck(const QString& text);

// "Y" for 1, otherwise "N".
QString CheckToYN(qint16 check);

// The value unchanged, or the default when it is Null (the empty text when none is given).
Value NullToValue(const Value& value, const Value& defaultValue = Value(QString()));
