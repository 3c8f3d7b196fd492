#pragma once

#include "platform/db/catalogue.h"
#include "platform/db/database.h"

#include <QTemporaryDir>

namespace orbelin::test {

/// Whether this run is on PostgreSQL: ORBELIN_TEST_ENGINE says so, and ORBELIN_TEST_POSTGRES names the server.
bool onPostgres();

/// A connection string for a database that does not exist yet on the test server; it is dropped when the tests end.
QString freshPostgresAddress();

/// The first column of what the server answers to `sql`, with `parameter` as $1: for its own catalogue of roles.
QStringList askServer(const QString& address, const std::string& sql, const QString& parameter);

/// An empty database with the catalogue's tables, on the engine of this run.
class TestDatabase {
public:
    explicit TestDatabase(const db::Catalogue& catalogue);
    ~TestDatabase();

    const db::Location& location() const { return m_location; }
    /// Another user's connection.
    std::unique_ptr<db::Database> connect(const db::OpenOptions& options = {}) const;

private:
    const db::Catalogue& m_catalogue;
    QTemporaryDir m_folder;
    db::Location m_location;
};

} // namespace orbelin::test
