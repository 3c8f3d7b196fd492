/*
 * Runs the statements of an Engine on an SQLite file. openSqlite() turns down network drives and
 * missing files, then builds an engine that takes its share of the lock file before its main
 * connection opens the database. run() works on that connection, while open() gives a long read
 * one from a pool that grows when none is idle. Edit locks and exclusive use lie outside SQLite,
 * as locks on bytes of the file beside the database.
 */
#include "platform/db/error.h"
#include "platform/db/sql_writer.h"
#include "platform/db/sqlite/connection.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sqlite3.h>
#include <sys/vfs.h>

namespace orbelin::db {

namespace {

using sqlite::Connection;

// BEGIN IMMEDIATE takes the write lock at once, so a transaction that starts by reading cannot
// fail later on becoming a writer.
const Dialect sqliteDialect{
    .countsUnits = true,
    .begin = "BEGIN IMMEDIATE",
    // In WAL mode a deferred transaction reads from the snapshot of its first read.
    .beginSnapshot = "BEGIN DEFERRED",
    .rowIdColumn = "_id INTEGER PRIMARY KEY AUTOINCREMENT",
    .tableOptions = " STRICT",
    .forUpdate = nullptr,
    .position = "instr",
    .digitsBefore = "significant_digits(",
    .digitsAfter = ")",
    .indexesHoldRowId = true,
    .placeholder = [](size_t number, ColumnType) { return '?' + std::to_string(number); },
    .literal =
        [](const Value& value, int scale) {
            return value.type() == ValueType::Text ? textLiteral(value.text())
                                                   : std::to_string(sqlite::toInteger(value, scale));
        },
    .columnType = [](const AnyField& field) { return std::string(field.type == ValueType::Text ? "TEXT" : "INTEGER"); },
};

/// SQLite's locks and shared memory do not work between computers.
void refuseNetworkShare(const QString& file)
{
    // The directory is asked, as the file itself need not exist yet.
    struct statfs fileSystem {};
    if (statfs(QFile::encodeName(QFileInfo(file).absolutePath()), &fileSystem) != 0)
        return;
    for (const long kind : {long(NFS_SUPER_MAGIC), long(SMB_SUPER_MAGIC), long(CIFS_SUPER_MAGIC),
                            long(SMB2_SUPER_MAGIC), long(AFS_SUPER_MAGIC), long(CEPH_SUPER_MAGIC)})
        if (fileSystem.f_type == kind)
            throw Error(Error::CannotOpen, file + " staat op een netwerkschijf. Verhuis het dossier op de computer van "
                                                  "die schijf naar PostgreSQL met \"orbelin-admin move\".");
}

/// The file beside the database whose bytes are the edit locks. Byte 0 is shared by all who have the database open.
class LockFile {
public:
    explicit LockFile(const QString& database) : m_file(database + ".locks")
    {
        if (!m_file.open(QIODevice::ReadWrite))
            throw Error(Error::CannotOpen, m_file.fileName() + ": " + m_file.errorString());
        if (!set(0, F_RDLCK))
            throw Error(Error::InUse);
    }

    // The lock belongs to this opening of the file, not to the process, so two engines in one
    // program exclude each other too. It never waits, and it replaces the lock that this object
    // already has on the byte.
    bool set(qint64 byte, short type) noexcept
    {
        flock range{.l_type = type, .l_whence = SEEK_SET, .l_start = byte, .l_len = 1};
        return fcntl(m_file.handle(), F_OFD_SETLK, &range) == 0;
    }

private:
    QFile m_file;
};

/// A long read has a connection of its own, so that the main one goes on seeing what others commit.
class Reader : public ValueSource {
public:
    Reader(std::shared_ptr<Connection> connection, const Statement& statement)
        : m_connection(std::move(connection)), m_execution(*m_connection, statement.sql), m_columns(statement.columns)
    {
        m_execution.bind(statement.parameters);
        // Both overloads of next() count on the first row being ready.
        m_onRow = m_execution.step();
    }

