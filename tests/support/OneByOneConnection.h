#pragma once

#include "data/Connection.h"

// Another connection as a back end without batched requests sees it: every text of openEach
// is opened on its own. What batched reads are compared with.
class OneByOneConnection : public Connection {
public:
    explicit OneByOneConnection(Connection& inner) : inner(inner) {}

    RecordSet open(const QString& text) override
    {
        ++opened;
        return inner.open(text);
    }
    QList<ParameterInfo> parameters(const QString& procedure) override { return inner.parameters(procedure); }
    ProcedureResult execute(const QString& procedure, const ProcedureInputs& inputs) override
    {
        return inner.execute(procedure, inputs);
    }

    int opened = 0;  // texts opened, by open or openEach

private:
    Connection& inner;
};
