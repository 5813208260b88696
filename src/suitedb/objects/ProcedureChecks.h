#pragma once

#include <QString>
#include <optional>

class ProcedureCall;
class Value;

// The checks the suite's procedures make of their arguments before they change anything.
namespace ProcedureChecks {

// Whether the user number the call is given under that name names a user of the ERP's OUSR.
bool userKnown(ProcedureCall& call, const char* name = "@UserSign");
// The same for a user that may be left NULL (the receiver of an issue): known when given.
bool optionalUserKnown(ProcedureCall& call, const char* name);
// "Użytkownik <number> nie istnieje w systemie." for the user given under that name.
QString unknownUser(const ProcedureCall& call, const char* name = "@UserSign");

// A quantity as the procedures take it: a finite number above 0, or at least 0 where 0 means
// "nothing"; nothing for NULL, NaN, an infinity or a number out of that range.
std::optional<double> quantity(const Value& value, bool zeroAllowed = false);
// The refusal of a quantity that quantity() does not take.
QString badQuantity(const Value& value, bool zeroAllowed = false);

// Quantities compared after sums of floating-point numbers: what passes a bound by less
// than this still keeps it.
constexpr double Tolerance = 1e-9;

}
