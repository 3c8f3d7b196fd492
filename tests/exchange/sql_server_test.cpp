/*
 * Drives SqlServer over ODBC against a PostgreSQL cluster, where a database named `msdb` offers
 * SQL functions under the names of the agent's procedures. The fixture skips a test when no
 * cluster is in use and otherwise makes sure that database exists. The tests then create tables in
 * it, call the class and compare both the returned values and the state the object keeps: its
 * error message, last identity, connection and named results. The database outlives a run, so each
 * test clears or recreates the rows it counts on.
 */
#include "exchange/sql_server.h"

#include "support/data/test_database.h"

#include <QDir>
#include <QLockFile>

#include <gtest/gtest.h>

namespace orbelin {
namespace {

using exchange::SqlRecord;
using exchange::SqlServer;

/// The test's PostgreSQL cluster, as ODBC names it: a connection string to one of its databases.
QString odbcConnection(const QString& database)
{
    // The variable holds space-separated `key=value` parts. Only host and user are taken, other
    // parts are passed over, and a part that is absent leaves its string empty.
    QString host;
    QString user;
    for (const QString& part :
         qEnvironmentVariable("ORBELIN_TEST_POSTGRES").split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Both prefixes are five characters long, hence the same `mid(5)` in the two branches.
        if (part.startsWith(QLatin1String("host=")))
            host = part.mid(5);
        else if (part.startsWith(QLatin1String("user=")))
            user = part.mid(5);
    }
    // BoolsAsChar=0 has the driver report booleans as bits and not as text; the insert test
    // compares such a column with `true`.
    return QStringLiteral("Driver={PostgreSQL Unicode};Servername=%1;Username=%2;Database=%3;BoolsAsChar=0")
        .arg(host, user, database);
}

/// A stand-in of the server's `msdb` database: its agent's job procedures and the identity of the last insert, in a
/// schema `dbo` that every connection to it searches first.
void makeStandIn()
{
    // Test processes may run side by side, and two of them could both find no `msdb` and both try
    // to create it. The lock lasts until the function returns, so it covers the look-up as well as
    // the creation. The hash in its name gives each host and user a lock file of their own.
    QLockFile lock(QDir::temp().filePath(QStringLiteral("orbelin-msdb-%1.lock").arg(qHash(odbcConnection({})))));
    ASSERT_TRUE(lock.lock());
    SqlServer cluster(odbcConnection(QStringLiteral("postgres")));
    // An existing `msdb` is taken as complete, so a change to the statements below takes effect
    // only after that database is dropped. A count of -1 means that the query itself failed.
    const qint64 found = cluster.query(QStringLiteral("SELECT datname FROM pg_database WHERE datname = 'msdb'"), "db");
    ASSERT_GE(found, 0) << cluster.sql_errormessage.toStdString();
    if (found > 0)
        return;
    // PostgreSQL refuses CREATE DATABASE inside a transaction block, so `exec` has to send it
    // outside one.
    ASSERT_TRUE(cluster.exec(QStringLiteral("CREATE DATABASE msdb"))) << cluster.sql_errormessage.toStdString();
    // Sessions read this setting when they start, so it has to be in place before the connection
    // to `msdb` below.
    ASSERT_TRUE(cluster.exec(QStringLiteral("ALTER DATABASE msdb SET search_path = dbo, public")));
    SqlServer msdb(odbcConnection(QStringLiteral("msdb")));
    // The order matters: the schema comes before what it holds, and the table before
    // `sp_help_job`, because PostgreSQL checks the body of an SQL function when it is created.
    // `sp_start_job` raises its error when the UPDATE touched no row. `lastval()` knows only the
    // sequences used in its own session, so the identity must be asked for on the connection that
    // did the insert.
    for (const char* statement : {
             "CREATE SCHEMA dbo",
             "CREATE TABLE dbo.sysjobs (name text PRIMARY KEY, last_run_outcome int, current_execution_status int, "
             "runs int NOT NULL DEFAULT 0)",
             "CREATE FUNCTION dbo.sp_start_job(job_name text) RETURNS int LANGUAGE plpgsql AS $$ BEGIN "
             "UPDATE dbo.sysjobs SET runs = runs + 1, current_execution_status = 1 WHERE name = job_name; "
             "IF NOT FOUND THEN RAISE EXCEPTION 'The specified @job_name (''%'') does not exist.', job_name; END IF; "
             "RETURN 0; END $$",
             "CREATE FUNCTION dbo.sp_help_job(job_id uuid, job_name text) RETURNS TABLE (name text, "
             "last_run_outcome int, current_execution_status int) LANGUAGE sql AS $$ SELECT j.name, "
             "j.last_run_outcome, j.current_execution_status FROM dbo.sysjobs j WHERE j.name = job_name $$",
             "CREATE FUNCTION dbo.scope_identity() RETURNS numeric LANGUAGE sql AS $$ SELECT lastval()::numeric $$",
         })
        ASSERT_TRUE(msdb.exec(QString::fromUtf8(statement)))
            << statement << ": " << msdb.sql_errormessage.toStdString();
}

// A skip or a fatal failure during SetUp keeps GoogleTest from running the test's body, so the
// tests can rely on `msdb` being there.
class SqlServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!test::onPostgres())
            GTEST_SKIP() << "the stand-in server runs on the PostgreSQL cluster";
        makeStandIn();
    }

    /// A fresh table of customers, with an identity column.
    static void makeCustomers(SqlServer& server, const QString& table)
    {
        // Dropping the table also drops its sequence, so ids start at 1 again on every run.
        ASSERT_TRUE(server.exec("DROP TABLE IF EXISTS " + table));
        ASSERT_TRUE(server.exec("CREATE TABLE " + table +
                                " (id serial PRIMARY KEY, name varchar(40), city varchar(40), since date, "
                                "credit numeric(10, 2), active boolean)"))
            << server.sql_errormessage.toStdString();
    }
};

