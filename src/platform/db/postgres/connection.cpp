/*
 * Speaks to a PostgreSQL server through libpq: values travel as text in both directions, and a
 * failed request becomes an Error. A BEGIN and writes whose answers nobody waits for are held back
 * on the connection and leave with a later call, which saves their round trips. A new prepared
 * statement, or one with something waiting in front of it, goes through exchange(), which sends
 * the whole lot as one pipeline and sorts out the answers; a known one with nothing waiting runs
 * directly. The queue, the BEGIN flag and the map of prepared names are changed by these calls
 * without a lock, so a connection serves one thread at a time.
 */
#include "platform/db/postgres/connection.h"

#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/values/characters.h"

#include <charconv>

namespace orbelin::db::postgres {

namespace {

// Also the limit of the map of timed exchanges. Reaching it empties the map concerned as a whole;
// no single entry is chosen to go.
constexpr size_t mostPreparedStatements = 1000;
/// Stands for the empty date, before every real one.
constexpr std::string_view noDate = "0001-01-01";

// Gives 0 when the text is too short for the range or has no number there. In "2024-03-15",
// position 5 with length 2 gives 3.
int digitsAt(std::string_view text, size_t position, size_t length)
{
    int number = 0;
    if (position + length <= text.size())
        std::from_chars(text.data() + position, text.data() + position + length, number);
    return number;
}

// Reads by fixed positions, so it counts on the ISO form yyyy-MM-dd; whatever follows the day is
// ignored, which lets DateTime texts use it too.
QDate dateOf(std::string_view text)
{
    return text.starts_with(noDate) ? QDate() : QDate(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
}

// libpq gives a NULL as a text of length zero, so a NULL and an empty text both become the empty
// value of the column's type.
Value fromText(std::string_view text, ValueType type)
{
    if (text.empty())
        return Value::empty(type);
    switch (type) {
    case ValueType::Text:
        return fromStoredUtf8(text.data(), std::ssize(text));
    case ValueType::Number:
        if (const std::optional<Decimal> number = Decimal::parse(text))
            return *number;
        // A number that Decimal cannot hold or read is told with its text and is not replaced by
        // zero.
        throw Error(Error::Overflow, QString::fromUtf8(text.data(), std::ssize(text)));
    case ValueType::Logical:
        return text == "t";
    case ValueType::Date:
        return dateOf(text);
    case ValueType::DateTime:
        break;
    }
    // Only DateTime gets here. In "2024-03-15 09:30:05" the hour stands at 11, the minute at 14
    // and the second at 17; a fraction behind the seconds is dropped.
    const QTime time(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2));
    return text.starts_with(noDate) ? QDateTime() : QDateTime(dateOf(text), time);
}

Error::Kind kindOf(std::string_view state)
{
    static const std::map<std::string_view, Error::Kind> kinds{
        {"22003", Error::Overflow},    {"23505", Error::DuplicateKey}, {"40001", Error::Deadlock},
        {"40P01", Error::Deadlock},    {"42501", Error::NotAllowed},   {"42703", Error::UnknownName},
        {"42P01", Error::UnknownName}, {"42883", Error::UnknownName},  {"53100", Error::DiskFull},
        {"55P03", Error::Busy},        {"XX001", Error::Corrupt},      {"XX002", Error::Corrupt},
    };
    // These are tested by prefix, before the exact codes: "57P01" is a lost connection, while
    // "57014" lacks the P, is not in the map and becomes Other.
    if (state.starts_with("08") || state.starts_with("57P"))
        return Error::ConnectionLost;
    const auto found = kinds.find(state);
    return found == kinds.end() ? Error::Other : found->second;
}

/// Parameters as libpq takes them.
class TextParameters {
public:
    explicit TextParameters(const std::vector<Parameter>& parameters)
    {
        // The reserve is needed for correctness: m_pointers points into these strings, and a
        // vector that grew would move them and leave the earlier pointers dangling.
        m_texts.reserve(parameters.size());
        for (const Parameter& parameter : parameters)
            m_pointers.push_back(m_texts.emplace_back(toText(parameter.value)).c_str());
    }