    bool next(std::vector<Value>& values) override
    {
        if (!m_onRow)
            return false;
        m_execution.read(m_columns, values);
        m_onRow = m_execution.step();
        return true;
    }

    /// A step would overwrite the texts of the cells handed over, so it waits for the next call.
    bool next(std::vector<Cell>& cells) override
    {
        // The first call takes the row that the constructor stepped to; later calls step first.
        // After cells were taken, the overload for values would give the same row again.
        if (std::exchange(m_cellsTaken, true) && m_onRow)
            m_onRow = m_execution.step();
        if (!m_onRow)
            return false;
        m_execution.read(m_columns, cells);
        return true;
    }

private:
    // Declared before the execution that uses it, so destroyed after it. Letting go of it makes
    // the connection idle again for SqliteEngine::open().
    std::shared_ptr<Connection> m_connection;
    Connection::Execution m_execution;
    std::vector<ColumnType> m_columns;
    bool m_onRow = false;
    bool m_cellsTaken = false;
};

class SqliteEngine : public Engine {
public:
    SqliteEngine(const QString& file, const OpenOptions& options)
        : m_file(file), m_options(options), m_locks(file), m_connection(file, options)
    {
    }

    const Dialect& dialect() const override { return sqliteDialect; }

    qint64 run(const Statement& statement, const ValueSink& sink) override
    {
        Connection::Execution execution(m_connection, statement.sql);
        execution.bind(statement.parameters);
        std::vector<Value> values;
        while (execution.step()) {
            execution.read(statement.columns, values);
            if (sink)
                sink(values);
        }
        // Only means something after an INSERT, UPDATE or DELETE: other statements leave the count
        // of an earlier one.
        return sqlite3_changes64(m_connection.handle());
    }

    RowId insert(Statement statement) override
    {
        // When nothing was inserted, SQLite would still give the id of an earlier insert.
        return run(statement, {}) == 0 ? 0 : sqlite3_last_insert_rowid(m_connection.handle());
    }

    void load(const std::string& tableName, std::span<const Row> rows, bool withIds) override
    {
        const auto& fields = rows.front().table().fields();
        // Each placeholder brings a comma and substr() drops the first: two fields with ids give
        // ",?,?,?" and then "?,?,?". The id is bound last, so the column list must name it last.
        // There must be at least one row, and all must be of the first one's table.
        std::string placeholders = withIds ? ",?" : "";
        for (size_t count = 0; count < fields.size(); ++count)
            placeholders += ",?";
        Connection::Execution execution(m_connection, "INSERT INTO " + inQuotes(tableName) +
                                                          columnList(rows.front().table(), withIds) + " VALUES (" +
                                                          placeholders.substr(1) + ')');
        for (const Row& row : rows) {
            for (const AnyField* field : fields)
                execution.bind(field->index + 1, row.values()[field->index], field->decimals);
            if (withIds)
                execution.bind(static_cast<int>(fields.size()) + 1, row.id(), 0);
            execution.step();
        }
    }

    std::unique_ptr<ValueSource> open(const Statement& statement) override
    {
        // A count of 1 means that only the pool holds the connection. With two readers busy a
        // third gets a new connection, which stays in the pool afterwards.
        const auto idle = std::ranges::find(m_readers, 1, &std::shared_ptr<Connection>::use_count);
        return std::make_unique<Reader>(
            idle != m_readers.end() ? *idle : m_readers.emplace_back(std::make_shared<Connection>(m_file, m_options)),
            statement);
    }

    void command(const std::string& sql) override { run({sql}, {}); }
    std::chrono::microseconds lockWait() const override { return m_connection.waited(); }
    void define(const std::string& sql) override { m_connection.execute(sql); }
    // The result is ignored: after some errors SQLite has already rolled back by itself, and then
    // this fails.
    void rollBack() noexcept override { sqlite3_exec(m_connection.handle(), "ROLLBACK", nullptr, nullptr, nullptr); }

