/*
 * Runs SQL statements on a database outside the catalogue, either an SQLite file or a PostgreSQL
 * server, chosen by the prefix of the connection string. Statements mark their parameters with `?`
 * for both; the server's engine renumbers them. OutsideDatabase passes each call to its engine,
 * which binds the values, runs the statement and turns result columns from text into the value
 * types that the caller lists. Failures that the SQLite engine meets surface as Error, and
 * transaction() undoes the work when it throws.
 */
#include "platform/db/outside_database.h"

#include "platform/db/postgres/connection.h"

#include <QFileInfo>

#include <sqlite3.h>

namespace orbelin::db {

namespace {

constexpr char sqlitePrefix[] = "sqlite:";

/// `?` becomes `$1`, `$2`, ... for the server; the statements hold no literal question marks.
std::string numbered(const std::string& sql)
{
    std::string out;
    int n = 0;
    for (const char c : sql) {
        // "a = ? and b = ?" becomes "a = $1 and b = $2". Quotes are not looked at, so a question
        // mark within a literal would be counted too.
        if (c == '?')
            out += '$' + std::to_string(++n);
        else
            out += c;
    }
    return out;
}

Value fromText(const char* text, ValueType type)
{
    // A NULL arrives as an empty text, and so reads as zero, false or an empty text, depending on
    // the type.
    const QString read = QString::fromUtf8(text ? text : "");
    switch (type) {
    case ValueType::Number:
        // Text that is not a number gives zero, not an error.
        return Decimal::parse(read.trimmed()).value_or(Decimal());
    case ValueType::Logical:
        // PostgreSQL writes a true boolean as "t", SQLite stores it as 1. Whatever is not listed
        // here is false.
        return read == "t" || read == "1" || read.compare("true", Qt::CaseInsensitive) == 0;
    default:
        // Dates and times also stay text: the caller gets them as the database wrote them.
        return read;
    }
}

} // namespace

struct OutsideDatabase::Engine {
    virtual ~Engine() = default;
    virtual std::vector<std::vector<Value>> rows(const std::string& sql, const std::vector<Value>& values,
                                                 const std::vector<ValueType>& columns) = 0;
    virtual qint64 execute(const std::string& sql, const std::vector<Value>& values) = 0;
    // The bytes fill the parameter after the last of `values`: with two values, the third `?`.
    virtual qint64 execute(const std::string& sql, const std::vector<Value>& values, const QByteArray& bytes) = 0;
    virtual std::vector<QByteArray> bytes(const std::string& sql, const std::vector<Value>& values) = 0;
};

namespace {

class SqliteEngine : public OutsideDatabase::Engine {
public:
    explicit SqliteEngine(const QString& file)
    {
        if (!QFileInfo(file).isFile())
            throw Error(Error::CannotOpen, file);
        sqlite3* handle = nullptr;
        // Without SQLITE_OPEN_CREATE a missing file is never made, not even when it vanishes after
        // the check above.
        const int opened =
            sqlite3_open_v2(QFile::encodeName(file).constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
        // SQLite usually gives a handle even when opening fails. Owning it before the test gets it
        // closed, and lets fail() read its message.
        m_handle.reset(handle);
        if (opened != SQLITE_OK)
            fail();
        // A statement waits up to 15 seconds for another connection's lock before it fails as
        // busy.
        sqlite3_busy_timeout(handle, 15000);
    }

    std::vector<std::vector<Value>> rows(const std::string& sql, const std::vector<Value>& values,
                                         const std::vector<ValueType>& columns) override
    {
        Statement statement = prepare(sql, values);
        std::vector<std::vector<Value>> result;
        for (int step = sqlite3_step(statement.get()); step != SQLITE_DONE; step = sqlite3_step(statement.get())) {
            // Anything but a row or the end, such as a busy database, is an error; the rows read
            // so far are dropped.
            if (step != SQLITE_ROW)
                fail();
            std::vector<Value> row;
            for (size_t c = 0; c < columns.size(); ++c) {
                // SQLite's text lives only until the next step or conversion of that column, so it
                // is turned into a Value at once.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), int(c)));
                row.push_back(fromText(text, columns[c]));
            }
            result.push_back(std::move(row));
        }
        return result;
    }

    qint64 execute(const std::string& sql, const std::vector<Value>& values) override
    {
        return run(prepare(sql, values));
    }

    qint64 execute(const std::string& sql, const std::vector<Value>& values, const QByteArray& bytes) override
    {
        Statement statement = prepare(sql, values);
        // SQLite counts parameters from 1, hence the size plus one for the place after the values.
        // SQLITE_TRANSIENT makes it copy the bytes, so they need not outlive this call.
        sqlite3_bind_blob64(statement.get(), int(values.size()) + 1, bytes.constData(), sqlite3_uint64(bytes.size()),
                            SQLITE_TRANSIENT);
        return run(std::move(statement));
    }

    std::vector<QByteArray> bytes(const std::string& sql, const std::vector<Value>& values) override
    {
        Statement statement = prepare(sql, values);
        std::vector<QByteArray> result;
        for (int step = sqlite3_step(statement.get()); step != SQLITE_DONE; step = sqlite3_step(statement.get())) {
            if (step != SQLITE_ROW)
                fail();
            // The blob is fetched before its length, so that the length belongs to this form of
            // the value. A NULL gives a null pointer with length 0, and so an empty array.
            const auto* data = static_cast<const char*>(sqlite3_column_blob(statement.get(), 0));
            result.emplace_back(data, sqlite3_column_bytes(statement.get(), 0));
        }
        return result;
    }

private:
    struct Close {
        // sqlite3_close_v2 puts off the real closing until the last statement is finalized, so the
        // order of destruction does no harm.
        void operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Close>;

    qint64 run(Statement statement)
    {
        int step = sqlite3_step(statement.get());
        // Steps past any rows, as a RETURNING clause gives, because the statement is complete only
        // at SQLITE_DONE.
        while (step == SQLITE_ROW)
            step = sqlite3_step(statement.get());
        if (step != SQLITE_DONE)
            fail();
        // SQLite counts for the latest INSERT, UPDATE or DELETE; after a statement such as BEGIN
        // this is still the earlier number.
        return sqlite3_changes64(m_handle.get());
    }

    Statement prepare(const std::string& sql, const std::vector<Value>& values)
    {
        sqlite3_stmt* raw = nullptr;
        // Only the first statement in `sql` is compiled; the null tail pointer means that text
        // after it goes unnoticed.
        if (sqlite3_prepare_v2(m_handle.get(), sql.c_str(), int(sql.size()), &raw, nullptr) != SQLITE_OK)
            fail();
        Statement statement(raw);
        for (size_t n = 0; n < values.size(); ++n) {
            const Value& value = values[n];
            const int at = int(n) + 1;
            // Whole numbers are bound as integers, so that they compare as numbers even with an
            // expression that has no type of its own. Other values go as text, which a numeric
            // column converts itself.
            if (value.type() == ValueType::Number && value.number().decimals() == 0) {
                sqlite3_bind_int64(raw, at, value.number().toInt());
            } else {
                const QByteArray text = value.toString().toUtf8();
                sqlite3_bind_text(raw, at, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
        }
        return statement;
    }

    [[noreturn]] void fail() const
    {
        // There is no handle only when SQLite could not allocate one, and then there is no message
        // to read either.
        const QString message = m_handle ? QString::fromUtf8(sqlite3_errmsg(m_handle.get())) : QString("sqlite");
        throw Error(m_handle ? Error::Other : Error::CannotOpen, message);
    }

    std::unique_ptr<sqlite3, Close> m_handle;
};

class ServerEngine : public OutsideDatabase::Engine {
public:
    explicit ServerEngine(const QString& connection) : m_connection(connection) {}

    std::vector<std::vector<Value>> rows(const std::string& sql, const std::vector<Value>& values,
                                         const std::vector<ValueType>& columns) override
    {
        const postgres::Result result = m_connection.executeOnce(numbered(sql), parameters(values));
        std::vector<std::vector<Value>> rows;
        for (int r = 0; r < PQntuples(result.get()); ++r) {
            std::vector<Value> row;
            // libpq gives an empty string for NULL, which fromText() treats like SQLite's null
            // pointer.
            for (size_t c = 0; c < columns.size(); ++c)
                row.push_back(fromText(PQgetvalue(result.get(), r, int(c)), columns[c]));
            rows.push_back(std::move(row));
        }
        return rows;
    }

    qint64 execute(const std::string& sql, const std::vector<Value>& values) override
    {
        const postgres::Result result = m_connection.executeOnce(numbered(sql), parameters(values));
        // The count comes as text, "3" for three rows. It is empty for commands such as BEGIN,
        // which gives 0.
        return QByteArray(PQcmdTuples(result.get())).toLongLong();
    }

    qint64 execute(const std::string& sql, const std::vector<Value>& values, const QByteArray& bytes) override
    {
        // The server reads bytea from text in its hex form.
        std::vector<Value> all = values;
        // The bytes 0A FF become \x0aff, sent as an ordinary text parameter after the others.
        all.emplace_back(QString::fromLatin1("\\x" + bytes.toHex()));
        return execute(sql, all);
    }

    std::vector<QByteArray> bytes(const std::string& sql, const std::vector<Value>& values) override
    {
        const postgres::Result result = m_connection.executeOnce(numbered(sql), parameters(values));
        std::vector<QByteArray> rows;
        for (int r = 0; r < PQntuples(result.get()); ++r) {
            size_t length = 0;
            // libpq allocates the decoded bytes, so they are copied into the result and given back
            // with PQfreemem. A null pointer means that the allocation failed.
            unsigned char* raw =
                PQunescapeBytea(reinterpret_cast<const unsigned char*>(PQgetvalue(result.get(), r, 0)), &length);
            if (!raw)
                throw Error(Error::Other, "bytea");
            rows.emplace_back(reinterpret_cast<const char*>(raw), qsizetype(length));
            PQfreemem(raw);
        }
        return rows;
    }

private:
    static std::vector<Parameter> parameters(const std::vector<Value>& values)
    {
        std::vector<Parameter> made;
        // The scale goes along with a number; for other types it is 0.
        for (const Value& value : values)
            made.push_back({value, value.type() == ValueType::Number ? value.number().decimals() : 0});
        return made;
    }

    postgres::Connection m_connection;
};

} // namespace

bool OutsideDatabase::holdsPassword(const QString& connection)
{
    if (connection.trimmed().startsWith(sqlitePrefix, Qt::CaseInsensitive))
        return false;
    char* error = nullptr;
    // Understands both the key=value form and the URI form, so a password is found in either. Only
    // what the string itself says is filled in: one from the environment or a password file does
    // not count, nor does an empty "password=".
    PQconninfoOption* options = PQconninfoParse(connection.toUtf8().constData(), &error);
    if (error)
        PQfreemem(error);
    if (!options)
        return false; // libpq refuses it when connecting
    bool holds = false;
    // libpq ends the array with an entry whose keyword is null.
    for (const PQconninfoOption* option = options; option->keyword; ++option)
        if (std::string_view(option->keyword) == "password" && option->val && *option->val)
            holds = true;
    PQconninfoFree(options);
    return holds;
}

OutsideDatabase::OutsideDatabase(const QString& connection)
{
    const QString given = connection.trimmed();
    if (given.startsWith(sqlitePrefix, Qt::CaseInsensitive)) {
        // Cuts the seven characters of the prefix in whatever case they were typed:
        // "SQLite:data.db" opens data.db.
        m_engine = std::make_unique<SqliteEngine>(given.mid(int(std::strlen(sqlitePrefix))));
        return;
    }
    // Tested before the engine is made, so no connection is tried with such a string.
    if (holdsPassword(given))
        throw Error(Error::CannotOpen, "een wachtwoord hoort in het wachtwoordbestand van de gebruiker, niet in de "
                                       "connectie string");
    m_engine = std::make_unique<ServerEngine>(given);
}

// Defined here because destroying the engine needs its complete type.
OutsideDatabase::~OutsideDatabase() = default;

std::vector<std::vector<Value>> OutsideDatabase::rows(const std::string& sql, const std::vector<Value>& values,
                                                      const std::vector<ValueType>& columns)
{
    return m_engine->rows(sql, values, columns);
}

qint64 OutsideDatabase::execute(const std::string& sql, const std::vector<Value>& values)
{
    return m_engine->execute(sql, values);
}

qint64 OutsideDatabase::execute(const std::string& sql, const std::vector<Value>& values, const QByteArray& bytes)
{
    return m_engine->execute(sql, values, bytes);
}

std::vector<QByteArray> OutsideDatabase::bytes(const std::string& sql, const std::vector<Value>& values)
{
    return m_engine->bytes(sql, values);
}

void OutsideDatabase::transaction(const std::function<void()>& work)
{
    // Calls must not be nested: SQLite refuses a BEGIN within a transaction, and PostgreSQL only
    // warns, so that the inner COMMIT would end the outer work.
    m_engine->execute("BEGIN", {});
    try {
        work();
    } catch (...) {
        // An error from the ROLLBACK is kept in, so that the caller sees the one that made `work`
        // fail.
        try {
            m_engine->execute("ROLLBACK", {});
        } catch (const Error&) {
            // The connection is gone: the server has undone it.
        }
        throw;
    }
    // Outside the try block: an error from the COMMIT goes to the caller without a ROLLBACK being
    // sent.
    m_engine->execute("COMMIT", {});
}

} // namespace orbelin::db
