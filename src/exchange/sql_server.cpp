/*
 * Carries out statements on a SQL Server database through ODBC and keeps the rows they read in
 * named local results. The calls that work on the database build their SQL and hand it to `once`,
 * which connects, lets `run` prepare, bind, execute and fetch, and disconnects, so session state
 * such as temporary tables does not pass from one call to the next. Values go out through `bind`
 * and come back through `readValue`. Failures travel as -1 or false, with the text left in
 * `sql_errormessage`, which those calls clear before they start.
 */
#include "exchange/sql_server.h"

#include "platform/values/decimal.h"

#include <sql.h>
#include <sqlext.h>

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <array>
#include <string>

namespace orbelin::exchange {

namespace {

const QString noConnectionString = QStringLiteral("No connectionstring");

// ODBC's wide functions take a pointer to non-const even for input, hence the cast. The pointer is
// into `text` itself, so `text` must outlive the call that uses it.
SQLWCHAR* wide(const QString& text)
{
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.utf16()));
}

// Success with info must count as success: `readValue` gets it for each piece of a long text that
// did not fit its buffer.
bool succeeded(SQLRETURN code)
{
    return code == SQL_SUCCESS || code == SQL_SUCCESS_WITH_INFO;
}

/// The driver's and the server's messages about the last call on `handle`.
QString diagnostics(SQLSMALLINT type, SQLHANDLE handle)
{
    QStringList messages;
    // Diagnostic records are numbered from 1, and asking past the last one ends the loop.
    for (SQLSMALLINT record = 1;; ++record) {
        std::array<SQLWCHAR, 6> state{};
        std::array<SQLWCHAR, 1024> text{};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (!succeeded(SQLGetDiagRecW(type, handle, record, state.data(), &native, text.data(),
                                      SQLSMALLINT(text.size()), &length)))
            break;
        // For a message that was cut, `length` is its full length and not what the buffer holds,
        // so it is capped at 1023 characters, the buffer less its closing null.
        messages << QString::fromUtf16(reinterpret_cast<const char16_t*>(text.data()),
                                       std::min<qsizetype>(length, qsizetype(text.size()) - 1))
                        .trimmed();
    }
    return messages.join(QLatin1Char('\n'));
}

/// A value bound as a parameter; it stays where it is until the statement has run.
struct Parameter {
    std::u16string text;
    std::string digits;
    SQL_DATE_STRUCT date{};
    SQL_TIMESTAMP_STRUCT moment{};
    unsigned char bit = 0;
    // Length in bytes of the bound value, or `SQL_NULL_DATA`; the driver reads it at execution,
    // together with the value.
    SQLLEN indicator = 0;
};

