#pragma once

#include <QString>

class Connection;
struct Failure;

// The two connections of the run: Connection (Session::connection) carries every query and
// procedure call; ClientConnection is opened and closed beside it and used by nothing.

// Opens both, replacing any earlier ones. 0 when both are open; otherwise both are released
// and the failure's number is returned (the failure itself in *failure when given).
qint32 ConnectDB(const QString& server, const QString& database, const QString& login,
                 const QString& password, Failure* failure = nullptr);

// Closes and releases both; never fails.
void CloseDB();

Connection* ClientConnection();

// The box a failed login shows, chosen by the failure's number.
struct LoginMessage {
    QString text;
    QString title;
};
LoginMessage LoginFailureMessage(const Failure& failure);
