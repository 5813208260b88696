#include "suitedb/objects/ProcedureChecks.h"

#include "suitedb/engine/ProcedureCall.h"
#include "suitedb/objects/ProcedureKit.h"

#include <cmath>

namespace ProcedureChecks {

namespace {

bool inOusr(ProcedureCall& call, const Value& user)
{
    return call.query(QStringLiteral("SELECT count(*) FROM OUSR WHERE UserID = ?"), {user}).value(0, 0).toInt32() > 0;
}

}

bool userKnown(ProcedureCall& call, const char* name)
{
    const Value given = ProcedureKit::arg(call, name);
    return !given.isNull() && !given.isEmpty() && inOusr(call, given);
}

bool optionalUserKnown(ProcedureCall& call, const char* name)
{
    const Value given = ProcedureKit::arg(call, name);
    return given.isNull() || given.isEmpty() || inOusr(call, given);
}

QString unknownUser(const ProcedureCall& call, const char* name)
{
    const Value given = ProcedureKit::arg(call, name);
    return QStringLiteral("Użytkownik %1 nie istnieje w systemie.").arg(given.isNull() ? QStringLiteral("NULL")
                                                                                       : given.toDisplayText());
}

std::optional<double> quantity(const Value& value, bool zeroAllowed)
{
    if (!value.isNumber()) return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number < 0 || (number == 0 && !zeroAllowed)) return std::nullopt;
    return number;
}

QString badQuantity(const Value& value, bool zeroAllowed)
{
    return QStringLiteral("Nieprawidłowa ilość: %1. Ilość musi być liczbą %2.")
        .arg(value.isNull() ? QStringLiteral("brak") : value.toDisplayText(),
             zeroAllowed ? QStringLiteral("nieujemną") : QStringLiteral("większą od zera"));
}

}