// Copies `value` into `slot` and gives the driver the addresses inside it. Nothing is read until
// `SQLExecute`, so the slot may neither move nor change before then.
SQLRETURN bind(SQLHSTMT statement, SQLUSMALLINT number, const Value& value, Parameter& slot)
{
    switch (value.type()) {
    case ValueType::Text: {
        slot.text = value.text().toStdU16String();
        // The length is in bytes: "abc" gives 6. The column size below counts characters instead,
        // and is kept at 1 or more because a size of 0 is refused for an empty text.
        slot.indicator = SQLLEN(slot.text.size() * sizeof(char16_t));
        const auto size = std::max<SQLULEN>(1, slot.text.size());
        // An nvarchar with a stated length holds at most 4000 characters, so a longer text goes as
        // the long type.
        return SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_WCHAR,
                                size > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR, size, 0, slot.text.data(),
                                slot.indicator, &slot.indicator);
    }
    case ValueType::Number: {
        // Numbers travel as decimal text, which spares them the rounding of a double. For "-12.50"
        // the scale is 2, the characters after the point, and the precision is 4, as the sign and
        // the point are not digits.
        slot.digits = value.number().toString().toStdString();
        const auto point = slot.digits.find('.');
        const SQLSMALLINT scale = point == std::string::npos ? 0 : SQLSMALLINT(slot.digits.size() - point - 1);
        SQLULEN precision = 0;
        for (const char c : slot.digits)
            precision += (c >= '0' && c <= '9') ? 1 : 0;
        slot.indicator = SQLLEN(slot.digits.size());
        return SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_DECIMAL,
                                std::max<SQLULEN>(precision, 1), scale, slot.digits.data(), slot.indicator,
                                &slot.indicator);
    }
    case ValueType::Logical:
        slot.bit = value.logical() ? 1 : 0;
        return SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_BIT, SQL_BIT, 1, 0, &slot.bit, 0, nullptr);
    case ValueType::Date: {
        const QDate date = value.date();
        // An invalid date goes out as NULL; `readValue` turns NULL back into an invalid date.
        slot.indicator = date.isValid() ? SQLLEN(sizeof slot.date) : SQL_NULL_DATA;
        if (date.isValid())
            slot.date = {SQLSMALLINT(date.year()), SQLUSMALLINT(date.month()), SQLUSMALLINT(date.day())};
        return SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, 0, &slot.date,
                                0, &slot.indicator);
    }
    case ValueType::DateTime: {
        const QDateTime moment = value.dateTime();
        slot.indicator = moment.isValid() ? SQLLEN(sizeof slot.moment) : SQL_NULL_DATA;
        if (moment.isValid()) {
            const QDate d = moment.date();
            const QTime t = moment.time();
            // ODBC counts the fraction in nanoseconds: 250 ms becomes 250000000.
            slot.moment = {SQLSMALLINT(d.year()),          SQLUSMALLINT(d.month()),  SQLUSMALLINT(d.day()),
                           SQLUSMALLINT(t.hour()),         SQLUSMALLINT(t.minute()), SQLUSMALLINT(t.second()),
                           SQLUINTEGER(t.msec()) * 1000000};
        }
        // 23 is the length of "yyyy-mm-dd hh:mm:ss.fff", with 3 decimals for the milliseconds.
        return SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3,
                                &slot.moment, 0, &slot.indicator);
    }
    }
    // Reached for a value type without a case above; `run` then reports a failed statement.
    return SQL_ERROR;
}

// Chooses both how `readValue` fetches a column and which type its values get, so a column keeps
// one type over all its rows, NULLs included.
ValueType typeOf(SQLSMALLINT sqlType)
{
    switch (sqlType) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return ValueType::Number;
    case SQL_BIT:
        return ValueType::Logical;
    case SQL_TYPE_DATE:
        return ValueType::Date;
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATETIME:
        return ValueType::DateTime;
    // Character types end here, and so does whatever has no case of its own, such as a time; the
    // driver is asked to convert it to text.
    default:
        return ValueType::Text;
    }
}

