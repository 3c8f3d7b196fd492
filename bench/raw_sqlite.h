#pragma once

#include <QString>

#include <memory>
#include <sqlite3.h>
#include <stdexcept>

namespace orbelin::bench {

/// A database file through SQLite's own interface, with the durability and the cache that the data layer asks for.
/// The floors use it to show what the engine alone needs.
class RawSqlite {
public:
    using Statement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

    explicit RawSqlite(const QString& file);

    Statement prepare(const QString& sql);
    /// False after the last row; the statement can then be run again.
    bool step(const Statement& statement);
    /// Takes every value of the current row from the engine.
    static void readRow(const Statement& statement);
    /// Copies the whole write-ahead log back into the file, so that the next commit starts it again, as it is when
    /// the database has been left alone for a while; waits for another connection's copy or commit to end.
    void checkpoint();

private:
    void check(int result) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_connection{nullptr, sqlite3_close_v2};
};

} // namespace orbelin::bench
