/*
 * Gives the benchmarks direct access to SQLite, beneath the data layer. A statement is prepared,
 * stepped until no row is left, and can then be run again; each row is read between two steps.
 * Failures come out as exceptions through one check.
 */
#include "raw_sqlite.h"

#include "platform/db/sqlite/connection.h"

#include <QFile>

#include <chrono>
#include <thread>

#include <benchmark/benchmark.h>

namespace orbelin::bench {

RawSqlite::RawSqlite(const QString& file)
{
    db::sqlite::prepareLibrary(); // the same library settings as the data layer's, whichever opens first
    sqlite3* opened = nullptr;
    // Without the create flag a missing file is an error, not a new empty database.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    const int result = sqlite3_open_v2(QFile::encodeName(file), &opened, flags, nullptr);
    // Owned before the check: SQLite usually returns a handle even when opening fails, and it
    // holds the message and must be closed.
    m_connection.reset(opened);
    check(result);
    db::sqlite::addFunctions(opened); // the indexes on names in capitals need them
    check(sqlite3_exec(opened, "PRAGMA synchronous=FULL; PRAGMA cache_size=-32000", nullptr, nullptr, nullptr));
}

RawSqlite::Statement RawSqlite::prepare(const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(m_connection.get(), sql.toUtf8(), -1, &statement, nullptr));
    return {statement, sqlite3_finalize};
}

bool RawSqlite::step(const Statement& statement)
{
    if (sqlite3_step(statement.get()) == SQLITE_ROW)
        return true;
    // The reset repeats the error of a failed step and gives OK after the last row.
    check(sqlite3_reset(statement.get()));
    return false;
}

// Needs a current row, so call it only after step returned true.
void RawSqlite::readRow(const Statement& statement)
{
    const int columns = sqlite3_column_count(statement.get());
    for (int column = 0; column < columns; ++column) {
        sqlite3_value* cell = sqlite3_column_value(statement.get(), column);
        if (sqlite3_value_type(cell) == SQLITE_TEXT)
            benchmark::DoNotOptimize(sqlite3_value_text(cell));
        else
            benchmark::DoNotOptimize(sqlite3_value_int64(cell));
    }
}

void RawSqlite::checkpoint()
{
    // The busy handler waits for writers and readers, not for another connection's copy of the log: that is tried
    // again.
    sqlite3_busy_timeout(m_connection.get(), 1000);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // Starts as busy so that at least one attempt is made; still busy after a minute, the check
    // below throws.
    int result = SQLITE_BUSY;
    while (result == SQLITE_BUSY && std::chrono::steady_clock::now() < giveUp) {
        result = sqlite3_wal_checkpoint_v2(m_connection.get(), nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
        if (result == SQLITE_BUSY)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    sqlite3_busy_timeout(m_connection.get(), 0);
    check(result);
}

void RawSqlite::check(int result) const
{
    if (result != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_connection.get()));
}

} // namespace orbelin::bench