/// Column `column` of the row the statement stands on; false when the driver could not give it.
bool readValue(SQLHSTMT statement, SQLUSMALLINT column, SQLSMALLINT sqlType, Value& value)
{
    const ValueType type = typeOf(sqlType);
    SQLLEN indicator = 0;
    SQLRETURN code = SQL_ERROR;
    switch (type) {
    case ValueType::Text: {
        QString text;
        std::array<char16_t, 2048> buffer{};
        // A long text comes in pieces, each call going on where the last one stopped.
        for (;;) {
            code = SQLGetData(statement, column, SQL_C_WCHAR, buffer.data(), SQLLEN(sizeof buffer), &indicator);
            if (code == SQL_NO_DATA)
                break;
            if (!succeeded(code))
                return false;
            // NULL becomes an empty text, so the caller cannot tell the two apart.
            if (indicator == SQL_NULL_DATA)
                break;
            const qsizetype room = qsizetype(buffer.size()) - 1;
            // `indicator` gives the bytes that were left before this call, or `SQL_NO_TOTAL` when
            // the driver does not know. The closing null takes one of the 2048 places. A text of
            // 5000 characters reports 10000, 5906 and 1812 bytes and is taken as 2047, 2047 and
            // 906 characters.
            const qsizetype got = indicator == SQL_NO_TOTAL || indicator / 2 > room ? room : indicator / 2;
            text.append(QStringView(buffer.data(), got));
            // Plain success marks the last piece; success with info means that more is waiting.
            if (code == SQL_SUCCESS)
                break;
        }
        value = text;
        return true;
    }
    case ValueType::Number: {
        if (sqlType == SQL_REAL || sqlType == SQL_FLOAT || sqlType == SQL_DOUBLE) {
            double number = 0;
            code = SQLGetData(statement, column, SQL_C_DOUBLE, &number, 0, &indicator);
            if (!succeeded(code))
                return false;
            // Floating-point columns keep six decimals: 0.1234567 is read as 0.123457. NULL is
            // read as 0.
            auto parsed = Decimal::parse(QString::number(indicator == SQL_NULL_DATA ? 0.0 : number, 'f', 6));
            value = parsed.value_or(Decimal());
            return true;
        }
        // Whole and decimal numbers are fetched as text, so that a large bigint or decimal does
        // not lose digits in a double.
        std::array<char, 80> buffer{};
        code = SQLGetData(statement, column, SQL_C_CHAR, buffer.data(), SQLLEN(buffer.size()), &indicator);
        if (!succeeded(code))
            return false;
        value = indicator == SQL_NULL_DATA ? Decimal()
                                           : Decimal::parse(std::string_view(buffer.data())).value_or(Decimal());
        return true;
    }
    case ValueType::Logical: {
        unsigned char bit = 0;
        code = SQLGetData(statement, column, SQL_C_BIT, &bit, 0, &indicator);
        if (!succeeded(code))
            return false;
        // NULL reads as false.
        value = indicator != SQL_NULL_DATA && bit != 0;
        return true;
    }
    case ValueType::Date: {
        SQL_DATE_STRUCT date{};
        code = SQLGetData(statement, column, SQL_C_TYPE_DATE, &date, 0, &indicator);
        if (!succeeded(code))
            return false;
        value = indicator == SQL_NULL_DATA ? QDate() : QDate(date.year, date.month, date.day);
        return true;
    }
    case ValueType::DateTime: {
        SQL_TIMESTAMP_STRUCT m{};
        code = SQLGetData(statement, column, SQL_C_TYPE_TIMESTAMP, &m, 0, &indicator);
        if (!succeeded(code))
            return false;
        // The reverse of `bind`: nanoseconds are divided down to milliseconds, and what is finer
        // is dropped.
        value = indicator == SQL_NULL_DATA ? QDateTime()
                                           : QDateTime(QDate(m.year, m.month, m.day),
                                                       QTime(m.hour, m.minute, m.second, int(m.fraction / 1000000)));
        return true;
    }
    }
    return false;
}

/// A member name that can stand as a column in a statement.
bool plainName(const QString& name)
{
    // Column names become part of the statement's text, since a parameter marker can stand for a
    // value but not for a name.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return pattern.match(name).hasMatch();
}

/// What a statement writes of a record: every member but "id", in their order; or why it cannot.
struct WrittenColumns {
    QStringList names;
    std::vector<Value> values;
    QString error; ///< empty when every name can stand as a column
};

// Splits a record into names and values that stay in step: the value at a position belongs to the
// name at that position, which `run` relies on when it binds by position.
WrittenColumns writtenColumns(const SqlRecord& record)
{
    WrittenColumns columns;
    for (const auto& [name, value] : record) {
        // Skipped in any case, "ID" as well as "id", so that neither an insert nor an update
        // writes the key.
        if (name.compare(QLatin1String("id"), Qt::CaseInsensitive) == 0)
            continue;
        if (!plainName(name)) {
            // The lists now hold just the members before this one, so callers must look at `error`
            // before using them.
            columns.error = QStringLiteral("\"%1\" cannot be a column's name.").arg(name);
            break;
        }
        columns.names << name;
        columns.values.push_back(value);
    }
    return columns;
}

} // namespace

// Owns the ODBC handles of one connection. They are released from the inside out, as ODBC demands:
// disconnect, free the connection, then free the environment it was made in.
struct SqlServer::Handles {
    SQLHENV environment = SQL_NULL_HENV;
    SQLHDBC connection = SQL_NULL_HDBC;

    ~Handles()
    {
        if (connection != SQL_NULL_HDBC) {
            SQLDisconnect(connection);
            SQLFreeHandle(SQL_HANDLE_DBC, connection);
        }
        if (environment != SQL_NULL_HENV)
            SQLFreeHandle(SQL_HANDLE_ENV, environment);
    }
};

SqlServer::~SqlServer()
{
    _disconnect();
}

