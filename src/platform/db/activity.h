#pragma once

#include <QtGlobal>

#include <chrono>

namespace orbelin::db {

/// What one connection has done since it was opened, and how long it waited for other users. The difference of two
/// readings tells where the time of one piece of work went.
struct Activity {
    using Duration = std::chrono::microseconds;

    qint64 statements = 0;
    /// Exchanges with a server; 0 on SQLite, which runs in the program.
    qint64 roundTrips = 0;
    /// Explicit ones, and writes outside a transaction that commit by themselves.
    qint64 commits = 0;
    /// Waiting for other users' locks: on SQLite for the writer's lock, on a server for rows, measured as the time
    /// that a locking statement took beyond its fastest run on this connection, when that is over a millisecond.
    Duration lockWait{};
    /// Transactions that ran again after a deadlock or a failed serialization, and the time of the lost tries with
    /// the pauses between them.
    qint64 retries = 0;
    Duration retryTime{};
    /// Edit locks that someone else held.
    qint64 editLocksRefused = 0;

    Activity operator-(const Activity& earlier) const
    {
        return {statements - earlier.statements,
                roundTrips - earlier.roundTrips,
                commits - earlier.commits,
                lockWait - earlier.lockWait,
                retries - earlier.retries,
                retryTime - earlier.retryTime,
                editLocksRefused - earlier.editLocksRefused};
    }
};

} // namespace orbelin::db
