#pragma once

#include "platform/Value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace Tds {

// The statements a connection prepared (sp_prepare, sp_prepexec), each run by its handle
// (sp_execute) until sp_unprepare. A run is the statement with each parameter's value written
// in its place: whole numbers, bits, texts and NULL, which read back as bound values would.
class PreparedStatements {
public:
    // The handle of a newly prepared statement, numbered from 1 on the connection. definitions
    // as the client declares them ("@P1 int,@P2 nvarchar(40)"); a name given twice fails.
    int prepare(const QString& definitions, const QString& text);
    // The text of a run with these values, by position; fails as the server does for a handle
    // it does not know (8179) or a parameter not supplied (8178).
    QString run(int handle, const QList<Value>& values) const;
    // A run with every parameter NULL.
    QString runWithNulls(int handle) const;
    // Fails with 8179 for a handle it does not know.
    void unprepare(int handle);

    // The text with the values in place of the declared names (outside literals and comments),
    // each with a blank on both sides.
    static QString written(const QString& text, const QStringList& names, const QList<Value>& values);

private:
    struct Statement {
        QString definitions;
        QStringList names;
        QString text;
    };
    const Statement& statement(int handle) const;

    QHash<int, Statement> statements;
    int lastHandle = 0;
};

}
