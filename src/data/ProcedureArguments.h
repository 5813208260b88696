#pragma once

#include "data/Connection.h"
#include "platform/Value.h"

#include <QList>
#include <QString>

// A procedure's arguments as the client hands them over, placed and checked before anything
// is sent.
namespace ProcedureArguments {

// The value set for each parameter of the list (return value first), Empty where none is: by
// name ("@Rank" or "Rank", without regard to case) or by position (1 is the first parameter
// after the return value). Throws ItemNotFound for a name no parameter has or a position
// outside the list.
QList<Value> place(const QList<ParameterInfo>& parameters, const ProcedureInputs& inputs);

// Refuses a text longer than its parameter's declared length, which the server would cut
// without a word; the failure names the procedure, the parameter and both lengths.
void checkLengths(const QString& procedure, const QList<ParameterInfo>& parameters, const QList<Value>& values);

// The same for the arguments of an exec text, by position (the first is the first parameter
// after the return value), with the procedure's list from the connection, asked only when an
// argument is a text. Arguments beyond the list are the server's to refuse.
void checkExecArguments(Connection& connection, const QString& procedure, const QList<Value>& arguments);

}
