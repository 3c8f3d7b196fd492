#include "platform/db/sqlite/connection.h"

#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/sqlite/gathered_log.h"

#include <QRandomGenerator>
#include <QStringEncoder>
#include <QThread>
#include <QVarLengthArray>

#include <sqlite3.h>
#include <system_error>

namespace orbelin::db::sqlite {

namespace {

constexpr size_t mostPreparedStatements = 1500;
/// Pages of the write-ahead log not yet copied back into the file from which the checkpointer copies them: some 8 MB,
/// so that a page that many commits change is written to the file once for a few dozen of them.
constexpr int copiedAfterPages = 2000;
/// Pages from which the log is to start again (some 50 MB). It starts again only after a copy that took all of it, and
/// the checkpointer seldom gets to its end while clerks go on writing, so the committing connection copies the rest.
constexpr int copiedHereAfterPages = 12000;
/// Past that, what is left when the checkpointer rests is copied here at once: the pages of the commits made during
/// its last copy. More is first left to the checkpointer.
constexpr int restCopiedHerePages = copiedAfterPages / 2;
/// From here the committing connection copies all that is left, whatever the checkpointer is doing. Some 58 MB with
/// the frames' headers: the commit that crosses it may add a few MB more and still stay below the 64 MB to which the
/// log is cut back.
constexpr int mostLogPages = 14000;
constexpr qint64 timeDigits = 1'000'000;

qint64 dateDigits(QDate date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    return year * 10'000LL + month * 100 + day;
}

QDate dateOf(qint64 digits)
{
    return digits == 0 ? QDate() : QDate(int(digits / 10'000), int(digits / 100 % 100), int(digits % 100));
}

QDateTime momentOf(qint64 digits)
{
    const int time = int(digits % timeDigits);
    return digits == 0 ? QDateTime()
                       : QDateTime(dateOf(digits / timeDigits), QTime(time / 10'000, time / 100 % 100, time % 100));
}

Error::Kind kindOf(int code, const QString& message)
{
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY)
        return Error::DuplicateKey;
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Error::Busy;
    case SQLITE_FULL:
        return Error::DiskFull;
    case SQLITE_IOERR:
        return code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_SHMSIZE ? Error::DiskFull : Error::Other;
    case SQLITE_CANTOPEN:
    case SQLITE_READONLY:
        return Error::CannotOpen;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return Error::Corrupt;
    default:
        if (message.endsWith("overflow"))
            return Error::Overflow;
        return message.startsWith("no such") ? Error::UnknownName : Error::Other;
    }
}

} // namespace

qint64 toInteger(const Value& value, int scale)
{
    switch (value.type()) {
    case ValueType::Logical:
        return value.logical();
    case ValueType::Date:
        return dateDigits(value.date());
    case ValueType::DateTime: {
        if (value.isEmpty())
            return 0;
        const QTime time = value.dateTime().time();
        return dateDigits(value.dateTime().date()) * timeDigits + time.hour() * 10'000 + time.minute() * 100 +
               time.second();
    }
    default: {
        const Decimal::Units units = value.number().units(scale);
        if (units != static_cast<qint64>(units))
            throw Error(Error::Overflow, value.toString());
        return static_cast<qint64>(units);
    }
    }
}

void Finalize::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

void Finalize::operator()(sqlite3* connection) const
{
    sqlite3_close_v2(connection);
}

void prepareLibrary()
{
    // SQLite's count of the memory it holds takes a lock around every allocation, and a row of a hundred texts makes
    // a hundred of them; nothing here reads that count. The setting holds only before the first connection of the
    // process, so a later call changes nothing.
    static const bool prepared = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)prepared;
}

Connection::Connection(const QString& file, const OpenOptions& options) : m_file(file), m_patience(options.patience)
{
    prepareLibrary();
    sqlite3* opened = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (options.create ? SQLITE_OPEN_CREATE : 0);
    const int result = sqlite3_open_v2(QFile::encodeName(file), &opened, flags, gatheredLogFileSystem());
    m_handle.reset(opened);
    if (result != SQLITE_OK)
        throw Error(Error::CannotOpen, file);

    sqlite3_extended_result_codes(opened, 1);
    sqlite3_busy_handler(opened, waitForWriter, this);
    // A misspelt column must be an error, not a text.
    sqlite3_db_config(opened, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(opened, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    addFunctions(opened);
    execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-32000;"
            "PRAGMA journal_size_limit=67108864");
    // In place of SQLite's own copy after the commit that fills the log, which the clerk would wait for.
    sqlite3_wal_hook(opened, afterCommit, this);
}

Connection::~Connection() = default;

int Connection::afterCommit(void* connection, sqlite3* handle, const char* database, int pages)
{
    auto& self = *static_cast<Connection*>(connection);
    Checkpointer* checkpointer = self.m_checkpointer.get();
    const bool resting = checkpointer && !checkpointer->busy();
    if (pages >= copiedHereAfterPages) {
        // Each start of the log costs the clerk who makes it one flush of the file, whatever it copies: it waits for
        // the checkpointer's copy to end and takes only the pages written since.
        const int copied = checkpointer ? checkpointer->copied() : 0;
        const bool restIsShort = resting && copied <= pages && pages - copied <= restCopiedHerePages;
        if (!checkpointer || restIsShort || pages >= mostLogPages) {
            if (checkpointer)
                checkpointer->forgetCopied();
            sqlite3_wal_checkpoint_v2(handle, database, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            return SQLITE_OK;
        }
        if (!resting)
            return SQLITE_OK;
    }
    // A copy asked for while the last one runs takes what was added since; a log shorter than the last copy asked for
    // has started again from its beginning.
    const int asked = checkpointer ? checkpointer->asked() : 0;
    const int left = asked <= pages ? pages - asked : pages;
    if (left >= copiedAfterPages || pages >= copiedHereAfterPages) {
        try {
            if (!self.m_checkpointer)
                self.m_checkpointer = std::make_unique<Checkpointer>(self.m_file);
            self.m_checkpointer->wake(pages);
        } catch (const std::system_error&) {
            // Without a thread of its own the copy is made here, as SQLite would.
            sqlite3_wal_checkpoint_v2(handle, database, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
    }
    return SQLITE_OK;
}

/// Short, uneven pauses give every waiting program its turn.
int Connection::waitForWriter(void* connection, int attempts)
{
    auto& self = *static_cast<Connection*>(connection);
    const auto now = std::chrono::steady_clock::now();
    if (attempts == 0)
        self.m_waitingSince = now;
    const int pause = QRandomGenerator::global()->bounded(200, 1500);
    QThread::usleep(pause);
    self.m_waited += std::chrono::microseconds(pause);
    return now - self.m_waitingSince < self.m_patience;
}

void Connection::execute(const std::string& sql)
{
    if (sqlite3_exec(handle(), sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        fail();
}

sqlite3_stmt* Connection::prepared(const std::string& sql)
{
    if (const auto found = m_statements.find(sql); found != m_statements.end())
        return found->second.get();
    if (m_statements.size() >= mostPreparedStatements)
        m_statements.clear();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(handle(), sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        fail();
    m_statements.emplace(sql, statement);
    return statement;
}

void Connection::fail() const
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(handle()));
    throw Error(kindOf(sqlite3_extended_errcode(handle()), message), message);
}

Connection::Execution::Execution(Connection& connection, const std::string& sql)
    : m_connection(connection), m_statement(connection.prepared(sql))
{
}

Connection::Execution::~Execution()
{
    sqlite3_reset(m_statement);
}

void Connection::Execution::bind(int number, const Value& value, int scale)
{
    int result = SQLITE_OK;
    if (value.type() != ValueType::Text) {
        result = sqlite3_bind_int64(m_statement, number, toInteger(value, scale));
    } else if (value.text().isEmpty()) {
        result = sqlite3_bind_text(m_statement, number, "", 0, SQLITE_STATIC);
    } else {
        // On the stack, since nearly every text is short.
        const QString stored = storableText(value.text());
        QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
        QVarLengthArray<char, 1024> text(encoder.requiredSpace(stored.size()));
        const qsizetype size = encoder.appendToBuffer(text.data(), stored) - text.data();
        result = sqlite3_bind_text64(m_statement, number, text.data(), size, SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    if (result != SQLITE_OK)
        m_connection.fail();
}

void Connection::Execution::bind(const std::vector<Parameter>& parameters)
{
    int number = 0;
    for (const Parameter& parameter : parameters)
        bind(++number, parameter.value, parameter.scale);
}

bool Connection::Execution::step()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE)
        m_connection.fail();
    sqlite3_reset(m_statement);
    return false;
}

void Connection::Execution::read(const std::vector<ColumnType>& columns, std::vector<Value>& values) const
{
    // The values of the last row are overwritten in place, so that their texts can keep their buffers.
    values.resize(columns.size());
    int index = 0;
    for (const ColumnType& column : columns) {
        Value& value = values[size_t(index)];
        sqlite3_value* cell = sqlite3_column_value(m_statement, index++);
        switch (column.type) {
        case ValueType::Text: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
            if (text && *text)
                value.setUtf8(text, sqlite3_value_bytes(cell));
            else
                value = Value();
            break;
        }
        case ValueType::Number:
            // Past 64 bits SQLite goes on in floating point, which is never good enough.
            if (sqlite3_value_type(cell) == SQLITE_FLOAT)
                throw Error(Error::Overflow);
            value = Decimal::fromUnits(sqlite3_value_int64(cell), column.scale);
            break;
        case ValueType::Logical:
            value = sqlite3_value_int(cell) != 0;
            break;
        case ValueType::Date:
            value = dateOf(sqlite3_value_int64(cell));
            break;
        case ValueType::DateTime:
            value = momentOf(sqlite3_value_int64(cell));
            break;
        }
    }
}

void Connection::Execution::read(const std::vector<ColumnType>& columns, std::vector<Cell>& cells) const
{
    // Through the value of each cell, which spares the locking and error handling of each column call.
    cells.resize(columns.size());
    int index = 0;
    for (const ColumnType& column : columns) {
        Cell& cell = cells[size_t(index)];
        sqlite3_value* value = sqlite3_column_value(m_statement, index++);
        switch (column.type) {
        case ValueType::Text:
            // A text of no bytes, or the NULL of a left join that found nothing, is empty.
            if (const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value)))
                cell.text = {text, size_t(sqlite3_value_bytes(value))};
            else
                cell.text = {};
            break;
        case ValueType::Number:
            // Past 64 bits SQLite goes on in floating point, which is never good enough.
            if (sqlite3_value_type(value) == SQLITE_FLOAT)
                throw Error(Error::Overflow);
            cell.number = Decimal::fromUnits(sqlite3_value_int64(value), column.scale);
            break;
        default:
            // Logical values, dates and moments are stored as their digits.
            cell.digits = sqlite3_value_int64(value);
            break;
        }
    }
}

} // namespace orbelin::db::sqlite
