/*
 * Runs statements on one engine and gives them transactions, nested attempts and retries. The
 * outermost call only notes that a transaction is due; beforeStatement() begins it when the first
 * statement comes. Nested transactions join the outer one and spoil it when they fail, while
 * nested attempts get a savepoint and can fail alone. Each level has a fate that tells rows and
 * queued actions how it ended. Those actions wait until the outermost call is through with its
 * tries.
 */
#include "platform/db/session.h"

#include "platform/db/lock_table.h"

#include <QRandomGenerator>
#include <QScopeGuard>
#include <QThread>

namespace orbelin::db {

namespace {

// The first try is among these, so a deadlock is followed by at most 7 retries.
constexpr int triesAfterDeadlock = 8;

} // namespace

Session::Session(const Location& location, const OpenOptions& options)
    : m_engine(location.engine == Location::Engine::Sqlite ? openSqlite(location.address, options)
                                                           : openPostgres(location.address, options)),
      m_locks(std::make_shared<LockTable>(*this))
{
}

Session::~Session() = default;

void Session::beforeStatement()
{
    // After a failure halfway, no statement may go on as if the work were whole; the commit is
    // stopped by this as well.
    if (m_spoiledBy)
        throw *m_spoiledBy;
    // Not once a transaction has begun: a new connection would lack what its earlier statements
    // did.
    if (!inTransaction() || m_beginPending)
        m_engine->revive();
    // A transaction begins with its first statement, so that one that reads or writes nothing costs nothing.
    if (std::exchange(m_beginPending, false)) {
        ++m_activity.statements;
        m_engine->command(std::exchange(m_snapshot, false) ? dialect().beginSnapshot : dialect().begin);
    }
    ++m_activity.statements;
}

Activity Session::activity() const
{
    Activity activity = m_activity;
    activity.roundTrips = m_engine->roundTrips();
    activity.lockWait = m_engine->lockWait();
    return activity;
}

void Session::noteAutocommit()
{
    if (!inTransaction())
        ++m_activity.commits;
}

void Session::spoil(const Error& error)
{
    // The first error is kept, since later ones may only follow from it.
    if (inTransaction() && !m_spoiledBy)
        m_spoiledBy = error;
}

qint64 Session::run(const Statement& statement, const ValueSink& sink)
{
    const qint64 changed = use([&](Engine& engine) { return engine.run(statement, sink); });
    if (!statement.sql.starts_with("SELECT"))
        noteAutocommit();
    return changed;
}

void Session::runTogether(std::span<const Statement> statements, std::span<const ValueSink> sinks)
{
    if (statements.empty())
        return;
    // beforeStatement() counts one for the whole batch, so three statements add two here.
    m_activity.statements += std::ssize(statements) - 1;
    use([&](Engine& engine) { engine.runTogether(statements, sinks); });
}

std::vector<Row> Session::rows(const Table& table, const Statement& statement)
{
    std::vector<Row> rows;
    run(statement, [&](std::vector<Value>& values) {
        // The row id is the last column; once it is taken off, the values match the table's fields
        // by position.
        const RowId id = values.back().number().toInt();
        values.pop_back();
        rows.emplace_back(table, id, std::move(values));
    });
    return rows;
}

void Session::command(const std::string& sql)
{
    use([&](Engine& engine) { engine.command(sql); });
}

void Session::transaction(const std::function<void()>& work)
{
    if (!inTransaction()) {
        outermost([&] { return work(), true; });
        return;
    }
    // Half of this work must not be committed by a caller that catches the exception.
    try {
        work();
    } catch (const Error& error) {
        spoil(error);
        throw;
    } catch (...) {
        spoil(Error(Error::Other, "De bewerking werd halverwege afgebroken."));
        throw;
    }
}

void Session::snapshot(const std::function<void()>& work)
{
    if (inTransaction())
        return work();
    // Work that sends no statement leaves the flag set, and the next transaction would then begin
    // as a snapshot.
    const auto reset = qScopeGuard([&] { m_snapshot = false; });
    transaction([&] {
        // A retry after a deadlock begins again, and again as a snapshot.
        m_snapshot = m_beginPending;
        work();
    });
}

bool Session::attempt(const std::function<bool()>& work)
{
    return inTransaction() ? withSavepoint(work) : outermost(work);
}

bool Session::outermost(const std::function<bool()>& work)
{
    // Runs after the last try, whether it succeeds or throws, and not between tries.
    const auto lastTry = qScopeGuard([&] { m_locks->releaseLeftForCommit(); });
    std::optional<bool> committed;
    // The work may run several times, so effects outside the database belong in afterwards().
    for (int tries = 1; !committed; ++tries) {
        const auto start = std::chrono::steady_clock::now();
        try {
            committed = tryOnce(work);
        } catch (const Error& error) {
            if (error.kind() != Error::Deadlock || tries == triesAfterDeadlock) {
                runActions();
                throw;
            }
            // The next try queues its actions anew; kept, they would run twice.
            m_actions.clear();
            // A random pause keeps two sessions that blocked each other from meeting again in
            // step. It is 0 to 9 ms after the first try and 0 to 69 ms after the seventh.
            QThread::msleep(QRandomGenerator::global()->bounded(10 * tries));
            ++m_activity.retries;
            m_activity.retryTime +=
                std::chrono::duration_cast<Activity::Duration>(std::chrono::steady_clock::now() - start);
        } catch (...) {
            runActions();
            throw;
        }
    }
    runActions();
    return *committed;
}

bool Session::tryOnce(const std::function<bool()>& work)
{
    m_beginPending = true;
    m_fate = std::make_shared<TransactionFate>();
    try {
        const bool accepted = work();
        // If the begin is still pending, nothing was sent: the work counts as committed without a
        // commit.
        if (accepted && !m_beginPending) {
            use([&](Engine& engine) { engine.commit(m_locks->keysForCommit()); });
            m_locks->committed();
            ++m_activity.commits;
        }
        end(accepted ? TransactionFate::Committed : TransactionFate::RolledBack);
        return accepted;
    } catch (...) {
        end(TransactionFate::RolledBack);
        throw;
    }
}

void Session::end(TransactionFate::State state)
{
    // A rollback is sent only if the begin was; otherwise the engine has no transaction to undo.
    if (state == TransactionFate::RolledBack && !std::exchange(m_beginPending, false))
        m_engine->rollBack();
    m_beginPending = false;
    std::exchange(m_fate, nullptr)->state = state;
    m_spoiledBy.reset();
    m_locks->releasePending();
}

bool Session::withSavepoint(const std::function<bool()>& work)
{
    command("SAVEPOINT attempt");
    const std::shared_ptr<TransactionFate> outer = m_fate;
    // The outer fate is linked in because a released savepoint is still undone when the
    // transaction around it rolls back.
    m_fate = std::make_shared<TransactionFate>(TransactionFate{.outer = outer});
    const auto undo = [&] {
        std::exchange(m_fate, outer)->state = TransactionFate::RolledBack;
        // These failures take the whole transaction with them.
        const Error::Kind cause = m_spoiledBy ? m_spoiledBy->kind() : Error::Other;
        // The error stays in m_spoiledBy, so that later statements of the outer work throw it too.
        if (cause == Error::Deadlock || cause == Error::ConnectionLost || cause == Error::DiskFull)
            return;
        // Must come before the commands, which beforeStatement() would otherwise refuse.
        m_spoiledBy.reset();
        command("ROLLBACK TO attempt");
        // Rolling back to a savepoint leaves it in place, so it is released as well.
        command("RELEASE attempt");
    };

    try {
        if (work()) {
            // The fate changes only after this succeeds; if it throws, undo() still finds the
            // attempt's own fate to mark.
            command("RELEASE attempt");
            std::exchange(m_fate, outer)->state = TransactionFate::Committed;
            return true;
        }
    } catch (...) {
        undo();
        throw;
    }
    undo();
    return false;
}

void Session::afterwards(std::function<void()> action, bool onlyWhenCommitted)
{
    // The fate is that of the innermost attempt, so an action queued in an undone savepoint is
    // dropped though the transaction commits.
    if (inTransaction())
        m_actions.push_back({std::move(action), onlyWhenCommitted ? m_fate : nullptr});
    else
        action();
}

void Session::runActions()
{
    // The list is emptied first, so that an action which opens a transaction of its own does not
    // run these again.
    for (const Action& action : std::exchange(m_actions, {}))
        if (!action.needsCommitOf || action.needsCommitOf->outcome() == TransactionFate::Committed)
            action.run();
}

} // namespace orbelin::db
