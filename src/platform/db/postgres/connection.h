#pragma once

#include "platform/db/engine.h"

#include <span>
#include <unordered_map>

#include <libpq-fe.h>

namespace orbelin::db::postgres {

struct Release {
    void operator()(PGresult* result) const { PQclear(result); }
    void operator()(PGconn* connection) const { PQfinish(connection); }
};
using Result = std::unique_ptr<PGresult, Release>;

/// A value in the server's text form.
std::string toText(const Value& value);
void readRow(const PGresult* result, int row, const std::vector<ColumnType>& columns, std::vector<Value>& values);
/// The row's cells, whose texts stay in the result.
void readRow(const PGresult* result, int row, const std::vector<ColumnType>& columns, std::vector<Cell>& cells);

/// A connection to the server with its prepared statements. Every failure is thrown as Error.
class Connection {
public:
    /// `databaseName` replaces the one in `address`, and a `role` the user that it names. Without a password libpq
    /// takes the one of the user's password file.
    explicit Connection(const QString& address, const char* databaseName = nullptr, const QString& role = {},
                        const QString& password = {});

    /// Notices, without a round trip, a server that has closed the connection.
    bool isAlive();
    Result execute(const std::string& sql);
    Result executeOnce(const std::string& sql, const std::vector<Parameter>& parameters);
    Result executePrepared(const std::string& sql, const std::vector<Parameter>& parameters);
    Result executePrepared(const Statement& statement) { return executePrepared(statement.sql, statement.parameters); }
    /// Prepared statements that do not wait on each other's results, with a pending BEGIN and the preparation of the
    /// new ones, in one exchange (libpq's pipeline mode). The first failure is thrown; what follows it did not run.
    std::vector<Result> executeTogether(std::span<const Statement> statements);
    /// Runs a COPY ... FROM STDIN.
    void copy(const std::string& sql, const std::string& data);
    /// For clearing up, where a failure changes nothing.
    void executeQuietly(const std::string& sql) noexcept;
    void forgetPreparedStatements();
    /// The form in which the server keeps a role's password, made here so that the password itself never travels.
    std::string encryptedPassword(const QString& role, const QString& password);

    /// Commits, with the writes that wait, and then runs `afterwards` only when the commit went through, in one
    /// exchange. Returns the answer of the COMMIT.
    Result commitThen(const std::string& afterwards);
    /// A BEGIN that travels with the next statement, in the same exchange.
    void beginWithNextStatement() { m_beginPending = true; }
    /// A prepared write whose answer nobody waits for: it travels in front of the next exchange, and its failure, or
    /// what its `check` throws when told the rows that it wrote, is thrown there. A COMMIT takes it along in its own
    /// exchange, unless it has a check: then it goes before the COMMIT, which a failure of the check must keep from
    /// being sent.
    void sendWithNext(Statement statement, WriteCheck check = {})
    {
        m_waiting.push_back({std::move(statement), std::move(check)});
    }
    /// Forgets a BEGIN that was never sent and the writes that wait; true when the BEGIN was still waiting, so that
    /// nothing of the transaction reached the server.
    bool dropPending()
    {
        m_waiting.clear();
        return std::exchange(m_beginPending, false);
    }

    /// Exchanges with the server so far.
    qint64 roundTrips() const { return m_roundTrips; }
    /// How much longer the prepared statements that lock rows took than their fastest run, where that was more than
    /// a millisecond, so far.
    std::chrono::microseconds lockWait() const { return m_lockWait; }

private:
    struct Waiting {
        Statement statement;
        WriteCheck check;
    };
    struct Prepared {
        std::string name;
        bool locks;
        std::chrono::microseconds fastest = std::chrono::microseconds::max();
    };

    Result checked(PGresult* result);
    /// Sends what is waiting, a BEGIN and writes, before a statement that cannot travel with them.
    void sendPending();
    /// Before a COMMIT or a savepoint's end: sends the writes that wait, when one of them has a check.
    void sendChecked();
    /// The pipeline of executeTogether(), with the answers of the statements and then of `closing`: commands sent
    /// unprepared after them, which do not run when a statement before them fails.
    std::vector<Result> exchange(std::span<const Statement> statements, const std::vector<std::string>& closing = {});

    /// Counts the time since `start` beyond the `fastest` run of the same work as waiting for locks.
    void noteTime(std::chrono::microseconds& fastest, std::chrono::steady_clock::time_point start);

    std::unique_ptr<PGconn, Release> m_handle;
    std::unordered_map<std::string, Prepared> m_prepared;
    /// The fastest run of each exchange of several statements that lock rows, by their texts.
    std::unordered_map<std::string, std::chrono::microseconds> m_fastestTogether;
    qint64 m_statementsNamed = 0;
    qint64 m_roundTrips = 0;
    std::chrono::microseconds m_lockWait{};
    bool m_beginPending = false;
    std::vector<Waiting> m_waiting;
};

/// Makes the database that `address` names, unless it exists.
void createDatabase(const QString& address);

} // namespace orbelin::db::postgres
