#pragma once

#include "suitedb/EmbeddedConnection.h"
#include "suitedb/SuiteCatalog.h"

#include <QTemporaryDir>
#include <memory>

class Connection;

// A fresh embedded database in its own temporary folder, installed as the session's
// connection for as long as the fixture lives (the previous connection comes back after).
// Seed and inspect it with database().run/query; open more sessions with openAnother().
class TestDatabase {
public:
    explicit TestDatabase(const SuiteCatalog& catalog = SuiteCatalog::instance(),
                          const QString& name = QStringLiteral("Test"));
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    EmbeddedConnection& connection() { return *shared; }
    EmbeddedDatabase& database() { return shared->database(); }

    // Another connection (its own session and SPID) to the same file.
    std::unique_ptr<EmbeddedConnection> openAnother() const;

    QString folder() const { return dir.path(); }
    const QString& name() const { return databaseName; }

private:
    QTemporaryDir dir;
    QString databaseName;
    SuiteCatalog objects;
    std::unique_ptr<EmbeddedConnection> shared;
    Connection* previous = nullptr;
};
