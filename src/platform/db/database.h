#pragma once

#include "platform/db/activity.h"
#include "platform/db/edit_lock.h"
#include "platform/db/error.h"
#include "platform/db/location.h"
#include "platform/db/query.h"
#include "platform/db/record.h"

#include <functional>
#include <optional>
#include <span>

namespace orbelin::db {

struct Catalogue;
struct Credentials;
struct RolePlan;
struct SecretField;
struct SecretSetting;
class Session;

/// One user's connection to a database, on either engine. Every failure is thrown as Error.
class Database {
public:
    Database(const Location& location, const Catalogue& catalogue, const OpenOptions& options = {});
    ~Database();

    const Location& location() const { return m_location; }
    const Catalogue& catalogue() const { return m_catalogue; }
    /// Statements sent so far; on a server each is a round trip.
    qint64 statementCount() const;
    /// What this connection has done so far: statements, round trips, commits and waits.
    Activity activity() const;

    // Reading by key. A key may give just the first steps of the tag; the first row that fits is taken.

    std::optional<Row> find(const Tag& tag, const Key& key);
    std::optional<Row> find(const Table& table, RowId id);
    /// Inside a transaction: other writers of this row wait until it ends.
    std::optional<Row> findForUpdate(const Tag& tag, const Key& key);
    /// The row, or one that is not stored and has only empty values.
    Row findOrBlank(const Tag& tag, const Key& key);
    bool exists(const Tag& tag, const Key& key);
    /// One field of the row; empty when there is none.
    template <class T>
    T lookup(const Tag& tag, const Key& key, const Field<T>& field)
    {
        return value(Query(tag, key).select({field})).template as<T>();
    }

    // Queries

    /// Whole rows of the query's main table.
    std::vector<Row> rows(const Query& query);
    std::optional<Row> first(Query query);
    /// The rows of queries on one table, one query after the other up to `limit` in all, in one statement.
    std::vector<Row> rows(std::vector<Query> queries, int limit);
    std::vector<Record> records(const Query& query);
    /// The first column of the first record; empty when there is none.
    Value value(Query query);
    qint64 count(Query query);
    bool exists(const Query& query);
    /// Reads that do not wait on each other's results, the records of each in its place: on a server in one
    /// exchange, on SQLite one after the other.
    std::vector<std::vector<Record>> recordsTogether(std::span<const Query> queries);
    /// For long results.
    Stream stream(const Query& query);
    /// The same, cell by cell as the engine holds them, without a Value per cell.
    Cells cells(const Query& query);
    /// Whether long results opened one after the other may then be read at once, each on a thread of its own: on
    /// SQLite each has a connection of its own (or was read at once inside a transaction), and the log lets them read
    /// side by side; on a server they share the one connection.
    bool readsSideBySide() const { return m_location.engine == Location::Engine::Sqlite; }
    void each(const Query& query, const std::function<void(const Record&)>& visit);

    // Writing. Outside a transaction each call is one by itself.

    /// Stores the row as a new one and gives it its id.
    void insert(Row& row);
    void insert(Row&& row) { insert(row); }
    /// The same, but false when a unique key is taken, or when `onlyWhen`, a condition that the server checks as it
    /// inserts, does not hold. That does not spoil the transaction.
    bool insertIfAbsent(Row& row, const Expr& onlyWhen = {});
    /// New rows made from the records of a query, in one statement, in the query's order; the other fields are
    /// empty. Returns the number of rows.
    qint64 insertFrom(const Table& table, const std::vector<Assignment>& columns, const Query& source);
    /// Many rows of one table at once, in their order. They do not learn their ids.
    void insertAll(std::span<const Row> rows);
    /// Inserts a new row, or writes the changed fields of a stored one. Throws Error (Conflict) when it is gone.
    void save(Row& row);
    /// Writes the changed fields only when they still have the values that were read.
    [[nodiscard]] bool saveIfUnchanged(Row& row);
    /// Returns the number of rows.
    qint64 update(const Table& table, const Expr& where, const std::vector<Assignment>& assignments);
    /// Returns the rows as they have become.
    std::vector<Row> updateAndRead(const Table& table, const Expr& where, const std::vector<Assignment>& assignments);

    // Writes that wait for company. Inside a transaction, on a server, they travel with the next statement that needs
    // an answer, or with the COMMIT, in one exchange; a failure of theirs is thrown there and spoils the transaction.
    // Outside a transaction, and on SQLite, they run at once.