    int count() const { return static_cast<int>(m_pointers.size()); }
    // The pointers live as long as this object, so callers keep it in a variable until the libpq
    // call has returned.
    const char* const* values() const { return m_pointers.data(); }

private:
    std::vector<std::string> m_texts;
    std::vector<const char*> m_pointers;
};

} // namespace

// The counterpart of fromText(): an empty date or time is written as noDate, which fromText()
// turns back into an empty value.
std::string toText(const Value& value)
{
    switch (value.type()) {
    case ValueType::Text:
        return storableText(value.text()).toStdString();
    case ValueType::Number:
        return value.number().toString().toStdString();
    case ValueType::Logical:
        return value.logical() ? "t" : "f";
    case ValueType::Date:
        return value.isEmpty() ? std::string(noDate) : value.date().toString(Qt::ISODate).toStdString();
    case ValueType::DateTime:
        break;
    }
    return value.isEmpty() ? std::string(noDate) : value.dateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString();
}

// Columns are matched by position, so the result must have at least as many as `columns`, in the
// same order.
void readRow(const PGresult* result, int row, const std::vector<ColumnType>& columns, std::vector<Value>& values)
{
    values.clear();
    values.reserve(columns.size());
    for (int column = 0; column < std::ssize(columns); ++column) {
        const std::string_view text(PQgetvalue(result, row, column), PQgetlength(result, row, column));
        values.push_back(fromText(text, columns[column].type));
    }
}

void readRow(const PGresult* result, int row, const std::vector<ColumnType>& columns, std::vector<Cell>& cells)
{
    // Resized without clearing, so that cells are reused from row to row. Only the member that
    // belongs to the column's type is written; the others keep what they held.
    cells.resize(columns.size());
    for (int column = 0; column < std::ssize(columns); ++column) {
        const std::string_view text(PQgetvalue(result, row, column), PQgetlength(result, row, column));
        Cell& cell = cells[size_t(column)];
        switch (columns[size_t(column)].type) {
        case ValueType::Text:
            cell.text = text;
            break;
        case ValueType::Number:
            if (text.empty())
                cell.number = {};
            else if (const std::optional<Decimal> number = Decimal::parse(text))
                cell.number = *number;
            else
                throw Error(Error::Overflow, QString::fromUtf8(text.data(), std::ssize(text)));
            break;
        case ValueType::Logical:
            cell.digits = text == "t";
            break;
        case ValueType::Date:
            // The date as one number that sorts by time: 2024-03-15 becomes 20240315, and an empty
            // date 0, before all others.
            cell.digits =
                text.empty() || text.starts_with(noDate)
                    ? 0
                    : qint64(digitsAt(text, 0, 4)) * 10'000 + digitsAt(text, 5, 2) * 100 + digitsAt(text, 8, 2);
            break;
        case ValueType::DateTime:
            // The same with six more digits for the time: 2024-03-15 09:30:05 becomes
            // 20240315093005. That does not fit in 32 bits, hence the qint64 at the start of the
            // sum.
            cell.digits =
                text.empty() || text.starts_with(noDate)
                    ? 0
                    : (qint64(digitsAt(text, 0, 4)) * 10'000 + digitsAt(text, 5, 2) * 100 + digitsAt(text, 8, 2)) *
                              1'000'000 +
                          digitsAt(text, 11, 2) * 10'000 + digitsAt(text, 14, 2) * 100 + digitsAt(text, 17, 2);
            break;
        }
    }
}

Connection::Connection(const QString& address, const char* databaseName, const QString& role, const QString& password)
{
    // What the address says overrides the settings before it, and what follows it overrides the address. A server
    // that falls silent is given up within a minute.
    const QByteArray addressText = address.toUtf8();
    const QByteArray roleText = role.toUtf8();
    const QByteArray passwordText = password.toUtf8();
    // Runs in step with `values`; a setting whose value is null is passed over. The first "dbname"
    // carries the whole address, the second replaces just the name of the database in it.
    const char* keywords[] = {"connect_timeout",
                              "keepalives_idle",
                              "tcp_user_timeout",
                              "application_name",
                              "dbname",
                              "dbname",
                              "user",
                              "password",
                              "client_encoding",
                              nullptr};
    const char* values[] = {"10",
                            "20",
                            "45000",
                            "orbelin",
                            addressText.constData(),
                            databaseName,
                            role.isEmpty() ? nullptr : roleText.constData(),
                            password.isEmpty() ? nullptr : passwordText.constData(),
                            "UTF8",
                            nullptr};
    // The 1 tells libpq to expand the first "dbname" as a connection string. libpq returns a
    // handle for a failed connection too, which holds the message and must be released; m_handle
    // does that when the constructor throws.
    m_handle.reset(PQconnectdbParams(keywords, values, 1));
    if (PQstatus(m_handle.get()) != CONNECTION_OK)
        throw Error(Error::CannotOpen, QString::fromUtf8(PQerrorMessage(m_handle.get())).trimmed());
    // Without a processor of its own libpq prints the server's notices to stderr.
    PQsetNoticeProcessor(
        m_handle.get(), [](void*, const char*) {}, nullptr);
}

bool Connection::isAlive()
{
    // The first read may bring the server's farewell, the second the end of the stream.
    return PQconsumeInput(m_handle.get()) && PQconsumeInput(m_handle.get()) &&
           PQstatus(m_handle.get()) == CONNECTION_OK;
}

Result Connection::checked(PGresult* raw)
{
    // Takes ownership before anything else, so that the result is freed on the throwing path as
    // well. PGRES_COPY_IN counts as success because copy() starts its COPY through execute().
    Result result(raw);
    const ExecStatusType status = PQresultStatus(raw);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_COPY_IN)
        return result;
    const char* state = PQresultErrorField(raw, PG_DIAG_SQLSTATE);
    const char* message = PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY);
    // An error without an SQLSTATE was made by libpq and not by the server, or there was no result
    // at all; both are taken as a lost connection. This also keeps a null `state` away from
    // kindOf().
    const bool lost = PQstatus(m_handle.get()) != CONNECTION_OK || !state;
    throw Error(lost ? Error::ConnectionLost : kindOf(state),
                QString::fromUtf8(message ? message : PQerrorMessage(m_handle.get())).trimmed());
}

