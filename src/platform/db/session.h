#pragma once

#include "platform/db/activity.h"
#include "platform/db/engine.h"
#include "platform/db/error.h"
#include "platform/db/sql_writer.h"
#include "platform/db/transaction_fate.h"

#include <optional>

namespace orbelin::db {

class LockTable;

/// The engine behind a Database, with the state of its transaction. Everything reaches the engine through use().
class Session {
public:
    Session(const Location& location, const OpenOptions& options);
    ~Session();

    const Dialect& dialect() const { return m_engine->dialect(); }
    /// Writes statements, each shape once.
    SqlWriter writer() { return SqlWriter(dialect(), &m_shapes, &m_engine->withheld()); }
    const StatementShapes& shapes() const { return m_shapes; }
    StatementShapes& shapes() { return m_shapes; }
    LockTable& locks() { return *m_locks; }
    qint64 statementCount() const { return m_activity.statements; }
    Activity activity() const;
    /// A write outside a transaction, which commits by itself.
    void noteAutocommit();
    void noteRefusedEditLock() { ++m_activity.editLocksRefused; }

    /// Sends one statement. A failure spoils the transaction, on either engine.
    template <class Action>
    auto use(Action&& action)
    {
        beforeStatement();
        try {
            return action(*m_engine);
        } catch (const Error& error) {
            spoil(error);
            throw;
        }
    }
    qint64 run(const Statement& statement, const ValueSink& sink = {});
    /// Reads that do not wait on each other's results; on a server in one exchange.
    void runTogether(std::span<const Statement> statements, std::span<const ValueSink> sinks);
    /// For a statement that gives whole rows.
    std::vector<Row> rows(const Table& table, const Statement& statement);
    /// For what must not fail or count, such as giving up a lock.
    Engine& engine() { return *m_engine; }

    void transaction(const std::function<void()>& work);
    bool attempt(const std::function<bool()>& work);
    /// A transaction that only reads, from one state of the database; inside another it joins that one.
    void snapshot(const std::function<void()>& work);
    /// Of the innermost transaction that can be undone by itself; null outside a transaction.
    std::shared_ptr<const TransactionFate> fate() const { return m_fate; }
    bool inTransaction() const { return m_fate != nullptr; }
    void afterwards(std::function<void()> action, bool onlyWhenCommitted);

private:
    struct Action {
        std::function<void()> run;
        std::shared_ptr<const TransactionFate> needsCommitOf;
    };

    void beforeStatement();
    void spoil(const Error& error);
    void command(const std::string& sql);
    bool outermost(const std::function<bool()>& work);
    bool tryOnce(const std::function<bool()>& work);
    bool withSavepoint(const std::function<bool()>& work);
    void end(TransactionFate::State state);
    void runActions();

    std::unique_ptr<Engine> m_engine;
    StatementShapes m_shapes;
    std::shared_ptr<LockTable> m_locks;
    std::shared_ptr<TransactionFate> m_fate;
    std::optional<Error> m_spoiledBy;
    std::vector<Action> m_actions;
    Activity m_activity;
    /// Inside a transaction that has not sent a statement yet.
    bool m_beginPending = false;
    /// The pending transaction begins as a snapshot.
    bool m_snapshot = false;
};

} // namespace orbelin::db
