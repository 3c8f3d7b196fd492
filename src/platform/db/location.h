#pragma once

#include <QString>

#include <chrono>

namespace orbelin::db {

/// Where a database is.
struct Location {
    enum class Engine { Sqlite, Postgres };

    Engine engine = Engine::Sqlite;
    QString address; ///< the file's path, or a libpq connection string
    /// On a server whose dossier gives every user a role of his own: what the names of those roles begin with.
    QString roles = {};

    static Location sqlite(QString file) { return {Engine::Sqlite, std::move(file)}; }
    static Location postgres(QString connection, QString roles = {})
    {
        return {Engine::Postgres, std::move(connection), std::move(roles)};
    }
};

/// The database that a libpq connection string names; empty when it names none.
QString databaseNamed(const QString& connection);

struct OpenOptions {
    /// Makes the file or the server's database when it is not there; Maintenance::update() then makes the tables.
    bool create = false;
    /// How long a write waits for another user's transaction before it fails as Busy.
    std::chrono::milliseconds patience = std::chrono::seconds(15);
    /// On a server: the role to connect as in place of the connection's own user, with the password of libpq's
    /// password file.
    QString role = {};
};

} // namespace orbelin::db
