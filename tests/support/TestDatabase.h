#pragma once

#include "data/Connection.h"
#include "suitedb/engine/EmbeddedConnection.h"
#include "suitedb/objects/SuiteObjects.h"

#include <QTemporaryDir>
#include <memory>

namespace Tds {
class Endpoint;
}

// A fresh embedded database in its own temporary folder, installed as the session's
// connection for as long as the fixture lives (the previous connection comes back after).
// Seed and inspect it with database().run/query; open more sessions with connectAgain().
//
// With ORLAVIK_TEST_BACKEND=wire in the environment the session's connection is the ODBC back
// end through the FreeTDS driver (the driver setting's default) to a TDS endpoint that serves
// the same file with the fixture's catalog, so the suites run over SQL Server's wire;
// database() still reaches the file directly.
class TestDatabase {
public:
    enum class Backend { Embedded, Wire };
    static Backend backend();

    explicit TestDatabase(const SuiteCatalog& catalog = suiteObjects(),
                          const QString& name = QStringLiteral("Test"), Backend backend = TestDatabase::backend());
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // The session's connection: the embedded one, or the ODBC one over the wire.
    Connection& connection();
    EmbeddedDatabase& database() { return direct->database(); }

    // Another session, reached as the session's connection is (its own SPID).
    std::unique_ptr<Connection> connectAgain() const;
    // Another session on the file itself, whatever the back end.
    std::unique_ptr<EmbeddedConnection> openAnother() const;

    // A connection's session number as the server tells it (@@SPID).
    static int spidOf(Connection& connection);
    int sessionSpid() { return spidOf(connection()); }

    // The endpoint of the wire mode (nullptr otherwise), and how to log in to it.
    Tds::Endpoint* endpoint() const { return tds.get(); }
    ConnectionValues wireValues() const;
    // The same with a login that a connection file can hold (its values end at a ";").
    ConnectionValues wireFileValues() const;
    // The wire mode's server goes away, every connection to it dropped, and comes back on the
    // same port.
    void stopEndpoint();
    void restartEndpoint();

    QString folder() const { return dir.path(); }
    const QString& name() const { return databaseName; }

private:
    QTemporaryDir dir;
    QString databaseName;
    SuiteCatalog objects;
    std::unique_ptr<EmbeddedConnection> direct;
    std::unique_ptr<Tds::Endpoint> tds;
    quint16 wirePort = 0;
    std::unique_ptr<Connection> wire;
    Connection* previous = nullptr;
};
