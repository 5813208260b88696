#pragma once

#include "platform/Value.h"
#include "tds/TdsTypes.h"

#include <QString>
#include <exception>

namespace Tds {

// An error the endpoint answers as the server would: its number, severity class and text.
struct ServerError : std::exception {
    qint32 number = 0;
    quint8 severity = 16;
    QString message;

    ServerError(qint32 number, quint8 severity, QString message)
        : number(number), severity(severity), message(std::move(message)) {}
    const char* what() const noexcept override { return "server error"; }
};

// A value of the type as an RPC parameter carries it: Value::null() for NULL, integers and
// bit as whole numbers and booleans, floating and numeric kinds as doubles (a numeric without
// a scale that fits as a whole number), dates, and text (binary kinds as "0x" and hex digits).
// Throws ProtocolError for a length the type does not allow.
Value readValue(Reader& in, const TypeInfo& type);

// A value in the type's form, as a ROW or a RETURNVALUE carries it. The value is converted
// first (see convert); a value the type cannot hold throws ServerError.
void writeValue(Writer& out, const TypeInfo& type, const Value& value);

// The value as the type holds it, with the server's errors: 245 for a text that is no number
// of the type, 8115 for a number out of its range, 241 for a text that is no date. Text types
// cut a longer text to their length.
Value convert(const Value& value, const TypeInfo& type);

}