// Builds the handles aside and stores them in `m_handles` only after the driver has connected, so
// a failed attempt leaves the object disconnected.
bool SqlServer::_connect()
{
    // Checked before `_disconnect`, so an empty connection string leaves a connection that was
    // already open as it is.
    if (connectionstring.trimmed().isEmpty()) {
        sql_errormessage = noConnectionString;
        return false;
    }
    _disconnect();
    auto* handles = new Handles;
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handles->environment))) {
        handles->environment = SQL_NULL_HENV;
        delete handles;
        sql_errormessage = QStringLiteral("The ODBC driver manager could not be started.");
        return false;
    }
    // The version must be set before a connection handle is allocated; ODBC refuses the allocation
    // otherwise.
    SQLSetEnvAttr(handles->environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_DBC, handles->environment, &handles->connection))) {
        // There is no connection handle to ask yet, so the reason is read from the environment,
        // and before `delete` frees it.
        sql_errormessage = diagnostics(SQL_HANDLE_ENV, handles->environment);
        handles->connection = SQL_NULL_HDBC;
        delete handles;
        return false;
    }
    SQLSMALLINT length = 0;
    // Without a prompt the driver shows no dialog for missing details; the connection string has
    // to be complete.
    const SQLRETURN code = SQLDriverConnectW(handles->connection, nullptr, wide(connectionstring), SQL_NTS, nullptr, 0,
                                             &length, SQL_DRIVER_NOPROMPT);
    if (!succeeded(code)) {
        sql_errormessage = diagnostics(SQL_HANDLE_DBC, handles->connection);
        if (sql_errormessage.isEmpty())
            sql_errormessage = QStringLiteral("The connection could not be opened.");
        // Freed and cleared here because the destructor would first call `SQLDisconnect`, and this
        // handle was never connected.
        SQLFreeHandle(SQL_HANDLE_DBC, handles->connection);
        handles->connection = SQL_NULL_HDBC;
        delete handles;
        return false;
    }
    m_handles = handles;
    // The number goes up with each connection made by this object: 1, then 2 after a disconnect
    // and a new connect.
    connection = ++m_connections;
    return true;
}

void SqlServer::_disconnect()
{
    // `connection` above 0 is the sign that `m_handles` is set, so a second call in a row does
    // nothing but set -1 again.
    if (connection > 0) {
        delete m_handles;
        m_handles = nullptr;
    }
    connection = -1;
}