TEST_F(SqlServerTest, AnEmptyConnectionStringFailsEveryCall)
{
    SqlServer server{QString()};
    const SqlRecord record{{"name", "x"}};
    // Both start at 0 so that the -1 expected below can only have been written by `job_result`.
    int status = 0;
    int outcome = 0;
    EXPECT_FALSE(server._connect());
    EXPECT_EQ(server.sql_errormessage, "No connectionstring");
    // Cleared so that the message checked at the end must come from one of the calls that follow,
    // not from `_connect`.
    server.sql_errormessage.clear();
    EXPECT_EQ(server.query("SELECT 1", "c"), -1);
    EXPECT_EQ(server.insert("t", &record), -1);
    EXPECT_FALSE(server.cursor("t", "c"));
    EXPECT_EQ(server.update("t", "SET a = 1"), -1);
    EXPECT_FALSE(server.exec("SELECT 1"));
    EXPECT_FALSE(server.job_exec("j"));
    EXPECT_FALSE(server.job_result("j", status, outcome));
    EXPECT_EQ(status, -1);
    EXPECT_EQ(outcome, -1);
    EXPECT_EQ(server.sql_errormessage, "No connectionstring");
    EXPECT_EQ(server.connection, -1);
}

TEST_F(SqlServerTest, InsertSendsTheColumnsButIdAndKeepsTheNewIdentity)
{
    SqlServer server(odbcConnection("msdb"));
    makeCustomers(server, "dbo.customers_insert");
    EXPECT_EQ(server.insert("dbo.customers_insert", nullptr), -1);
    EXPECT_EQ(server.sql_errormessage, "No record to insert");

    // The ID of the record is not the row's: the server gives it one of its own.
    const QString name = QString::fromUtf8("O'Brien; DROP TABLE dbo.sysjobs -- é");
    // Member names match columns whatever their case, and "ID" is dropped like "id": the row gets
    // 1, not 77. `fromUnits(125050, 2)` is 1250.50. The quote and the comment sign in the name
    // must arrive as plain text.
    const SqlRecord first{{"ID", 77},
                          {"NAME", name},
                          {"CITY", "Gent"},
                          {"since", QDate(2026, 3, 1)},
                          {"credit", Decimal::fromUnits(125050, 2)},
                          {"active", true}};
    EXPECT_EQ(server.insert("dbo.customers_insert", &first), 1) << server.sql_errormessage.toStdString();
    EXPECT_EQ(server.insert_id, 1);
    // The message left by the null record above is gone after a successful call.
    EXPECT_TRUE(server.sql_errormessage.isEmpty());
    // Columns that the record doesn't have stay null; `since` is read back below as an empty
    // QDate.
    const SqlRecord second{{"id", 0}, {"name", "Peeters"}, {"city", "Aalst"}};
    EXPECT_EQ(server.insert("dbo.customers_insert", &second), 1);
    EXPECT_EQ(server.insert_id, 2);
    EXPECT_EQ(server.connection, -1);

    // Results are found by name whatever its case: stored as "Rows", fetched as "ROWS".
    ASSERT_EQ(
        server.query("SELECT id, name, city, since, credit, active FROM dbo.customers_insert ORDER BY id", "Rows"), 2);
    const auto* rows = server.result("ROWS");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->columns, QStringList({"id", "name", "city", "since", "credit", "active"}));
    const std::vector<Value> expected{Decimal(1), name, "Gent", QDate(2026, 3, 1), Decimal::fromUnits(125050, 2), true};
    EXPECT_EQ(rows->rows[0], expected);
    EXPECT_EQ(rows->rows[1][1], Value("Peeters"));
    EXPECT_EQ(rows->rows[1][3], Value(QDate()));

    // A long text crosses the driver's buffers both ways, character for character.
    ASSERT_TRUE(server.exec("CREATE TABLE IF NOT EXISTS dbo.notes (id serial PRIMARY KEY, body text)"));
    // Each piece has 7 characters besides its number, and the numbers 0 to 899 take 2590 digits,
    // so the text is 8890 characters long. The accent and the euro sign take more than one byte in
    // UTF-8, which shows up a length counted in bytes.
    QString body;
    for (int n = 0; n < 900; ++n)
        body += QString::fromUtf8("rég %1 € ").arg(n);
    const SqlRecord note{{"body", body}};
    ASSERT_EQ(server.insert("dbo.notes", &note), 1) << server.sql_errormessage.toStdString();
    // This table is kept between runs, so the row is looked up by the identity just given, not by
    // a fixed id.
    ASSERT_EQ(server.query("SELECT body FROM dbo.notes WHERE id = " + QString::number(server.insert_id), "note"), 1);
    EXPECT_EQ(server.result("note")->rows[0][0].text().size(), body.size());
    EXPECT_EQ(server.result("note")->rows[0][0], Value(body));

    // A member's name becomes a column's name, which SQL can't bind as a value, so a name like
    // this one has to make the insert fail.
    const SqlRecord wrong{{"name) VALUES ('x'); --", "y"}};
    EXPECT_EQ(server.insert("dbo.customers_insert", &wrong), -1);
    EXPECT_FALSE(server.sql_errormessage.isEmpty());
}

