#pragma once

#include <sql.h>
#include <sqlext.h>
#include <utility>

// Owns one ODBC handle and frees it; a connection handle is disconnected first when it was
// connected.
class OdbcHandle {
public:
    OdbcHandle() = default;
    OdbcHandle(SQLSMALLINT type, SQLHANDLE handle) : kind(type), raw(handle) {}
    OdbcHandle(OdbcHandle&& other) noexcept { *this = std::move(other); }
    OdbcHandle& operator=(OdbcHandle&& other) noexcept
    {
        if (this != &other) {
            reset();
            kind = other.kind;
            raw = std::exchange(other.raw, SQLHANDLE(nullptr));
            connected = std::exchange(other.connected, false);
        }
        return *this;
    }
    OdbcHandle(const OdbcHandle&) = delete;
    OdbcHandle& operator=(const OdbcHandle&) = delete;
    ~OdbcHandle() { reset(); }

    SQLHANDLE get() const { return raw; }
    SQLSMALLINT type() const { return kind; }
    void setConnected() { connected = true; }

    void reset()
    {
        if (raw == SQL_NULL_HANDLE) return;
        if (kind == SQL_HANDLE_DBC && connected) SQLDisconnect(raw);
        SQLFreeHandle(kind, raw);
        raw = SQL_NULL_HANDLE;
        connected = false;
    }

private:
    SQLSMALLINT kind = SQL_HANDLE_ENV;
    SQLHANDLE raw = SQL_NULL_HANDLE;
    bool connected = false;
};