// Needs an open connection, as `m_handles` is used without a check. The statement handle is freed
// on each way out.
qint64 SqlServer::run(const QString& sql, const std::vector<Value>& values, SqlResult* into, qint64* counted)
{
    SQLHSTMT statement = SQL_NULL_HSTMT;
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, m_handles->connection, &statement))) {
        sql_errormessage = diagnostics(SQL_HANDLE_DBC, m_handles->connection);
        return -1;
    }
    // The messages belong to the statement handle, so they are read before it is freed.
    const auto fail = [&] {
        sql_errormessage = diagnostics(SQL_HANDLE_STMT, statement);
        if (sql_errormessage.isEmpty())
            sql_errormessage = QStringLiteral("The statement failed.");
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        return qint64(-1);
    };
    // Given its full size at once: the driver keeps addresses inside the elements, and a vector
    // that grew would move them.
    std::vector<Parameter> parameters(values.size());
    if (!succeeded(SQLPrepareW(statement, wide(sql), SQL_NTS)))
        return fail();
    // Parameters are numbered from 1, so `values[0]` fills the first question mark.
    for (size_t i = 0; i < values.size(); ++i)
        if (!succeeded(bind(statement, SQLUSMALLINT(i + 1), values[i], parameters[i])))
            return fail();
    const SQLRETURN code = SQLExecute(statement);
    // `SQL_NO_DATA` is what an update or delete that met no rows may give; that is a count of 0
    // and no failure.
    if (!succeeded(code) && code != SQL_NO_DATA)
        return fail();

    SQLLEN changed = 0;
    if (!into) {
        SQLRowCount(statement, &changed);
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        // The driver gives -1 when it has no count, as for a CREATE TABLE. Raised to 0, it is not
        // mistaken for a failure by callers that test for a negative number.
        return std::max<qint64>(changed, 0);
    }
    // The first result that has columns; counts of statements before it pass by.
    for (;;) {
        SQLSMALLINT columns = 0;
        SQLNumResultCols(statement, &columns);
        // A statement that returns no result set has 0 columns; even an empty SELECT has its
        // columns and is taken here.
        if (columns > 0) {
            std::vector<SQLSMALLINT> types(size_t(columns), 0);
            into->columns.clear();
            into->rows.clear();
            for (SQLUSMALLINT c = 1; c <= columns; ++c) {
                std::array<SQLWCHAR, 256> name{};
                SQLSMALLINT nameLength = 0, decimals = 0, nullable = 0;
                SQLULEN size = 0;
                if (!succeeded(SQLDescribeColW(statement, c, name.data(), SQLSMALLINT(name.size()), &nameLength,
                                               &types[c - 1], &size, &decimals, &nullable)))
                    return fail();
                into->columns << QString::fromUtf16(reinterpret_cast<const char16_t*>(name.data()),
                                                    std::min<qsizetype>(nameLength, qsizetype(name.size()) - 1));
            }
            for (;;) {
                const SQLRETURN fetched = SQLFetch(statement);
                if (fetched == SQL_NO_DATA)
                    break;
                if (!succeeded(fetched))
                    return fail();
                std::vector<Value> row(static_cast<size_t>(columns));
                // Read from left to right, since drivers need not allow `SQLGetData` to go back to
                // an earlier column.
                for (SQLUSMALLINT c = 1; c <= columns; ++c)
                    if (!readValue(statement, c, types[c - 1], row[c - 1]))
                        return fail();
                into->rows.push_back(std::move(row));
            }
            SQLFreeHandle(SQL_HANDLE_STMT, statement);
            return qint64(into->rows.size());
        }
        // The caller starts `counted` at a negative number; once a count is in it, later
        // statements leave it alone.
        if (counted && *counted < 0) {
            SQLRowCount(statement, &changed);
            *counted = std::max<qint64>(changed, 0);
        }
        // Moves on to the next statement's result. An error in a later statement of the batch
        // shows up here.
        const SQLRETURN more = SQLMoreResults(statement);
        if (more == SQL_NO_DATA)
            break;
        if (!succeeded(more))
            return fail();
    }
    SQLFreeHandle(SQL_HANDLE_STMT, statement);
    // The statements have run by now; -1 says that none of them gave a result set to keep.
    sql_errormessage = QStringLiteral("The statement gave no rows to read.");
    return -1;
}

// Closes any connection that was still open, since `_connect` begins by doing so. `_disconnect`
// does not touch `sql_errormessage`, so the reason of a failed `run` is still there for the
// caller.
qint64 SqlServer::once(const QString& sql, const std::vector<Value>& values, SqlResult* into, qint64* counted)
{
    if (!_connect())
        return -1;
    const qint64 result = run(sql, values, into, counted);
    _disconnect();
    return result;
}

qint64 SqlServer::query(const QString& sql, const QString& cursorName)
{
    sql_errormessage.clear();
    SqlResult rows;
    const qint64 count = once(sql, {}, &rows);
    if (count < 0)
        return -1;
    // Stored only after success, so a failed query leaves the earlier result of that name in
    // place. The lower-case key matches the look-up in `result` and `close`.
    m_results[cursorName.toLower()] = std::move(rows);
    return count;
}

// For members "naam" and "plaats" and a table klant this sends INSERT INTO klant (naam, plaats)
// VALUES (?, ?), followed by the question for the identity. A record with no member besides "id"
// becomes an insert of default values, as an empty column list is not valid SQL.
qint64 SqlServer::insert(const QString& table, const SqlRecord* record)
{
    sql_errormessage.clear();
    if (!record) {
        sql_errormessage = QStringLiteral("No record to insert");
        return -1;
    }
    const WrittenColumns columns = writtenColumns(*record);
    if (!columns.error.isEmpty()) {
        sql_errormessage = columns.error;
        return -1;
    }
    const QStringList marks(columns.names.size(), QStringLiteral("?"));
    const QString sql = columns.names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
                                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                      .arg(table, columns.names.join(QStringLiteral(", ")),
                                                           marks.join(QStringLiteral(", ")));
    // The identity is asked in the same batch: on the server a prepared insert runs in a scope of its own, which a
    // later batch could not see.
    SqlResult identity;
    // Starts at -1 so that `run` fills in the count of the insert, the first statement; the value
    // that `once` returns counts the rows of the identity query instead.
    qint64 added = -1;
    if (once(sql + QStringLiteral("; SELECT SCOPE_IDENTITY()"), columns.values, &identity, &added) < 0)
        return -1;
    if (!identity.rows.empty() && identity.rows.front().front().type() == ValueType::Number)
        insert_id = identity.rows.front().front().number().units(0);
    return added;
}

