#include "support/TestDatabase.h"

#include "data/Session.h"
#include "platform/Failure.h"

TestDatabase::TestDatabase(const SuiteCatalog& catalog, const QString& name)
    : databaseName(name), objects(catalog)
{
    if (!dir.isValid()) throw Failure(FailureNumber::Unspecified, QStringLiteral("No temporary folder: ") + dir.errorString());
    shared = std::make_unique<EmbeddedConnection>(
        EmbeddedDatabase::create(embeddedDatabasePath(dir.path(), name), objects));
    previous = Session::connection();
    Session::setConnection(shared.get());
}

TestDatabase::~TestDatabase()
{
    if (Session::connection() == shared.get()) Session::setConnection(previous);
}

std::unique_ptr<EmbeddedConnection> TestDatabase::openAnother() const
{
    return openEmbeddedConnection(dir.path(), databaseName, objects);
}
