#pragma once

#include "data/Connection.h"
#include "data/odbc/OdbcHandle.h"
#include "data/odbc/OdbcOptions.h"
#include "data/odbc/OdbcStatement.h"
#include "data/odbc/ProcedureCallPlan.h"
#include "data/odbc/ProcedureColumnsCache.h"

// The SQL Server back end: one ODBC connection through unixODBC, Unicode throughout.
class OdbcConnection : public Connection {
public:
    // Connects, or throws the login's Failure: 0x80004005 when the server cannot be reached,
    // 0x80040E4D when it refuses the login. The password appears in no failure text.
    OdbcConnection(const ConnectionValues& values, const OdbcOptions& options);
    explicit OdbcConnection(const ConnectionValues& values);

    RecordSet open(const QString& text) override;
    QList<ParameterInfo> parameters(const QString& procedure) override;
    ProcedureResult execute(const QString& procedure, const ProcedureInputs& inputs) override;
    // Up to BatchLimit texts go in one request, their result sets read in turn.
    void openEach(const QStringList& texts, const RowsTaker& take) override;

    // The ODBC connection handle, for statements of one's own.
    SQLHDBC handle() const { return connection.get(); }

private:
    ProcedureResult call(const QString& procedure, const ProcedureInputs& inputs);

    OdbcHandle environment;
    OdbcHandle connection;
    int timeoutSeconds = 0;  // of every statement and catalogue call
    // What FreeTDS's driver wants and does otherwise than Microsoft's.
    OdbcStatement::LongTexts longTexts = OdbcStatement::LongTexts::Varying;
    ProcedureCallPlan::Outputs outputs = ProcedureCallPlan::Outputs::ByParameter;
    // Each procedure's parameter list is asked of the server once per connection.
    ProcedureColumnsCache procedures{[this](const QString& procedure) {
        return ProcedureColumns::read(connection.get(), procedure, timeoutSeconds);
    }};
};
