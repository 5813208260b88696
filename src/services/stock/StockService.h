#pragma once

#include "data/DataServiceBase.h"

#include <QStringList>

// What the stock services share beyond the data-service base: a procedure call that first
// closes the record set, the document-number query of the ERP's documents, the existence
// test of a work table and the filling of a caller's text array.
class StockService : public DataServiceBase {
protected:
    using DataServiceBase::DataServiceBase;

    // Closes the record set, then runs the procedure (inputs by name) and reads its outcome.
    ProcedureOutcome callProcedure(const QString& procedure, const ProcedureInputs& inputs,
                                   int messagePosition = ProcedureOutcome::LastParameter);

    // " select DocNum from <table>(nolock) where DocEntry = <entry>": the number, 0 for a
    // missing document or a NULL number.
    qint32 documentNumber(const QString& table, qint32 lngDocEntry);

    // True when the text yields at least one row.
    bool anyRow(const QString& text);

    // A caller's array of texts receives the values of one call: a single empty start element
    // takes the first value, every later value is appended, nothing is overwritten.
    static void fill(QStringList& array, const QStringList& values);
};
