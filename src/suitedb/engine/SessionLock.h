#pragma once

#include <QString>

// Keeps an embedded session alive for as long as its process holds it: a lock on the
// session's own byte of a file beside the database. The operating system drops the lock when
// the process ends, however it ends, so another session can tell a session that is gone from
// one that merely idles.
class SessionLock {
public:
    // The lock file of a database file.
    static QString fileOf(const QString& databasePath);

    SessionLock() = default;
    // Holds the session's byte; throws a Failure when the lock file cannot be used.
    SessionLock(const QString& databasePath, int session);
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;
    SessionLock(SessionLock&& other) noexcept;
    SessionLock& operator=(SessionLock&& other) noexcept;

    // Whether a session (any but the one this lock holds) is still held by a live process.
    bool isAlive(int session) const;

private:
    int fd = -1;
};
