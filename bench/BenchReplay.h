#pragma once

// The floor of the wire: the requests a client sent, kept as the bytes it sent by a relay
// between it and the endpoint, sent again on a socket of their own with each reply read to its
// end and nothing made of it.

#include <QByteArray>
#include <QString>
#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace bench {

// CPU time of the calling thread in ms: the client's own, not the endpoint's threads.
inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// What a client sent, message by message (TDS packets up to the one that ends a message), each
// with the pass it was sent in.
struct Recording {
    struct Message {
        int kind = 0;      // what the caller called the pass
        int pass = 0;      // the pass, counted from 0 over the whole session
        QByteArray bytes;  // the packets as sent
    };
    std::vector<Message> messages;
};

namespace replay {

inline int connectTo(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        std::fprintf(stderr, "replay: cannot connect to %u\n", unsigned(port));
    return fd;
}

inline bool sendAll(int fd, const char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size_t(size), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= sent;
    }
    return true;
}

inline bool readAll(int fd, char* data, qsizetype size)
{
    while (size > 0) {
        const ssize_t got = ::recv(fd, data, size_t(size), 0);
        if (got <= 0) return false;
        data += got;
        size -= got;
    }
    return true;
}

// Reads packets up to the one whose status ends the message; the packets themselves are left
// as they are.
inline bool drainMessage(int fd, QByteArray& buffer)
{
    for (;;) {
        char header[8];
        if (!readAll(fd, header, 8)) return false;
        const int length = (quint8(header[2]) << 8) | quint8(header[3]);
        if (length < 8) return false;
        if (buffer.size() < length) buffer.resize(length);
        if (!readAll(fd, buffer.data(), length - 8)) return false;
        if (quint8(header[1]) & 0x01) return true;
    }
}

}

// A TCP relay on loopback between one client and the endpoint that keeps what the client sends.
class Relay {
public:
    explicit Relay(quint16 endpointPort) : upstreamPort(endpointPort)
    {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), size) != 0 || ::listen(listener, 1) != 0
            || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            std::fprintf(stderr, "relay: cannot listen\n");
        listeningPort = ntohs(address.sin_port);
        thread = std::thread([this] { relay(); });
    }
    ~Relay()
    {
        finish();
        ::close(listener);
    }
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;

    quint16 port() const { return listeningPort; }
    // What the client sends from now on belongs to a new pass of this kind.
    void pass(int kind)
    {
        current.store(kind << 20 | (++passes & 0xfffff));
    }
    // Waits for the client to close, then hands what it sent.
    Recording finish()
    {
        ::shutdown(listener, SHUT_RDWR);  // a client that never came: accept gives up
        if (thread.joinable()) thread.join();
        return std::move(recorded);
    }

private:
    void relay()
    {
        const int client = ::accept(listener, nullptr, nullptr);
        const int server = replay::connectTo(upstreamPort);
        QByteArray pending;  // client bytes not yet a whole message
        pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        char chunk[65536];
        int messagePass = -1;
        for (bool open = client >= 0; open;) {
            if (::poll(fds, 2, -1) < 0) break;
            for (int i = 0; i < 2 && open; ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                const ssize_t got = ::recv(fds[i].fd, chunk, sizeof chunk, 0);
                if (got <= 0 || !replay::sendAll(fds[1 - i].fd, chunk, got)) {
                    open = false;
                    break;
                }
                if (i == 1) continue;
                if (messagePass < 0) messagePass = current.load();
                pending.append(chunk, got);
                keepMessages(pending, messagePass);
            }
        }
        ::close(client);
        ::close(server);
    }

    // Moves every whole message at the front of pending into the recording.
    void keepMessages(QByteArray& pending, int& messagePass)
    {
        qsizetype at = 0;
        while (pending.size() - at >= 8) {
            const int length = (quint8(pending[at + 2]) << 8) | quint8(pending[at + 3]);
            if (length < 8 || pending.size() - at < length) break;
            const bool last = quint8(pending[at + 1]) & 0x01;
            at += length;
            if (!last) continue;
            recorded.messages.push_back({messagePass >> 20, messagePass & 0xfffff, pending.left(at)});
            pending.remove(0, at);
            at = 0;
            messagePass = pending.isEmpty() ? -1 : current.load();
        }
    }

    quint16 upstreamPort;
    quint16 listeningPort = 0;
    int listener = -1;
    std::atomic<int> current{0};
    int passes = 0;
    Recording recorded;
    std::thread thread;
};

}
