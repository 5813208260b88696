#pragma once

#include "data/odbc/ProcedureColumns.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

// One connection's procedure parameter lists, read from the server once per procedure name
// and kept for the life of the connection. A call that fails forgets its procedure's list, so
// a procedure changed on the server is read afresh on the next call.
class ProcedureColumnsCache {
public:
    using Reader = std::function<QList<ProcedureColumn>(const QString& procedure)>;
    explicit ProcedureColumnsCache(Reader reader);

    // The list of the procedure (named as the caller names it); read when not known yet. A
    // failing read is not kept.
    QList<ProcedureColumn> columns(const QString& procedure);
    void forget(const QString& procedure);
    bool knows(const QString& procedure) const { return known.contains(procedure); }
    // A list read by other means (with another request).
    void keep(const QString& procedure, const QList<ProcedureColumn>& list) { known.insert(procedure, list); }

private:
    Reader read;
    QHash<QString, QList<ProcedureColumn>> known;
};
