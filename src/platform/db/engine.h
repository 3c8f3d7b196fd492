#pragma once

#include "platform/db/location.h"
#include "platform/db/record.h"
#include "platform/db/roles.h"
#include "platform/db/row.h"

#include <QStringList>

#include <functional>
#include <set>
#include <span>

namespace orbelin::db {

/// How a value travels to or from the engine.
struct ColumnType {
    ValueType type;
    int scale = 0;
};

struct Parameter {
    Value value;
    int scale = 0;
};

struct Statement {
    std::string sql;
    std::vector<Parameter> parameters;
    std::vector<ColumnType> columns;
};

using WithheldColumns = std::set<std::string>;

/// Takes one result row; it may move the values away, and runs no statements.
using ValueSink = std::function<void(std::vector<Value>&)>;
/// Told how many rows a write changed; throws when that is not what the write needs.
using WriteCheck = std::function<void(qint64 written)>;

/// The rows of an open result. A source is read either by Values or by Cells, not by both.
class ValueSource {
public:
    virtual ~ValueSource() = default;
    virtual bool next(std::vector<Value>& values) = 0;
    /// The next row's cells, which stay valid until the next call.
    virtual bool next(std::vector<Cell>& cells) = 0;
};

/// Where the SQL of the engines differs.
struct Dialect {
    /// Numbers are whole numbers of their smallest unit, and the writer keeps track of the decimal point.
    bool countsUnits;
    const char* begin;
    /// Begins a transaction that reads one state of the database throughout and holds back no writer.
    const char* beginSnapshot;
    const char* rowIdColumn;
    const char* tableOptions;
    const char* forUpdate; ///< followed by the table's name; null when a transaction locks everything anyway
    const char* position;  ///< the function that finds one text in another
    /// Around a text, the digits of it without leading zeros; written out, so that no dossier needs a function of its
    /// own for it.
    const char* digitsBefore;
    const char* digitsAfter;
    /// Whether every index ends in the row id by itself.
    bool indexesHoldRowId;
    std::string (*placeholder)(size_t number, ColumnType type);
    std::string (*literal)(const Value& value, int scale);
    std::string (*columnType)(const AnyField& field);
};

/// One connection to SQLite or PostgreSQL. Both know the SQL functions uc(), rpad(), matches_wildcards(), year_of()
/// and month_of().
class Engine {
public:
    virtual ~Engine() = default;

    virtual const Dialect& dialect() const = 0;
    /// Prepares the statement once, and returns the number of rows that it wrote.
    virtual qint64 run(const Statement& statement, const ValueSink& sink) = 0;
    /// Statements that do not wait on each other's results, each with its sink; on a server in one exchange. The
    /// first failure is thrown, and the statements after it did not run.
    virtual void runTogether(std::span<const Statement> statements, std::span<const ValueSink> sinks)
    {
        for (size_t at = 0; at < statements.size(); ++at)
            run(statements[at], sinks[at]);
    }
    /// Whether runTogether() takes one exchange, so that a read that may be needed is cheaper sent along than waited
    /// for.
    virtual bool pipelines() const { return false; }
    /// Inside a transaction: a write whose answer nobody waits for. On a server it travels with the next exchange,
    /// and its failure is thrown there; here it runs at once. `check`, when given, is told the rows that it wrote and
    /// may throw: a write with a check does not travel with the COMMIT, so that what it throws still undoes the
    /// transaction.
    virtual void runLater(const Statement& statement, const WriteCheck& check)
    {
        const qint64 written = run(statement, {});
        if (check)
            check(written);
    }
    /// The same for a load() of new rows.
    virtual void loadLater(const std::string& tableName, std::span<const Row> rows) { load(tableName, rows, false); }
    /// An INSERT of one row; returns its id, or 0 when it inserted nothing.
    virtual RowId insert(Statement statement) = 0;
    /// Inside a transaction: stores rows in bulk in the table or its shadow.
    virtual void load(const std::string& tableName, std::span<const Row> rows, bool withIds) = 0;
    /// Outside a transaction.
    virtual std::unique_ptr<ValueSource> open(const Statement& statement) = 0;
    /// Transaction control.
    virtual void command(const std::string& sql) = 0;
    /// Commits, and only then gives up these edit locks; on a server in one exchange.
    virtual void commit(std::span<const qint64> unlocking)
    {
        command("COMMIT");
        unlock(unlocking);
    }
    /// A change of structure.
    virtual void define(const std::string& sql) = 0;
    /// Never fails: a transaction that cannot be reached is gone already.
    virtual void rollBack() noexcept = 0;

    /// Outside a transaction: connects again when the connection was lost.
    virtual void revive() {}
    /// Rises with each new connection; locks do not outlive theirs.
    virtual int connectionNumber() const { return 1; }
    /// Exchanges with the server so far.
    virtual qint64 roundTrips() const { return 0; }
    /// Time spent waiting for other connections' locks so far.
    virtual std::chrono::microseconds lockWait() const { return {}; }

    // A server's roles; SQLite knows no roles, and there these change nothing.

    /// Outside a transaction: connects again as `role`, with `password` or else that of libpq's password file. When
    /// the server refuses, Error (CannotOpen) tells why and the connection stays as it was.
    virtual void connectAs(const QString& /*role*/, const QString& /*password*/) {}
    virtual Credentials credentials() const { return {}; }
    /// The columns that the server does not let this connection read, as "table.column". A whole row reads them as
    /// empty; a statement that names one is refused.
    virtual const WithheldColumns& withheld() const
    {
        static const WithheldColumns none;
        return none;
    }
    virtual void grantRoles(const RolePlan& /*plan*/) {}
    virtual void setRolePassword(const QString& /*role*/, const QString& /*password*/) {}

    virtual bool tryLock(qint64 key) = 0;
    /// Tries each; on a server in one exchange.
    virtual std::vector<bool> tryLock(std::span<const qint64> keys)
    {
        std::vector<bool> taken;
        for (const qint64 key : keys)
            taken.push_back(tryLock(key));
        return taken;
    }
    virtual void unlock(qint64 key) noexcept = 0;
    /// Several at once; on a server in one exchange.
    virtual void unlock(std::span<const qint64> keys) noexcept
    {
        for (const qint64 key : keys)
            unlock(key);
    }
    virtual bool tryExclusiveUse() = 0;
    virtual void endExclusiveUse() = 0;

    /// Makes what the tables of a new database need.
    virtual void prepareStructure() {}
    virtual QStringList tableNames() = 0;
    virtual QStringList indexNames(const std::string& tableName) = 0;
    /// Gives a number column that had `oldDecimals` the field's width and decimals. Its values fit.
    virtual void resizeNumber(const std::string& tableName, const AnyField& field, int oldDecimals) = 0;
    /// Lets new rows get ids above `id`.
    virtual void continueAfter(const std::string& tableName, RowId id) = 0;
    virtual QStringList check(const std::string& tableName) = 0;
    virtual void reindex(const std::string& tableName) = 0;
    virtual void vacuum() = 0;
    virtual void analyse() = 0;

protected:
    /// The one text column of a statement's result.
    QStringList texts(Statement statement);
    /// In brackets, as load() gives the values.
    static std::string columnList(const Table& table, bool withId);
};

std::unique_ptr<Engine> openSqlite(const QString& file, const OpenOptions& options);
std::unique_ptr<Engine> openPostgres(const QString& connection, const OpenOptions& options);

} // namespace orbelin::db
