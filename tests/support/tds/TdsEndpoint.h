#pragma once

#include "tds/TdsSession.h"

#include <QList>
#include <QString>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

namespace Tds {

// A test double of SQL Server: listens on a TCP port and answers the TDS protocol from
// embedded databases, one embedded session per client connection, each on a thread of its own.
class Endpoint {
public:
    explicit Endpoint(EndpointSettings settings);
    ~Endpoint();
    Endpoint(const Endpoint&) = delete;
    Endpoint& operator=(const Endpoint&) = delete;

    // Listens on the address (port 0: a free one) and returns the port; throws Failure when
    // it cannot.
    quint16 start(const QString& host, quint16 port);
    // Closes every connection and waits for their threads.
    void stop();
    quint16 port() const { return listeningPort; }

    struct ConnectionCounts {
        int id = 0;
        int spid = 0;
        QString user;
        quint64 requests = 0;
        quint64 bytesIn = 0;
        quint64 bytesOut = 0;
        bool open = false;
    };
    // Every connection so far, the closed ones included, in the order they came.
    QList<ConnectionCounts> connections() const;
    // The sums over all connections.
    ConnectionCounts totals() const;
    // "connection 3 closed: user demo, spid 52, 12 requests, 3456 bytes in, 7890 bytes out"
    static QString describe(const ConnectionCounts& counts);

    // Told one line for each connection as it closes (its counts).
    void setLog(std::function<void(const QString&)> log);

private:
    struct Client;
    void acceptLoop();
    void serve(Client& client);
    static ConnectionCounts countsOf(const Client& client);

    EndpointSettings settings;
    int listener = -1;
    quint16 listeningPort = 0;
    std::thread acceptor;
    mutable std::mutex lock;
    std::list<Client> clients;
    std::function<void(const QString&)> log;
    bool stopping = false;
};

}
