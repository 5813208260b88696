#pragma once

#include <QByteArray>
#include <QString>

// A login's password as a database keeps it: PBKDF2 (RFC 2898) over HMAC-SHA-512 with a random
// salt, as SQL Server keeps a login's password hash; never the password itself.
namespace LoginHash {

struct Stored {
    QByteArray salt;
    int iterations = 0;
    QByteArray hash;
};

Stored make(const QString& password);
bool matches(const Stored& stored, const QString& password);

}