void Connection::sendPending()
{
    // exchange() takes a pending BEGIN along by itself, so the second branch is for a BEGIN
    // without writes. The flag is cleared before sending, so a BEGIN that fails is not sent a
    // second time.
    if (!m_waiting.empty()) {
        exchange({});
    } else if (std::exchange(m_beginPending, false)) {
        ++m_roundTrips;
        checked(PQexec(m_handle.get(), "BEGIN"));
    }
}

void Connection::sendChecked()
{
    // One check is enough to send the whole queue, which keeps the writes in the order in which
    // they were given.
    if (std::ranges::any_of(m_waiting, [](const Waiting& each) { return bool(each.check); }))
        exchange({});
}

Result Connection::commitThen(const std::string& afterwards)
{
    sendChecked();
    // exchange() leaves the answers of the writes out, so the first one here is that of the
    // COMMIT. If a write or the COMMIT fails, the server skips `afterwards`.
    return std::move(exchange({}, {"COMMIT", afterwards}).front());
}

Result Connection::execute(const std::string& sql)
{
    // The writes that wait in an attempt that is undone are undone with it: those from before it went with its
    // SAVEPOINT.
    if (sql.starts_with("ROLLBACK"))
        m_waiting.clear();
    if (!m_waiting.empty()) {
        // The writes that wait go with the COMMIT, or a savepoint's, that they come before, unless one has a check;
        // before anything else on their own.
        if (sql == "COMMIT" || sql.starts_with("SAVEPOINT ") || sql.starts_with("RELEASE ")) {
            // If a write had a check, the queue is empty after this and the command goes out below
            // by itself; otherwise the queue and the command share one pipeline, with the
            // command's answer last.
            sendChecked();
            if (!m_waiting.empty())
                return std::move(exchange({}, {sql}).back());
        }
        sendPending();
    }
    ++m_roundTrips;
    // Several statements in one text travel together, and the result is that of the last.
    return checked(PQexec(m_handle.get(), (std::exchange(m_beginPending, false) ? "BEGIN;" + sql : sql).c_str()));
}

Result Connection::executeOnce(const std::string& sql, const std::vector<Parameter>& parameters)
{
    // The waiting work has to reach the server first, as this statement may depend on it. The text
    // is not prepared, so it takes no place in m_prepared.
    sendPending();
    const TextParameters texts(parameters);
    ++m_roundTrips;
    return checked(
        PQexecParams(m_handle.get(), sql.c_str(), texts.count(), nullptr, texts.values(), nullptr, nullptr, 0));
}

namespace {

bool locksRows(const std::string& sql)
{
    // Whatever is not a SELECT counts as locking. In a SELECT the words must have a space on both
    // sides, so "FOR UPDATE NOWAIT" matches.
    return !sql.starts_with("SELECT") || sql.find(" FOR UPDATE ") != std::string::npos;
}

} // namespace

