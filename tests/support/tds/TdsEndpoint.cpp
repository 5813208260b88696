/*
 * Runs a multi-threaded TCP server that speaks TDS: start resolves and binds the listening socket,
 * then acceptLoop takes connections and gives each its own Client entry and a thread running
 * serve. serve joins received bytes into messages, passes each to a per-connection Session and
 * sends the reply back, tallying requests and bytes. The clients list, its user fields, the log
 * sink and the stopping flag are shared under one mutex; stop shuts every socket down first so
 * that the blocked accept and recv calls return, and only then joins the threads.
 */
#include "tds/TdsEndpoint.h"

#include "platform/Failure.h"
#include "tds/TdsBytes.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace Tds {

// One entry per accepted connection, kept in a std::list so the reference each serving thread
// captures stays valid while acceptLoop appends more. The entry outlives its connection so
// connections() can still report it.
struct Endpoint::Client {
    int id = 0;
    int socket = -1;
    std::thread thread;
    Counts counts;
    std::atomic<int> spid{0};
    std::atomic<bool> open{true};
    QString user;  // under the endpoint's lock
};

namespace {

Failure socketFailure(const QString& what)
{
    // Reads errno when called, so callers must build the Failure before any other system call,
    // such as close, can change it.
    return Failure(FailureNumber::Unspecified, what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno)),
                   QStringLiteral("TDS endpoint"));
}

}

Endpoint::Endpoint(EndpointSettings settings) : settings(std::move(settings))
{
}

Endpoint::~Endpoint()
{
    stop();
}

void Endpoint::setLog(std::function<void(const QString&)> sink)
{
    std::lock_guard guard(lock);
    log = std::move(sink);
}

quint16 Endpoint::start(const QString& host, quint16 port)
{
    // AI_PASSIVE lets an empty host mean every local address, and AI_NUMERICSERV stops the port
    // from being looked up as a service name. Only the first address found is used.
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const QByteArray service = QByteArray::number(port);
    if (const int failed = ::getaddrinfo(host.toUtf8().constData(), service.constData(), &hints, &found))
        throw Failure(FailureNumber::Unspecified,
                      QStringLiteral("Cannot resolve %1: %2").arg(host, QString::fromLocal8Bit(gai_strerror(failed))),
                      QStringLiteral("TDS endpoint"));
    const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        ::freeaddrinfo(found);
        throw socketFailure(QStringLiteral("Cannot open a socket"));
    }
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    const bool bound = ::bind(fd, found->ai_addr, found->ai_addrlen) == 0 && ::listen(fd, 64) == 0;
    ::freeaddrinfo(found);
    if (!bound) {
        // Built before close so the message carries the bind or listen error, not whatever close
        // might leave in errno.
        const Failure failure = socketFailure(QStringLiteral("Cannot listen on %1:%2").arg(host).arg(port));
        ::close(fd);
        throw failure;
    }
    // With port 0 the kernel picks a free port, so the real one is read back from the bound
    // socket; both the IPv4 and the IPv6 layout keep the port in network byte order.
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    listeningPort = ntohs(address.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&address)->sin6_port
                                                        : reinterpret_cast<sockaddr_in*>(&address)->sin_port);
    listener = fd;
    acceptor = std::thread([this] { acceptLoop(); });
    return listeningPort;
}

void Endpoint::stop()
{
    {
        std::lock_guard guard(lock);
        // Makes stop idempotent, which lets the destructor call it again after an explicit stop.
        if (stopping) return;
        stopping = true;
        // shutdown rather than close: it wakes the blocked accept and recv calls while the
        // descriptors stay valid for the threads still using them.
        if (listener >= 0) ::shutdown(listener, SHUT_RDWR);
        for (Client& client : clients)
            if (client.open) ::shutdown(client.socket, SHUT_RDWR);
    }
    // Joined only after the lock is released, since acceptLoop and serve both take the lock and
    // would otherwise never finish.
    if (acceptor.joinable()) acceptor.join();
    if (listener >= 0) ::close(listener);
    listener = -1;
    for (Client& client : clients) {
        if (client.thread.joinable()) client.thread.join();
        if (client.socket >= 0) ::close(client.socket);
        client.socket = -1;
    }
}

