#include "data/odbc/ProcedureCallPlan.h"

#include "data/odbc/OdbcDiagnostics.h"
#include "platform/Failure.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

Failure notInCollection()
{
    return itemNotFoundFailure(QStringLiteral("Parameters"));
}

QString bareName(const QString& name)
{
    return name.startsWith(QLatin1Char('@')) ? name.mid(1) : name;
}

int indexOfName(const QList<ParameterInfo>& parameters, const QString& name)
{
    const QString wanted = bareName(name);
    for (qsizetype i = 1; i < parameters.size(); ++i)
        if (bareName(parameters[i].name).compare(wanted, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

bool isOutput(ParameterDirection direction)
{
    return direction == ParameterDirection::Output || direction == ParameterDirection::InputOutput;
}

}

ProcedureCallPlan ProcedureCallPlan::make(const QString& procedure, const QList<ParameterInfo>& parameters,
                                          const ProcedureInputs& inputs)
{
    // The name goes into the call text, so it must be nothing but an identifier.
    static const QRegularExpression identifier(
        QStringLiteral("^[\\p{L}_#@][\\p{L}\\p{N}_#@$]*(\\.[\\p{L}_#@][\\p{L}\\p{N}_#@$]*){0,2}$"));
    if (!identifier.match(procedure).hasMatch())
        throw Failure(OdbcDiagnostics::CommandFailed, QStringLiteral("Invalid procedure name: %1").arg(procedure),
                      QStringLiteral("Command"));
    if (parameters.isEmpty() || parameters.first().direction != ParameterDirection::ReturnValue)
        throw Failure(FailureNumber::Unspecified, QStringLiteral("The parameter list has no return value."),
                      QStringLiteral("Command"));

    ProcedureCallPlan plan;
    plan.values.resize(parameters.size());

    for (const auto& [position, value] : inputs.byPosition) {
        if (position < 1 || position >= parameters.size()) throw notInCollection();
        plan.values[position] = value;
    }
    for (const auto& [name, value] : inputs.byName) {
        const int index = indexOfName(parameters, name);
        if (index < 0) throw notInCollection();
        plan.values[index] = value;
    }

    plan.bindings.append({0, ParameterDirection::ReturnValue, Value::null()});
    QStringList places;
    for (int i = 1; i < parameters.size(); ++i) {
        const Value& value = plan.values[i];
        const ParameterDirection declared = parameters[i].direction;
        if (isOutput(declared)) {
            const bool set = !value.isEmpty();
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

    plan.callText = QStringLiteral("{? = call ") + procedure;
    if (!places.isEmpty()) plan.callText += QLatin1Char('(') + places.join(QLatin1Char(',')) + QLatin1Char(')');
    plan.callText += QLatin1Char('}');
    return plan;
}
