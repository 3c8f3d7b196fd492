#pragma once

#include "platform/values/value.h"

#include <QString>
#include <QStringList>

#include <map>
#include <utility>
#include <vector>

// Work on a Microsoft SQL Server database over ODBC: a query into a local result, a row added or changed from a
// record, a plain statement, an empty result with a table's columns, and the server's agent jobs. Every call opens
// its own connection from the connection string and closes it again; every value travels as a bound parameter.

namespace orbelin::exchange {

/// Rows read from the server, a local copy that outlives the connection.
struct SqlResult {
    QStringList columns;
    std::vector<std::vector<Value>> rows;
};

/// A record: members named after the columns of a server table, in their order, with their values.
using SqlRecord = std::vector<std::pair<QString, Value>>;

/// `kivsqlserver`. No method throws: a failure gives -1 or false, with the reason in `sql_errormessage`. One of the
/// named classes that the program offers; nothing in the program makes one now.
class SqlServer {
public:
    SqlServer() = default;
    explicit SqlServer(QString connectionString) { Init(std::move(connectionString)); }
    ~SqlServer();
    SqlServer(const SqlServer&) = delete;
    SqlServer& operator=(const SqlServer&) = delete;

    void Init(QString connectionString) { connectionstring = std::move(connectionString); }

    /// Opens a connection with the connection string; false, with the reason, when none could be opened.
    bool _connect();
    /// Closes the connection when one is open.
    void _disconnect();

    /// Runs `sql` into the result named `cursorName`; the number of its rows, or -1.
    qint64 query(const QString& sql, const QString& cursorName);
    /// Adds a row to `table` from `record`, its "id" member left to the server; the rows added, or -1. Sets
    /// `insert_id` to the identity the server made.
    qint64 insert(const QString& table, const SqlRecord* record);
    /// Makes the result named `cursorName` empty, with the columns of `table`.
    bool cursor(const QString& table, const QString& cursorName);
    /// With a record, sets each of its members but "id" for the rows that meet `condition` (the text after WHERE);
    /// without one, `condition` is the rest of the statement after the table's name. The rows changed, or -1.
    qint64 update(const QString& table, const QString& condition, const SqlRecord* record = nullptr);
    /// Runs a statement as it stands.
    bool exec(const QString& sql);
    /// Starts the agent job of that name.
    bool job_exec(const QString& jobName);
    /// The job's current execution status and last run's outcome, in the server's own codes; both -1 when they could
    /// not be read.
    bool job_result(const QString& jobName, int& status, int& outcome);

    /// A result of `query` or `cursor`, by its name in any case; null when there is none.
    const SqlResult* result(const QString& cursorName) const;
    /// Lets a result go.
    void close(const QString& cursorName);

    QString connectionstring;
    /// Above 0 while a call runs, -1 otherwise.
    int connection = -1;
    QString sql_errormessage;
    qint64 insert_id = 0;
    QString sql_par_1;
    QString sql_par_2;
    QString sql_par_3;
    QString sql_par_4;

    struct Handles;

private:
    /// Runs `sql` with `values` bound on the open connection; the rows of its first result when `into` is set; the
    /// count of rows it changed, or -1 after setting the error. With `into`, `counted` gets the count of the first
    /// statement before the rows.
    qint64 run(const QString& sql, const std::vector<Value>& values, SqlResult* into, qint64* counted = nullptr);
    /// Connects, runs, disconnects.
    qint64 once(const QString& sql, const std::vector<Value>& values, SqlResult* into, qint64* counted = nullptr);

    Handles* m_handles = nullptr;
    int m_connections = 0;
    std::map<QString, SqlResult> m_results;
};

} // namespace orbelin::exchange
