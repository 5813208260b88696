#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The two messages that open a connection: PRELOGIN (versions, encryption) and LOGIN7 (who,
// to which database, with which packet size).
namespace Tds {

namespace Encryption {
constexpr quint8 Off = 0;
constexpr quint8 On = 1;
constexpr quint8 NotSupported = 2;
constexpr quint8 Required = 3;
}

struct PreLogin {
    quint8 encryption = Encryption::NotSupported;  // what the client asked for
};

// Throws ProtocolError for options that point outside the message.
PreLogin readPreLogin(QByteArrayView payload);
// The server's answer: its version, no encryption, no instance, no MARS.
QByteArray preLoginReply();
// A client's PRELOGIN asking for the given encryption (for tests that speak TDS themselves).
QByteArray preLoginRequest(quint8 encryption);

// TDS versions as LOGIN7 and LOGINACK carry them.
namespace Version {
constexpr quint32 V7_2 = 0x72090002;
constexpr quint32 V7_3A = 0x730A0003;
constexpr quint32 V7_3B = 0x730B0003;
constexpr quint32 V7_4 = 0x74000004;
}

struct Login7 {
    quint32 tdsVersion = 0;
    quint32 packetSize = 0;
    bool integratedSecurity = false;
    QString hostName;
    QString userName;
    QString password;
    QString appName;
    QString database;
};

// Throws ProtocolError for a message too short or with a field outside it.
Login7 readLogin7(QByteArrayView payload);
// A client's LOGIN7 (for tests that speak TDS themselves).
QByteArray login7Request(const Login7& login);

}