void Endpoint::acceptLoop()
{
    int nextId = 1;
    for (;;) {
        const int socket = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) {
            // EINTR and ECONNABORTED leave the listener usable, so accepting goes on; any other
            // error is taken as stop having shut it down.
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // the listener was shut down
        }
        const int yes = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        std::lock_guard guard(lock);
        // A connection accepted while stop was running would never see its socket shut down, and
        // its serving thread would block in recv forever, so it is refused here.
        if (stopping) {
            ::close(socket);
            return;
        }
        // Threads of connections that ended are joined here; their counts stay.
        for (Client& client : clients) {
            if (!client.open && client.thread.joinable()) {
                client.thread.join();
                ::close(client.socket);
                client.socket = -1;
            }
        }
        Client& client = clients.emplace_back();
        client.id = nextId++;
        client.socket = socket;
        // The new thread captures a reference to the list element, which stays valid because
        // std::list never moves its elements.
        client.thread = std::thread([this, &client] { serve(client); });
    }
}

void Endpoint::serve(Client& client)
{
    Session session(settings);
    MessageReader reader;
    std::vector<char> buffer(64 * 1024);
    bool closing = false;
    while (!closing) {
        const ssize_t n = ::recv(client.socket, buffer.data(), buffer.size(), 0);
        // recv returns 0 when the peer closes and a negative value on error; either one ends the
        // connection, but an interrupted call is retried.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        client.counts.bytesIn += quint64(n);
        reader.feed(QByteArrayView(buffer.data(), n));
        try {
            while (const auto message = reader.next()) {
                // Read before handle, so the messages that log in (PRELOGIN, LOGIN7) are not
                // counted as requests. The login step is recognised as the first message after
                // which loggedIn turns true.
                const bool request = session.loggedIn();
                if (request) ++client.counts.requests;
                const Session::Reply reply = session.handle(*message);
                if (!request && session.loggedIn()) {
                    client.spid = session.spid();
                    std::lock_guard guard(lock);
                    // user is a QString that connections() copies from another thread, so it is
                    // written only under the lock, unlike the atomic spid.
                    client.user = session.user();
                }
                if (!sendAll(client.socket, reply.bytes)) closing = true;
                // Counted even when sending failed, so bytesOut can exceed what the peer actually
                // received.
                client.counts.bytesOut += quint64(reply.bytes.size());
                if (reply.close || closing) {
                    closing = true;
                    break;
                }
            }
        } catch (const ProtocolError&) {
            closing = true;  // the packets themselves are broken: nothing can be answered
        }
    }
    ::shutdown(client.socket, SHUT_RDWR);
    std::function<void(const QString&)> sink;
    ConnectionCounts c;
    {
        std::lock_guard guard(lock);
        client.open = false;
        sink = log;
        c = countsOf(client);
    }
    // The sink is copied under the lock but called outside it, so a sink that calls connections()
    // does not deadlock on the non-recursive mutex.
    if (sink) sink(describe(c));
}

QString Endpoint::describe(const ConnectionCounts& c)
{
    // An empty user, as on a connection that never logged in, prints as "-".
    return QStringLiteral("connection %1 %2: user %3, spid %4, %5 requests, %6 bytes in, %7 bytes out")
        .arg(c.id)
        .arg(c.open ? QStringLiteral("open") : QStringLiteral("closed"))
        .arg(c.user.isEmpty() ? QStringLiteral("-") : c.user)
        .arg(c.spid)
        .arg(c.requests)
        .arg(c.bytesIn)
        .arg(c.bytesOut);
}

Endpoint::ConnectionCounts Endpoint::countsOf(const Client& client)
{
    ConnectionCounts c;
    c.id = client.id;
    c.spid = client.spid;
    c.user = client.user;
    c.requests = client.counts.requests;
    c.bytesIn = client.counts.bytesIn;
    c.bytesOut = client.counts.bytesOut;
    c.open = client.open;
    return c;
}

QList<Endpoint::ConnectionCounts> Endpoint::connections() const
{
    std::lock_guard guard(lock);
    QList<ConnectionCounts> all;
    for (const Client& client : clients) all.append(countsOf(client));
    return all;
}

Endpoint::ConnectionCounts Endpoint::totals() const
{
    ConnectionCounts sum;
    // Works on the snapshot from connections() so the lock is taken once. id, spid and user keep
    // their defaults; open is true when any connection is still open.
    for (const ConnectionCounts& c : connections()) {
        sum.requests += c.requests;
        sum.bytesIn += c.bytesIn;
        sum.bytesOut += c.bytesOut;
        sum.open = sum.open || c.open;
    }
    return sum;
}

}
