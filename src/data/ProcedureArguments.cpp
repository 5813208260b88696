#include "data/ProcedureArguments.h"

#include "platform/Failure.h"

#include <algorithm>

namespace ProcedureArguments {

namespace {

QStringView bareName(const QString& name)
{
    return name.startsWith(QLatin1Char('@')) ? QStringView(name).mid(1) : QStringView(name);
}

}

QList<Value> place(const QList<ParameterInfo>& parameters, const ProcedureInputs& inputs)
{
    QList<Value> values(parameters.size());
    for (const auto& [position, value] : inputs.byPosition) {
        if (position < 1 || position >= parameters.size()) throw itemNotFoundFailure(QStringLiteral("Parameters"));
        values[position] = value;
    }
    for (const auto& [name, value] : inputs.byName) {
        qsizetype index = 1;
        while (index < parameters.size() && bareName(parameters[index].name).compare(bareName(name), Qt::CaseInsensitive) != 0)
            ++index;
        if (index >= parameters.size()) throw itemNotFoundFailure(QStringLiteral("Parameters"));
        values[index] = value;
    }
    return values;
}

void checkLengths(const QString& procedure, const QList<ParameterInfo>& parameters, const QList<Value>& values)
{
    for (qsizetype i = 0; i < parameters.size() && i < values.size(); ++i) {
        const ParameterInfo& parameter = parameters[i];
        const Value& value = values[i];
        if (!isCharacterType(parameter.type) || parameter.size <= 0 || !value.isText()) continue;
        if (value.text().size() > parameter.size)
            throw Failure(FailureNumber::CommandFailed,
                          QStringLiteral("%1: the text for %2 has %3 characters, the parameter takes at most %4.")
                              .arg(procedure, parameter.name)
                              .arg(value.text().size())
                              .arg(parameter.size),
                          QStringLiteral("Command"));
    }
}

void checkExecArguments(Connection& connection, const QString& procedure, const QList<Value>& arguments)
{
    if (std::none_of(arguments.cbegin(), arguments.cend(), [](const Value& value) { return value.isText(); })) return;
    const QList<ParameterInfo> parameters = connection.parameters(procedure);
    QList<Value> placed(parameters.size());
    for (qsizetype i = 0; i < arguments.size() && i + 1 < parameters.size(); ++i) placed[i + 1] = arguments[i];
    checkLengths(procedure, parameters, placed);
}

}
