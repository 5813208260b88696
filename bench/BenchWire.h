#pragma once

// The wire of the benchmarks: the TDS endpoint serving a database file on loopback, with a
// fixed delay per round trip as a network would add, and an ODBC connection to it through
// FreeTDS; and the wire's floor: the same requests sent raw, their replies read and not used.

#include "BenchReplay.h"
#include "BenchWarehouse.h"

#include "data/odbc/OdbcConnection.h"
#include "tds/TdsEndpoint.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <map>
#include <chrono>
#include <functional>
#include <memory>

namespace bench {

// The times and client CPU times of repeated passes and, summed over them, the requests and
// bytes each way the endpoint counted.
struct Counted {
    QList<double> times, cpu;
    quint64 requests = 0, bytesIn = 0, bytesOut = 0;

    // "   1 ms a trip: rebuild ..." with the medians and the counts per pass.
    void print(int latency, const char* what, const char* extra = "") const
    {
        const qsizetype passes = std::max<qsizetype>(1, times.size());
        std::printf("   %d ms a trip: %-18s %8.2f ms%s  client CPU %7.2f ms  round trips %5.1f  bytes to the server "
                    "%8llu, from it %8llu\n",
                    latency, what, median(times), extra, median(cpu), double(requests) / passes,
                    static_cast<unsigned long long>(bytesIn / passes),
                    static_cast<unsigned long long>(bytesOut / passes));
    }
};

struct Wire {
    Tds::Endpoint endpoint;
    std::unique_ptr<Relay> relay;  // with a recording: between the client and the endpoint
    std::unique_ptr<OdbcConnection> connection;

    // recorded: what the client sends is kept (pass, finish) for the floor of its passes.
    Wire(const QString& folder, const QString& database, int latencyMs, bool recorded = false)
        : endpoint(settings(folder, database, latencyMs))
    {
        quint16 port = endpoint.start(QStringLiteral("127.0.0.1"), 0);
        if (recorded) {
            relay = std::make_unique<Relay>(port);
            port = relay->port();
        }
        OdbcOptions options;  // the driver of the setting's default
        options.loginTimeoutSeconds = 10;
        connection = std::make_unique<OdbcConnection>(
            ConnectionValues{QStringLiteral("127.0.0.1,%1").arg(port), database, Login, Password}, options);
    }

    // With a recording: what the client sends from now on is a new pass of this kind (0: none
    // that counts).
    void pass(int kind) { relay->pass(kind); }
    // With a recording: closes the client's connection and hands what it sent.
    Recording finish()
    {
        connection.reset();
        return relay->finish();
    }

    // The floor of the recorded passes on this endpoint: the same messages sent on a socket of
    // their own, one after another, each reply read to its end and nothing made of it. By kind,
    // each pass's time, the client CPU it took and what the endpoint counted.
    std::map<int, Counted> replay(const Recording& recording) const
    {
        std::map<int, Counted> byKind;
        const int fd = replay::connectTo(endpoint.port());
        QByteArray buffer;
        const auto send = [&](const Recording::Message& message) {
            if (!replay::sendAll(fd, message.bytes.constData(), message.bytes.size()) || !replay::drainMessage(fd, buffer))
                std::fprintf(stderr, "replay: the endpoint closed the connection\n");
        };
        for (size_t i = 0; i < recording.messages.size();) {
            const Recording::Message& first = recording.messages[i];
            size_t end = i;
            while (end < recording.messages.size() && recording.messages[end].pass == first.pass) ++end;
            if (first.kind == 0) {
                for (; i < end; ++i) send(recording.messages[i]);
                continue;
            }
            Counted& counted = byKind[first.kind];
            const auto before = counts();
            QElapsedTimer timer;
            timer.start();
            const double cpu = threadCpuMs();
            for (; i < end; ++i) send(recording.messages[i]);
            counted.cpu.append(threadCpuMs() - cpu);
            counted.times.append(timer.nsecsElapsed() / 1e6);
            add(counted, before);
        }
        ::close(fd);
        return byKind;
    }

    // Requests the endpoint answered so far (a round trip each) and bytes each way.
    Tds::Endpoint::ConnectionCounts counts() const { return endpoint.totals(); }

    // Times one pass (as timed does) and adds its client CPU and what the endpoint counted.
    void measure(Counted& counted, const std::function<void()>& body) const
    {
        const auto before = counts();
        const double cpu = threadCpuMs();
        counted.times.append(timed(body));
        counted.cpu.append(threadCpuMs() - cpu);
        add(counted, before);
    }

private:
    void add(Counted& counted, const Tds::Endpoint::ConnectionCounts& before) const
    {
        const auto after = counts();
        counted.requests += after.requests - before.requests;
        counted.bytesIn += after.bytesIn - before.bytesIn;
        counted.bytesOut += after.bytesOut - before.bytesOut;
    }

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