TEST_F(SqlServerTest, UpdateQueryAndCursor)
{
    SqlServer server(odbcConnection("msdb"));
    makeCustomers(server, "dbo.customers_update");
    for (const char* city : {"Gent", "Gent", "Brugge"}) {
        const SqlRecord row{{"name", "A"}, {"city", city}};
        ASSERT_EQ(server.insert("dbo.customers_update", &row), 1);
    }
    // With a record each member is set by its lower-case name, the id left alone.
    const SqlRecord change{{"ID", 9}, {"NAME", "It's new"}};
    EXPECT_EQ(server.update("dbo.customers_update", "city = 'Gent'", &change), 2)
        << server.sql_errormessage.toStdString();
    // Without one the clause follows the table's name as it stands.
    EXPECT_EQ(server.update("dbo.customers_update", "SET city = 'Ieper' WHERE city = 'Brugge'"), 1);
    EXPECT_EQ(server.update("dbo.customers_update", "SET nothing = 1"), -1);
    EXPECT_FALSE(server.sql_errormessage.isEmpty());

    ASSERT_EQ(server.query("SELECT name, city FROM dbo.customers_update ORDER BY id", "c"), 3);
    EXPECT_EQ(server.result("c")->rows[1], (std::vector<Value>{"It's new", "Gent"}));
    EXPECT_EQ(server.result("c")->rows[2], (std::vector<Value>{"A", "Ieper"}));
    // The successful query has cleared the message of the failed update before it.
    EXPECT_TRUE(server.sql_errormessage.isEmpty());

    // No rows is a count, not a failure; a statement without rows or one that fails is.
    EXPECT_EQ(server.query("SELECT name FROM dbo.customers_update WHERE city = 'Mons'", "none"), 0);
    EXPECT_TRUE(server.result("none")->rows.empty());
    // A statement that yields no result set fails as a query and stores nothing under its name.
    // The condition matches no row, so the table stays as it is either way.
    EXPECT_EQ(server.query("DELETE FROM dbo.customers_update WHERE 1 = 0", "deleted"), -1);
    EXPECT_EQ(server.result("deleted"), nullptr);
    EXPECT_EQ(server.query("SELECT * FROM dbo.no_such_table", "c"), -1);
    EXPECT_FALSE(server.sql_errormessage.isEmpty());

    // `cursor` gives a result with the table's columns and no rows, though the table holds three.
    ASSERT_TRUE(server.cursor("dbo.customers_update", "Empty"));
    EXPECT_EQ(server.result("empty")->columns, QStringList({"id", "name", "city", "since", "credit", "active"}));
    EXPECT_TRUE(server.result("empty")->rows.empty());
    EXPECT_FALSE(server.cursor("dbo.no_such_table", "Empty2"));
}