Result Connection::executePrepared(const std::string& sql, const std::vector<Parameter>& parameters)
{
    auto found = m_prepared.find(sql);
    const auto start = std::chrono::steady_clock::now();
    // With writes in front of it, the exchange is timed as a whole.
    const bool alone = m_waiting.empty();
    Result result;
    // All three cases need more than one request, which exchange() sends in one round trip:
    // preparing a new text, a BEGIN, or writes that go first.
    if (found == m_prepared.end() || m_beginPending || !alone) {
        const Statement statement{sql, parameters, {}};
        result = std::move(executeTogether({&statement, 1}).front());
        // Looked up again because exchange() may have added to the map or emptied it, which makes
        // the old iterator useless. The text is there now, as a failed preparation would have
        // thrown.
        found = m_prepared.find(sql);
    } else {
        const TextParameters texts(parameters);
        ++m_roundTrips;
        result = checked(PQexecPrepared(m_handle.get(), found->second.name.c_str(), texts.count(), texts.values(),
                                        nullptr, nullptr, 0));
    }
    // `alone` was noted before the exchange emptied the queue. A first run includes the
    // preparation, but it only sets the mark, as `fastest` starts at the maximum.
    if (Prepared& prepared = found->second; alone && prepared.locks)
        noteTime(prepared.fastest, start);
    return result;
}

void Connection::noteTime(std::chrono::microseconds& fastest, std::chrono::steady_clock::time_point start)
{
    // With a fastest run of 300 µs, a run of 5300 µs adds 5000 µs to the lock wait, and one of
    // 1200 µs adds nothing.
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    // Less than a millisecond more is the noise of a busy machine, not a wait.
    if (took < fastest)
        fastest = took;
    else if (took - fastest > std::chrono::milliseconds(1))
        m_lockWait += took - fastest;
}

std::vector<Result> Connection::executeTogether(std::span<const Statement> statements)
{
    return exchange(statements);
}