bool SqlServer::cursor(const QString& table, const QString& cursorName)
{
    sql_errormessage.clear();
    SqlResult rows;
    // The condition holds for no row, yet the server still describes the columns. The count of 0
    // is success here; a negative one is failure.
    if (once(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table), {}, &rows) < 0)
        return false;
    m_results[cursorName.toLower()] = std::move(rows);
    return true;
}

qint64 SqlServer::update(const QString& table, const QString& condition, const SqlRecord* record)
{
    sql_errormessage.clear();
    // Here `condition` brings its own SET, as in "SET actief = 0 WHERE id = 7".
    if (!record)
        return once(QStringLiteral("UPDATE %1 %2").arg(table, condition), {}, nullptr);
    const WrittenColumns columns = writtenColumns(*record);
    if (!columns.error.isEmpty()) {
        sql_errormessage = columns.error;
        return -1;
    }
    QStringList sets;
    for (const QString& name : columns.names)
        sets << name.toLower() + QStringLiteral(" = ?");
    // Here `condition` is just the test, such as "id = 7", and goes into the text as it stands.
    // The values are bound in the order of the SET list.
    return once(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(table, sets.join(QStringLiteral(", ")), condition),
                columns.values, nullptr);
}

bool SqlServer::exec(const QString& sql)
{
    sql_errormessage.clear();
    // Changing no rows is success too: `run` gives 0 for it.
    return once(sql, {}, nullptr) >= 0;
}

bool SqlServer::job_exec(const QString& jobName)
{
    sql_errormessage.clear();
    // The server starts the job and returns without waiting for it to end, so true means started;
    // `job_result` tells how it goes.
    return once(QStringLiteral("{call msdb.dbo.sp_start_job(?)}"), {Value(jobName.trimmed())}, nullptr) >= 0;
}

bool SqlServer::job_result(const QString& jobName, int& status, int& outcome)
{
    sql_errormessage.clear();
    // Set first, so that each way out with false leaves both at -1.
    status = -1;
    outcome = -1;
    SqlResult job;
    // The procedure's first parameter is the job's id, left NULL because the job is sought by
    // name. `run` keeps the first result set, which describes the job itself.
    if (once(QStringLiteral("{call msdb.dbo.sp_help_job(NULL, ?)}"), {Value(jobName.trimmed())}, &job) < 0)
        return false;
    if (job.rows.empty()) {
        sql_errormessage = QStringLiteral("There is no job named \"%1\".").arg(jobName.trimmed());
        return false;
    }
    // Looks a column up by name in any case, in the first row; a missing column or one that is not
    // a number gives -1.
    const auto column = [&](const char* name) {
        for (qsizetype at = 0; at < job.columns.size(); ++at) {
            const Value& value = job.rows.front()[size_t(at)];
            if (job.columns[at].compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return value.type() == ValueType::Number ? int(value.number().units(0)) : -1;
        }
        return -1;
    };
    outcome = column("last_run_outcome");
    status = column("current_execution_status");
    // Keeps the whole answer for `result("job_result")`, replacing an earlier one. It comes last
    // because `column` reads from `job`, which is moved away here.
    m_results[QStringLiteral("job_result")] = std::move(job);
    return true;
}

// The pointer goes into the map: `close` on that name or the end of this object makes it invalid,
// and a new query of that name changes what it shows. Results under other names do not disturb it.
const SqlResult* SqlServer::result(const QString& cursorName) const
{
    const auto found = m_results.find(cursorName.toLower());
    return found == m_results.end() ? nullptr : &found->second;
}

void SqlServer::close(const QString& cursorName)
{
    // A name without a result is no error; nothing is erased.
    m_results.erase(cursorName.toLower());
}

} // namespace orbelin::exchange
