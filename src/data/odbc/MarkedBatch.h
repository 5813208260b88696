#pragma once

#include "data/Connection.h"
#include "data/odbc/ProcedureBatch.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class OdbcStatement;

// A request of calls whose texts may give no result set or several, and may write (exec
// texts). It starts with a mark, and every call is followed by one: a select of a column of its
// own. Every result and every failure is then known to belong to its call, and a call after a
// failing one is known to have run or not, so no call runs twice.
namespace MarkedBatch {

// The request's text: the mark, then each call's text followed by the mark.
QString text(const QStringList& texts, const QString& separator);
// Reads the outcome of each call in turn into outcomes (batches: each call's procedure batch,
// none for a text) and gives how many calls the server reached: a request that ended inside a
// call answers that call with its failure, and the calls after it did not run. 0 when not even
// the opening mark came back.
qsizetype read(OdbcStatement& statement, const QList<std::optional<ProcedureBatch>>& batches, QList<CallOutcome>& outcomes);

}