std::vector<Result> Connection::exchange(std::span<const Statement> asked, const std::vector<std::string>& closing)
{
    const auto start = std::chrono::steady_clock::now();
    // The writes that wait go in front of the statements asked for; only their failures are told.
    const std::vector<Waiting> waiting = std::exchange(m_waiting, {});
    // Points into `waiting` and `asked`, which both outlive the exchange. The order made here,
    // waiting writes first, is the order in which they run and in which their answers are found
    // below.
    std::vector<const Statement*> statements;
    for (const Waiting& each : waiting)
        statements.push_back(&each.statement);
    for (const Statement& statement : asked)
        statements.push_back(&statement);
    // Must come before names are given, as it starts the numbering again, and before pipeline
    // mode, in which PQexec is not allowed. It calls execute(), which takes a pending BEGIN along;
    // had m_waiting not been emptied above, it would send those writes as well.
    if (m_prepared.size() + statements.size() > mostPreparedStatements)
        forgetPreparedStatements();
    // The name of each statement, and the texts that the server has not prepared yet.
    std::vector<std::string> names;
    std::vector<const std::string*> fresh;
    // A name is never given twice, also where its preparation failed.
    const auto nameOfFresh = [named = m_statementsNamed](std::ptrdiff_t at) {
        // With 7 names given so far, the third new text, at 2, is called s9.
        return 's' + std::to_string(named + at);
    };
    for (const Statement* statement : statements) {
        if (const auto known = m_prepared.find(statement->sql); known != m_prepared.end()) {
            names.push_back(known->second.name);
            continue;
        }
        // A text that occurs twice in one exchange is prepared once: for new texts A, B, A on a
        // fresh connection the names are s0, s1, s0.
        auto same = std::ranges::find_if(fresh, [&](const std::string* sql) { return *sql == statement->sql; });
        if (same == fresh.end())
            same = fresh.insert(same, &statement->sql);
        names.push_back(nameOfFresh(same - fresh.begin()));
    }

    PGconn* handle = m_handle.get();
    const bool begin = std::exchange(m_beginPending, false);
    ++m_roundTrips;
    // `sent` turns false at the first request that libpq refuses, and the steps after it are then
    // skipped.
    bool sent = PQenterPipelineMode(handle) == 1;
    // Even a command without parameters goes by PQsendQueryParams, since PQexec cannot be used
    // inside a pipeline.
    sent = sent && (!begin || PQsendQueryParams(handle, "BEGIN", 0, nullptr, nullptr, nullptr, nullptr, 0) == 1);
    for (size_t at = 0; sent && at < fresh.size(); ++at)
        sent = PQsendPrepare(handle, nameOfFresh(std::ptrdiff_t(at)).c_str(), fresh[at]->c_str(), 0, nullptr) == 1;
    for (size_t at = 0; sent && at < statements.size(); ++at) {
        // May go at the end of each turn: libpq has copied the values into its own buffer by then.
        const TextParameters texts(statements[at]->parameters);
        sent = PQsendQueryPrepared(handle, names[at].c_str(), texts.count(), texts.values(), nullptr, nullptr, 0) == 1;
    }
    for (size_t at = 0; sent && at < closing.size(); ++at)
        sent = PQsendQueryParams(handle, closing[at].c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) == 1;
    // Ends the pipeline and flushes it. After a failure the server skips the requests up to this
    // point, so it is also where the connection becomes usable again.
    sent = sent && PQpipelineSync(handle) == 1;

    // Each request gives its result and then a null; the sync point ends the exchange.
    const size_t requests = size_t(begin) + fresh.size() + statements.size() + closing.size();
    // In the order of sending: a BEGIN, two new texts, three statements and a COMMIT give seven
    // results.
    std::vector<Result> results;
    while (sent && results.size() < requests) {
        Result result(PQgetResult(handle));
        if (!result)
            break;
        // Reads on to the null that closes this request; otherwise the next turn would take that
        // null for the end of the answers.
        while (Result more{PQgetResult(handle)}) {
        }
        results.push_back(std::move(result));
    }
    // The sync point has a result of its own, which must be read first: libpq does not leave
    // pipeline mode while results are outstanding.
    if (sent && results.size() == requests)
        sent = Result(PQgetResult(handle)) && PQexitPipelineMode(handle) == 1;
    if (!sent || results.size() < requests) {
        // Kept before PQexitPipelineMode, which can put a message of its own in its place.
        const QString message = QString::fromUtf8(PQerrorMessage(handle)).trimmed();
        PQexitPipelineMode(handle);
        // If the server told its reason before the exchange broke off, checked() throws that; the
        // general error below is for when it did not.
        for (Result& result : results)
            if (PQresultStatus(result.get()) == PGRES_FATAL_ERROR)
                checked(result.release());
        throw Error(Error::ConnectionLost, message);
    }
    // A statement is known from now on once the server has taken it, even when a later request failed.
    const size_t firstPrepare = size_t(begin);
    // Prepared statements are not undone by a rollback, so each accepted one is recorded before
    // any failure is thrown. Requests that the server skipped have another status and stay out of
    // the map.
    for (size_t at = 0; at < fresh.size(); ++at)
        if (PQresultStatus(results[firstPrepare + at].get()) == PGRES_COMMAND_OK)
            m_prepared.emplace(*fresh[at], Prepared{nameOfFresh(std::ptrdiff_t(at)), locksRows(*fresh[at])});
    // Also counts the texts that failed, and must stand before the checks below, which may throw.
    m_statementsNamed += std::ssize(fresh);
    // The first failure is the cause; the requests after it were not run.
    for (Result& result : results)
        result = checked(result.release());

    // An exchange of several statements that lock rows waits as a whole. One statement by itself is timed by its
    // caller, and one with a COMMIT not at all: the server's flush to disk is no wait for others.
    if (statements.size() > 1 && closing.empty()) {
        std::string texts;
        for (const Statement* statement : statements)
            if (locksRows(statement->sql))
                texts += statement->sql + ';';
        if (!texts.empty()) {
            // Only measurements are lost: the next run of each exchange sets its mark anew.
            if (m_fastestTogether.size() >= mostPreparedStatements)
                m_fastestTogether.clear();
            // try_emplace leaves a known mark alone and starts a new one at the maximum, so that a
            // first run counts as no wait.
            noteTime(m_fastestTogether.try_emplace(texts, std::chrono::microseconds::max()).first->second, start);
        }
    }

    // With a BEGIN, two new texts and one waiting write, that write's answer is at index 3; the
    // erase below removes 0 to 3, and the caller gets the rest.
    const auto firstWaiting = results.begin() + std::ptrdiff_t(firstPrepare + fresh.size());
    // Runs after everything was sent and succeeded, so a check that throws cannot stop `closing`;
    // that is why sendChecked() goes before a COMMIT. The row count comes as text: "UPDATE 3"
    // gives 3.
    for (size_t at = 0; at < waiting.size(); ++at)
        if (waiting[at].check)
            waiting[at].check(std::atoll(PQcmdTuples(firstWaiting[std::ptrdiff_t(at)].get())));
    results.erase(results.begin(), firstWaiting + std::ptrdiff_t(waiting.size()));
    return results;
}