    using Engine::tryLock;
    // A key is the offset of a byte, so it must not be 0, the byte that stands for having the
    // database open.
    bool tryLock(qint64 key) override { return m_locks.set(key, F_WRLCK); }
    using Engine::unlock;
    void unlock(qint64 key) noexcept override { m_locks.set(key, F_UNLCK); }
    // Turns this engine's own shared lock into an exclusive one, which fails while any other
    // engine has its share.
    bool tryExclusiveUse() override { return m_locks.set(0, F_WRLCK); }
    void endExclusiveUse() override { m_locks.set(0, F_RDLCK); }

    QStringList tableNames() override { return texts({"SELECT name FROM sqlite_schema WHERE type='table'"}); }

    QStringList indexNames(const std::string& tableName) override
    {
        return texts({"SELECT name FROM pragma_index_list(?1)", {{tableName.c_str()}}});
    }

    void resizeNumber(const std::string& tableName, const AnyField& field, int oldDecimals) override
    {
        if (field.decimals == oldDecimals)
            return;
        const std::string column = inQuotes(field.name);
        const std::string factor = powerOfTen(std::abs(field.decimals - oldDecimals));
        // Numbers are stored as whole units of their last decimal: from 2 to 3 decimals 1.25 goes
        // from 125 to 1250. The way back is an integer division that drops digits, so the caller
        // must first make sure that none are lost.
        define("UPDATE " + inQuotes(tableName) + " SET " + column + '=' + column +
               (field.decimals > oldDecimals ? '*' : '/') + factor);
    }

    void continueAfter(const std::string& tableName, RowId id) override
    {
        // The table of sequences has no unique key, and no row for a table that never had an
        // insert, so an UPDATE might change nothing. After 500 the next id is 501, unless the
        // table holds a higher one.
        run({"DELETE FROM sqlite_sequence WHERE name=?1", {{tableName.c_str()}}}, {});
        run({"INSERT INTO sqlite_sequence (name, seq) VALUES (?1, ?2)", {{tableName.c_str()}, {id}}}, {});
    }

    QStringList check(const std::string& tableName) override
    {
        QStringList faults = texts({"PRAGMA integrity_check(" + inQuotes(tableName) + ')'});
        faults.removeAll("ok");
        return faults;
    }

    void reindex(const std::string& tableName) override { define("REINDEX " + inQuotes(tableName)); }
    // In WAL mode the rewritten pages go to the log first; the checkpoint moves them to the
    // database and empties the log.
    void vacuum() override { define("VACUUM; PRAGMA wal_checkpoint(TRUNCATE)"); }

    /// Figures about a small table would steer the planner away from its indexes long after it has grown.
    void analyse() override
    {
        // A stat text begins with the row count, so the cast makes 12000 of "12000 40 1". The
        // largest count decides for the whole table, as a partial index counts fewer rows. The
        // last ANALYZE makes the planner load what is left.
        define("ANALYZE; DELETE FROM sqlite_stat1 WHERE tbl IN (SELECT tbl FROM sqlite_stat1 GROUP BY tbl"
               " HAVING max(CAST(stat AS INTEGER)) < 5000); ANALYZE sqlite_schema");
    }

private:
    QString m_file;
    OpenOptions m_options;
    LockFile m_locks;
    Connection m_connection;
    std::vector<std::shared_ptr<Connection>> m_readers;
};

} // namespace

std::unique_ptr<Engine> openSqlite(const QString& file, const OpenOptions& options)
{
    refuseNetworkShare(file);
    if (!options.create && !QFileInfo::exists(file))
        throw Error(Error::CannotOpen, file + " bestaat niet");
    // Readers open the file by this path later on, when the working directory may be another.
    return std::make_unique<SqliteEngine>(QFileInfo(file).absoluteFilePath(), options);
}

} // namespace orbelin::db
