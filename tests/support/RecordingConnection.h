#pragma once

#include "data/Connection.h"

// Passes every call to another connection and keeps the texts opened and the procedures run.
// It sends no batched requests: every text of openEach is opened on its own, as on a back end
// without them (what batched reads are compared with), and is kept like any other.
class RecordingConnection : public Connection {
public:
    explicit RecordingConnection(Connection& inner) : inner(inner) {}

    QStringList texts;  // the texts opened, by open or openEach, in order
    int opened = 0;     // how many
    QStringList names;  // the procedures run, in order

protected:
    QList<ParameterInfo> readParameters(const QString& procedure) override { return inner.parameters(procedure); }
    RecordSet openText(const QString& text) override
    {
        texts << text;
        ++opened;
        return inner.open(text);
    }
    ProcedureResult callProcedure(const QString& procedure, const ProcedureInputs& inputs) override
    {
        names << procedure;
        return inner.execute(procedure, inputs);
    }

private:
    Connection& inner;
};