void Connection::copy(const std::string& sql, const std::string& data)
{
    // One mebibyte, as PQputCopyData takes its length as an int; 2.5 MiB goes in three calls.
    // Empty data sends no chunk and just ends the COPY.
    constexpr size_t chunk = 1 << 20;
    execute(sql); // a pending BEGIN goes with it; the server's answer lets the data go, in an exchange of its own
    ++m_roundTrips;
    for (size_t sent = 0; sent < data.size(); sent += chunk)
        PQputCopyData(m_handle.get(), data.data() + sent, static_cast<int>(std::min(chunk, data.size() - sent)));
    PQputCopyEnd(m_handle.get(), nullptr);

    // The first result tells how the COPY went. The rest is read up to the null before that
    // outcome may throw, because the connection takes no new command until then; the status test
    // ends the loop when the connection is gone.
    Result outcome(PQgetResult(m_handle.get()));
    while (PQstatus(m_handle.get()) == CONNECTION_OK && Result(PQgetResult(m_handle.get()))) {
    }
    checked(outcome.release());
}

void Connection::executeQuietly(const std::string& sql) noexcept
{
    // Goes past the queue and the pending BEGIN: it neither sends nor clears them.
    ++m_roundTrips;
    PQclear(PQexec(m_handle.get(), sql.c_str()));
}

void Connection::forgetPreparedStatements()
{
    // If this throws, the map and the numbering stay as they were. Once the server has dropped the
    // names, counting can start at s0 again.
    if (!m_prepared.empty())
        execute("DEALLOCATE ALL");
    m_prepared.clear();
    m_statementsNamed = 0;
}

std::string Connection::encryptedPassword(const QString& role, const QString& password)
{
    // With a null algorithm libpq asks the server which one it uses, so the connection must be
    // idle and not in a failed transaction. The text is allocated by libpq and has to be freed
    // with PQfreemem.
    const std::unique_ptr<char, decltype(&PQfreemem)> encrypted(
        PQencryptPasswordConn(m_handle.get(), password.toUtf8().constData(), role.toUtf8().constData(), nullptr),
        PQfreemem);
    if (!encrypted)
        throw Error(Error::Other, QString::fromUtf8(PQerrorMessage(m_handle.get())).trimmed());
    return encrypted.get();
}

void createDatabase(const QString& address)
{
    const QString name = databaseNamed(address);
    if (name.isEmpty())
        throw Error(Error::CannotOpen, "De naam van de database ontbreekt (dbname)");
    // Connects to the "postgres" database, as the wanted one may not exist yet. CREATE DATABASE
    // cannot run inside a transaction, so no BEGIN is set here.
    Connection server(address, "postgres");
    // A name cannot be bound in CREATE DATABASE, so it is quoted with its quotes doubled: a"b
    // becomes "a""b". The server accepts an encoding or locale other than the template's only with
    // template0.
    if (PQntuples(server.executeOnce("SELECT 1 FROM pg_database WHERE datname=$1", {{name}}).get()) == 0)
        server.execute("CREATE DATABASE \"" + QString(name).replace('"', "\"\"").toStdString() +
                       "\" TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C'");
}

} // namespace orbelin::db::postgres

namespace orbelin::db {

// "host=db dbname=shop" gives "shop", and "host=db" gives an empty name. Just "shop" is no valid
// connection string: the parse returns null, and the text itself is the name.
QString databaseNamed(const QString& address)
{
    const std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(
        PQconninfoParse(address.toUtf8(), nullptr), PQconninfoFree);
    for (const PQconninfoOption* option = options.get(); option && option->keyword; ++option)
        if (std::string_view(option->keyword) == "dbname" && option->val)
            return QString::fromUtf8(option->val);
    return options ? QString() : address; // a bare name
}

} // namespace orbelin::db
