#pragma once

#include "platform/Value.h"

#include <QString>
#include <QStringList>

// The text of a procedure call, "exec <procedure> <argument>,<argument>...", whose arguments
// enter as literals through ToSqlNumber and ToSqlString.
class ExecText {
public:
    explicit ExecText(const QString& procedure) : procedure(procedure) {}

    ExecText& number(const Value& value);
    ExecText& string(const Value& value);

    QString text() const;

private:
    QString procedure;
    QStringList arguments;
};
