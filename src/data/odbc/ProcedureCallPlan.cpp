/*
 * Builds a procedure call plan from parameter metadata alone: it checks the name and the parameter
 * list, places the given inputs on the parameters, and writes the ODBC call escape with a marker
 * for each bound parameter. When outputs arrive in the server's order, it also rejects parameter
 * lists whose outputs the driver would hand to the wrong parameters.
 */
#include "data/odbc/ProcedureCallPlan.h"

#include "data/ProcedureArguments.h"
#include "data/odbc/OdbcDiagnostics.h"
#include "platform/Failure.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

bool isOutput(ParameterDirection direction)
{
    return direction == ParameterDirection::Output || direction == ParameterDirection::InputOutput;
}

// What the server sends as a large object: a text or binary of unlimited size.
bool isLargeObject(const ParameterInfo& parameter)
{
    switch (parameter.type) {
    case FieldType::Binary: case FieldType::VarBinary: case FieldType::LongVarBinary:
        // A binary or character parameter of size 0 or less counts as unlimited; no other kind
        // ever does.
        return parameter.size <= 0;
    default:
        return isCharacterType(parameter.type) && parameter.size <= 0;
    }
}

// The server sends large-object outputs after the others; a driver that hands outputs over as
// they come would give such an output declared before a smaller one to the wrong parameter.
void checkOutputOrder(const QString& procedure, const QList<ParameterInfo>& parameters)
{
    // large keeps the first unlimited output; any limited output found after it fails the call.
    const ParameterInfo* large = nullptr;
    // Starting at 1 passes over the return value.
    for (qsizetype i = 1; i < parameters.size(); ++i) {
        if (!isOutput(parameters[i].direction)) continue;
        if (isLargeObject(parameters[i])) {
            if (!large) large = &parameters[i];
        } else if (large) {
            throw Failure(FailureNumber::CommandFailed,
                          QStringLiteral("%1 cannot be called through this ODBC driver: its output %2 of unlimited size "
                                         "comes before the output %3, and the driver would hand the server's values "
                                         "to the wrong parameters.")
                              .arg(procedure, large->name, parameters[i].name),
                          QStringLiteral("Command"));
        }
    }
}

}

ProcedureCallPlan ProcedureCallPlan::make(const QString& procedure, const QList<ParameterInfo>& parameters,
                                          const ProcedureInputs& inputs, Outputs outputs)
{
    // The name goes into the call text, so it must be nothing but an identifier.
    static const QRegularExpression identifier(
        QStringLiteral("^[\\p{L}_#@][\\p{L}\\p{N}_#@$]*(\\.[\\p{L}_#@][\\p{L}\\p{N}_#@$]*){0,2}$"));
    if (!identifier.match(procedure).hasMatch())
        throw Failure(OdbcDiagnostics::CommandFailed, QStringLiteral("Invalid procedure name: %1").arg(procedure),
                      QStringLiteral("Command"));
    // Position 0 must be the return value, because the call text always begins with "? =" and
    // binding 0 is taken as that parameter.
    if (parameters.isEmpty() || parameters.first().direction != ParameterDirection::ReturnValue)
        throw Failure(OdbcDiagnostics::CommandFailed, QStringLiteral("The parameter list has no return value."),
                      QStringLiteral("Command"));

    ProcedureCallPlan plan;
    // values holds one entry per parameter, Empty where none was set; the lengths are checked
    // before anything is bound.
    plan.values = ProcedureArguments::place(parameters, inputs);
    ProcedureArguments::checkLengths(procedure, parameters, plan.values);
    if (outputs == Outputs::InArrivalOrder) checkOutputOrder(procedure, parameters);

    plan.bindings.append({0, ParameterDirection::ReturnValue, Value::null()});
    QStringList places;
    for (int i = 1; i < parameters.size(); ++i) {
        const Value& value = plan.values[i];
        const ParameterDirection declared = parameters[i].direction;
        if (isOutput(declared)) {
            const bool set = !value.isEmpty();
            // A parameter stays Output only when it is declared Output and not set; a set Output,
            // or any InputOutput, binds as InputOutput. For example, a declared Output set to 5
            // binds as InputOutput with 5, and a declared InputOutput left Empty binds as
            // InputOutput with Null.
            const ParameterDirection bound = declared == ParameterDirection::Output && !set
                                                 ? ParameterDirection::Output
                                                 : ParameterDirection::InputOutput;
            plan.bindings.append({i, bound, set ? value : Value::null()});
            places.append(QStringLiteral("?"));
        } else if (!value.isEmpty() && declared == ParameterDirection::Input) {
            plan.bindings.append({i, ParameterDirection::Input, value});
            places.append(QStringLiteral("?"));
        } else {
            places.append(QString());
        }
    }
    while (!places.isEmpty() && places.last().isEmpty()) places.removeLast();

    // A call with no bound parameter after the return value gets "{? = call name}" with no
    // parentheses.
    plan.callText = QStringLiteral("{? = call ") + procedure;
    if (!places.isEmpty()) plan.callText += QLatin1Char('(') + places.join(QLatin1Char(',')) + QLatin1Char(')');
    plan.callText += QLatin1Char('}');
    return plan;
}
