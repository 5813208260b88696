#pragma once

#include "platform/Value.h"

#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// The text of a procedure call, "exec <procedure> <argument>,<argument>...", whose arguments
// enter as literals through ToSqlNumber and ToSqlString.
class ExecText {
public:
    explicit ExecText(const QString& procedure) : procedure(procedure) {}

    ExecText& number(const Value& value);
    ExecText& string(const Value& value);

    QString text() const;
    // The text, once each text argument was checked against the length its parameter is
    // declared with on the connection: the server would cut a longer one without a word, so
    // it fails before anything is sent, naming the procedure and the parameter. For a text
    // that carries a caller's value (a scanned code, a typed pattern).
    QString checkedText(Connection& connection) const;

private:
    QString procedure;
    QStringList arguments;
    QList<Value> texts;  // each argument's text as the procedure receives it, Empty for the others
};
