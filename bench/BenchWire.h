#pragma once

// The wire of the benchmarks: the TDS endpoint serving a database file on loopback, with a
// fixed delay per round trip as a network would add, and an ODBC connection to it through
// FreeTDS.

#include "data/odbc/OdbcConnection.h"
#include "tds/TdsEndpoint.h"

#include <chrono>
#include <memory>

namespace bench {

struct Wire {
    Tds::Endpoint endpoint;
    std::unique_ptr<OdbcConnection> connection;

    Wire(const QString& folder, const QString& database, int latencyMs) : endpoint(settings(folder, database, latencyMs))
    {
        const quint16 port = endpoint.start(QStringLiteral("127.0.0.1"), 0);
        OdbcOptions options;  // the driver of the setting's default
        options.loginTimeoutSeconds = 10;
        connection = std::make_unique<OdbcConnection>(
            ConnectionValues{QStringLiteral("127.0.0.1,%1").arg(port), database, Login, Password}, options);
    }

    // Requests the endpoint answered so far (a round trip each) and bytes each way.
    Tds::Endpoint::ConnectionCounts counts() const { return endpoint.totals(); }

private:
    static inline const QString Login = QStringLiteral("orlavik_bench");
    static inline const QString Password = QStringLiteral("bench");

    static Tds::EndpointSettings settings(const QString& folder, const QString& database, int latencyMs)
    {
        Tds::EndpointSettings settings;
        settings.folder = folder;
        settings.onlyDatabase = database;
        settings.accounts.insert(Login, Password);
        settings.latency = std::chrono::milliseconds(latencyMs);
        return settings;
    }
};

}