    /// insertAll(), but later.
    void insertAllLater(std::span<const Row> rows);
    /// A new row whose id nothing needs; the `computed` fields take the value that the server works out for their
    /// expression, such as a subquery, in place of the row's.
    void insertLater(const Row& row, const std::vector<Assignment>& computed = {});
    /// save(), but later for a stored row: its Conflict, when the row is gone, comes with the statement that it
    /// travels with, and always before the COMMIT.
    void saveLater(Row& row);
    /// update(), but later, and without the number of rows.
    void updateLater(const Table& table, const Expr& where, const std::vector<Assignment>& assignments);

    /// Deletes under the catalogue's delete rules; false when the row was gone already.
    bool remove(const Row& row);
    qint64 remove(const Table& table, const Expr& where);
    /// Deletes without delete rules and without a trace in the shadow table.
    qint64 discard(const Table& table, const Expr& where);
    /// The table whose use of this row makes remove() fail, or null.
    const Table* usedBy(const Row& row);
    /// Whether the shadow table holds a row with this key.
    bool isDeleted(const Tag& tag, const Key& key);
    /// Brings a row back from the shadow table, under its old id; false when it is not there or its key is taken.
    bool recall(const Table& table, RowId id);

    // Transactions

    /// Runs `work` as one transaction and returns its result. An exception rolls back and passes on. Inside another
    /// transaction it joins that one. After a deadlock `work` runs again, so it must start from what it reads.
    template <class Work>
    auto transaction(Work&& work)
    {
        if constexpr (std::is_void_v<decltype(work())>) {
            runTransaction(std::ref(work));
        } else {
            std::optional<decltype(work())> result;
            runTransaction([&] { result.emplace(work()); });
            return std::move(*result);
        }
    }
    /// A transaction that can be refused: when `work` returns false or throws, just its own writes are undone, and
    /// a surrounding transaction can go on.
    bool attempt(const std::function<bool()>& work);
    /// Runs `work`, which only reads, against one state of the database that other users' commits do not change,
    /// without holding any of them back. Inside another transaction it joins that one.
    void readSnapshot(const std::function<void()>& work);
    bool inTransaction() const;
    /// Runs `action` when the outermost transaction has ended either way; at once when there is none. An action of
    /// a try that ends in a deadlock is dropped, since `work` runs again.
    void afterTransaction(std::function<void()> action);
    /// The same, but only when what was written so far is committed.
    void afterCommit(std::function<void()> action);

    // Edit locks, tried without waiting

    [[nodiscard]] EditLock tryLock(const Row& row) { return tryLock(row.table(), row.id()); }
    [[nodiscard]] EditLock tryLock(const Table& table, RowId id);
    /// One lock for each row, empty where someone else holds it; on a server in one exchange.
    [[nodiscard]] std::vector<EditLock> tryLock(std::span<const Row* const> rows);
    /// For a job, or a key that has no row yet.
    [[nodiscard]] EditLock tryLock(const QString& name);

    /// Succeeds when no other connection is open; others then fail as InUse until endExclusiveUse().
    [[nodiscard]] bool tryExclusiveUse();
    void endExclusiveUse();

    // A server's roles. SQLite has none; there these do nothing.

    /// Connects again as another role, with `password` or else that of libpq's password file. When the server refuses,
    /// Error (CannotOpen) tells why and the connection stays as it was. Not inside a transaction.
    void connectAs(const QString& role, const QString& password);
    /// Whom the connection works as, for a later one that should work as the same role.
    Credentials credentials() const;
    /// Makes the roles of the plan and gives them their rights, in one transaction of its own.
    void grantRoles(const RolePlan& plan);
    /// A role's new password; the server gets only its hash.
    void setRolePassword(const QString& role, const QString& password);
    /// What the secret kept in `field` for the row of `key` is made with; none when there is no such row. Where the
    /// server keeps the secrets from the users' roles it asks the server, else it reads the row.
    std::optional<SecretSetting> secretSetting(const SecretField& field, const QString& key);
    /// Whether `candidate`, a hash made with the secret's setting or a secret kept as typed, is the one kept.
    bool secretMatches(const SecretField& field, const QString& key, const QString& candidate);

    /// For the other classes of the data layer.
    Session& session() { return *m_session; }

private:
    void runTransaction(const std::function<void()>& work);
    bool insertRow(Row& row, bool onlyIfAbsent, const Expr& onlyWhen = {});
    static std::vector<Assignment> changes(const Row& row);
    bool writeChanges(Row& row, const Expr& condition);

    Location m_location;
    const Catalogue& m_catalogue;
    std::unique_ptr<Session> m_session;
};

} // namespace orbelin::db
