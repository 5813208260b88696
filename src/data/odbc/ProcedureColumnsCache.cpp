#include "data/odbc/ProcedureColumnsCache.h"

ProcedureColumnsCache::ProcedureColumnsCache(Reader reader) : read(std::move(reader))
{
}

QList<ProcedureColumn> ProcedureColumnsCache::columns(const QString& procedure)
{
    const auto found = known.constFind(procedure);
    if (found != known.constEnd()) return *found;
    const QList<ProcedureColumn> list = read(procedure);
    known.insert(procedure, list);
    return list;
}

void ProcedureColumnsCache::forget(const QString& procedure)
{
    known.remove(procedure);
}
