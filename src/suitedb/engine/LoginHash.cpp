#include "suitedb/engine/LoginHash.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QtEndian>

namespace {

// Enough to make guessing slow, few enough that a login stays quick.
constexpr int Iterations = 10000;
constexpr int SaltBytes = 16;
constexpr int HashBytes = 64;

QByteArray pbkdf2(const QString& password, const QByteArray& salt, int iterations)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha512, password.toUtf8());
    QByteArray key;
    for (quint32 block = 1; key.size() < HashBytes; ++block) {
        const quint32 index = qToBigEndian(block);
        mac.reset();
        mac.addData(salt);
        mac.addData(reinterpret_cast<const char*>(&index), sizeof index);
        QByteArray u = mac.result();
        QByteArray t = u;
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j) t[j] = char(t[j] ^ u[j]);
        }
        key += t;
    }
    return key.left(HashBytes);
}

}

namespace LoginHash {

Stored make(const QString& password)
{
    QByteArray salt(SaltBytes, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), SaltBytes / 4);
    return {salt, Iterations, pbkdf2(password, salt, Iterations)};
}

bool matches(const Stored& stored, const QString& password)
{
    if (stored.iterations < 1 || stored.hash.size() != HashBytes) return false;
    const QByteArray computed = pbkdf2(password, stored.salt, stored.iterations);
    // Every byte is compared, so the time taken tells nothing of where a guess went wrong.
    char difference = 0;
    for (qsizetype i = 0; i < HashBytes; ++i) difference = char(difference | (computed[i] ^ stored.hash[i]));
    return difference == 0;
}

}
