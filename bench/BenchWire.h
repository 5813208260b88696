#pragma once

// The wire of the benchmarks: the TDS endpoint serving a database file on loopback, with a
// fixed delay per round trip as a network would add, and an ODBC connection to it through
// FreeTDS.

#include "BenchWarehouse.h"

#include "data/odbc/OdbcConnection.h"
#include "tds/TdsEndpoint.h"

#include <QList>
#include <chrono>
#include <functional>
#include <memory>

namespace bench {

// The times of repeated passes and, summed over them, the requests and bytes each way the
// endpoint counted.
struct Counted {
    QList<double> times;
    quint64 requests = 0, bytesIn = 0, bytesOut = 0;
};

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

    // Times one pass (as timed does) and adds what the endpoint counted during it.
    void measure(Counted& counted, const std::function<void()>& body) const
    {
        const auto before = counts();
        counted.times.append(timed(body));
        const auto after = counts();
        counted.requests += after.requests - before.requests;
        counted.bytesIn += after.bytesIn - before.bytesIn;
        counted.bytesOut += after.bytesOut - before.bytesOut;
    }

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