TEST_F(SqlServerTest, AgentJobsAreNamedByABoundValue)
{
    SqlServer server(odbcConnection("msdb"));
    // Pasted into a statement, this name would end its literal at the first quote. Only a bound
    // value reaches the procedure whole.
    const QString job = "Nightly 'export'); DELETE FROM dbo.sysjobs; --";
    // The name is the table's primary key, so the row of an earlier run has to go first.
    ASSERT_TRUE(server.exec("DELETE FROM dbo.sysjobs WHERE name LIKE 'Nightly%'"));
    ASSERT_TRUE(server.exec("INSERT INTO dbo.sysjobs (name, last_run_outcome, current_execution_status) VALUES ('" +
                            QString(job).replace("'", "''") + "', 1, 4)"));
    int status = 0;
    int outcome = 0;
    // The spaces around the name must be trimmed, since `sp_help_job` compares names exactly.
    ASSERT_TRUE(server.job_result("  " + job + " ", status, outcome)) << server.sql_errormessage.toStdString();
    EXPECT_EQ(outcome, 1);
    EXPECT_EQ(status, 4);

    EXPECT_TRUE(server.job_exec(job + "  ")) << server.sql_errormessage.toStdString();
    ASSERT_EQ(server.query("SELECT runs FROM dbo.sysjobs WHERE name LIKE 'Nightly%'", "runs"), 1);
    EXPECT_EQ(server.result("runs")->rows[0][0], Value(1));
    // `sp_start_job` has set the status from 4 to 1 and raised `runs` from 0 to 1.
    ASSERT_TRUE(server.job_result(job, status, outcome));
    EXPECT_EQ(status, 1);

    EXPECT_FALSE(server.job_exec("No such job"));
    EXPECT_TRUE(server.sql_errormessage.contains("does not exist")) << server.sql_errormessage.toStdString();
    // `sp_help_job` returns no rows for an unknown name and raises no error; `job_result` still
    // has to fail and set both values back to -1.
    EXPECT_FALSE(server.job_result("No such job", status, outcome));
    EXPECT_EQ(status, -1);
    EXPECT_EQ(outcome, -1);
}

} // namespace
} // namespace orbelin
