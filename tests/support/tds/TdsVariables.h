#pragma once

#include "data/FieldType.h"
#include "platform/Value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <variant>

namespace Tds {

// A batch's local variables and the statements of a batch that use them as a client writes a
// procedure call with others in one request: DECLARE, EXEC with the return status and outputs
// assigned to variables, and a SELECT of variables.
struct Variable {
    FieldType type = FieldType::Integer;
    int length = 0;  // a text's declared length, 0 for (max)
    Value value = Value::null();
};

struct DeclareStatement {
    QList<std::pair<QString, Variable>> variables;
};

struct ExecArgument {
    QString name;        // "@In"
    Value value;         // a literal's value
    QString variable;    // or a variable's name
    bool output = false;
};

struct ExecStatement {
    QString status;  // the variable that takes the return status
    QString procedure;
    QList<ExecArgument> arguments;
};

struct SelectStatement {
    QList<std::pair<QString, QString>> columns;  // variable, column name
};

using VariableStatement = std::variant<DeclareStatement, ExecStatement, SelectStatement>;

// The statement in one of these forms, or none: "declare @a int,@b nvarchar(40)",
// "exec @a = name @In = N'x',@Out = @b output", "select @a as [A],@b as [B]". Other
// statements (a plain exec, a select of columns) are none of them.
std::optional<VariableStatement> variableStatement(const QString& text);

// A value assigned to a variable: a text cut to its declared length, as the server converts it.
Value assigned(const Variable& variable, const Value& value);

}
