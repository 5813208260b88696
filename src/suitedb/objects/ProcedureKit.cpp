#include "suitedb/objects/ProcedureKit.h"

#include "suitedb/engine/ProcedureCall.h"

namespace ProcedureKit {

namespace {
const QString Message = QStringLiteral("@ErrDesc");
}

SuiteProcedureParam input(const QString& name, FieldType type)
{
    return {name, ParameterDirection::Input, type, Value()};
}

SuiteProcedureParam output(const QString& name, FieldType type)
{
    return {name, ParameterDirection::InputOutput, type, Value()};
}

SuiteProcedureParam message()
{
    return output(Message, FieldType::VarWChar);
}

QList<SuiteProcedureParam> addressParams()
{
    return {input(QStringLiteral("@Rank"), FieldType::SmallInt), input(QStringLiteral("@Stand"), FieldType::SmallInt),
            input(QStringLiteral("@Shelf"), FieldType::SmallInt), input(QStringLiteral("@Location"), FieldType::SmallInt)};
}

Value arg(const ProcedureCall& call, const char* name)
{
    return call.arg(QString::fromLatin1(name));
}

QList<Value> address(const ProcedureCall& call)
{
    return {arg(call, "@Rank"), arg(call, "@Stand"), arg(call, "@Shelf"), arg(call, "@Location")};
}

QList<Value> connectionOf(const ProcedureCall& call)
{
    return {Value(call.hostName()), Value(-call.spid())};
}

QList<Value> sessionOf(const ProcedureCall& call)
{
    return connectionOf(call) << arg(call, "@UserSign");
}

int answer(ProcedureCall& call, int code, const QString& text)
{
    call.setOutput(Message, text);
    return code;
}

int refuse(ProcedureCall& call, const QString& text)
{
    return answer(call, 1, text);
}

int refuse(ProcedureCall& call, int code, const QString& text)
{
    return answer(call, code, text);
}

int done(ProcedureCall& call)
{
    return answer(call, 0, QString());
}

}
