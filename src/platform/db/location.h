#pragma once

#include <QString>

#include <chrono>

namespace orbelin::db {

/// Where a database is.
struct Location {
    enum class Engine { Sqlite, Postgres };

    Engine engine = Engine::Sqlite;
    QString address; ///< the file's path, or a libpq connection string

    static Location sqlite(QString file) { return {Engine::Sqlite, std::move(file)}; }
    static Location postgres(QString connection) { return {Engine::Postgres, std::move(connection)}; }
};

struct OpenOptions {
    /// Makes the file or the server's database when it is not there; Maintenance::update() then makes the tables.
    bool create = false;
    /// How long a write waits for another user's transaction before it fails as Busy.
    std::chrono::milliseconds patience = std::chrono::seconds(15);
};

} // namespace orbelin::db
