#pragma once

#include "platform/db/engine.h"
#include "platform/db/sqlite/checkpointer.h"

#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace orbelin::db::sqlite {

struct Finalize {
    void operator()(sqlite3_stmt* statement) const;
    void operator()(sqlite3* connection) const;
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, Finalize>;

/// An open database file with its prepared statements. It runs one statement at a time.
class Connection {
public:
    Connection(const QString& file, const OpenOptions& options);
    ~Connection();

    sqlite3* handle() const { return m_handle.get(); }
    /// Time spent waiting for another connection's writer so far.
    std::chrono::microseconds waited() const { return m_waited; }
    void execute(const std::string& sql);

    /// One run of a prepared statement.
    class Execution {
    public:
        Execution(Connection& connection, const std::string& sql);
        Execution(const Execution&) = delete;
        ~Execution();

        void bind(int number, const Value& value, int scale);
        void bind(const std::vector<Parameter>& parameters);
        /// False after the last row; the statement can then be bound and run again.
        bool step();
        void read(const std::vector<ColumnType>& columns, std::vector<Value>& values) const;
        /// The current row as SQLite holds it; its texts stay valid until the next step.
        void read(const std::vector<ColumnType>& columns, std::vector<Cell>& cells) const;

    private:
        Connection& m_connection;
        sqlite3_stmt* m_statement;
    };

private:
    static int waitForWriter(void* connection, int attempts);
    static int afterCommit(void* connection, sqlite3* handle, const char* database, int pages);
    sqlite3_stmt* prepared(const std::string& sql);
    [[noreturn]] void fail() const;

    QString m_file;
    std::unique_ptr<sqlite3, Finalize> m_handle;
    std::unordered_map<std::string, StatementHandle> m_statements;
    std::chrono::milliseconds m_patience;
    std::chrono::steady_clock::time_point m_waitingSince;
    std::chrono::microseconds m_waited{};
    /// Started when the log first needs a copy; it stops before the connection closes.
    std::unique_ptr<Checkpointer> m_checkpointer;
};

/// Sets up SQLite itself, once per process, before its first connection opens.
void prepareLibrary();
/// A value that is not text, as the whole number that stores it.
qint64 toInteger(const Value& value, int scale);
void addFunctions(sqlite3* connection);

/// The message with which our SQL functions report a number that does not fit.
inline constexpr char overflowMessage[] = "numeric overflow";

} // namespace orbelin::db::sqlite
