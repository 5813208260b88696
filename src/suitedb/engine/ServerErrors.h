#pragma once

#include "platform/Failure.h"

#include <QString>
#include <optional>

// The server's errors that the embedded database raises in the server's own words, and the
// server's numbers for them (which the TDS endpoint sends).
namespace ServerErrors {

struct Number {
    qint32 number = 0;
    quint8 severity = 16;
};
// The server's number of a record raised in the server's words; nothing for the embedded
// database's own records.
std::optional<Number> numberOf(const QString& record);

Failure syntax(const QString& near);                                        // 102
// 168: a float literal beyond the largest double, named as it is written.
Failure floatLiteralOutOfRange(const QString& literal);
Failure divideByZero();                                                     // 8134
// 245: "Conversion failed when converting the varchar value 'abc' to data type int."
Failure conversionFailed(const QString& fromName, const QString& value, const QString& toName);
// 248 for int, 244 for smallint and tinyint: a text's number beyond the type's range.
Failure textOverflowed(const QString& fromName, const QString& value, const QString& toName);
Failure convertingFailed(const QString& fromName, const QString& toName);   // 8114
Failure overflow(const QString& fromName, const QString& toName);           // 8115
Failure floatOverflow(const QString& toName, double value);                 // 232
Failure dateFromText();                                                     // 241
Failure dateOutOfRange(const QString& fromName);                            // 242
Failure invalidOperand(const QString& typeName, const QString& operatorName);  // 8117
// What the embedded database cannot answer as the server does: it says so rather than answer
// otherwise.
Failure cannotAnswer(const QString& what);

}
