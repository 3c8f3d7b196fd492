#include "support/data/test_database.h"

#include "platform/db/maintenance.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/structure.h"

#include <QUuid>

namespace orbelin::test {

namespace {

QString serverAddress()
{
    const QString address = qEnvironmentVariable("ORBELIN_TEST_POSTGRES");
    if (address.isEmpty())
        throw std::runtime_error("ORBELIN_TEST_POSTGRES names no server; scripts/test starts one");
    return address;
}

/// Memory, where there is any: the tests do not wait for a disk.
QString scratchPattern()
{
    return (QFileInfo("/dev/shm").isWritable() ? "/dev/shm" : QDir::tempPath()) + "/orbelin-test-XXXXXX";
}

/// Making the tables is the slow part, so it is done once per run: SQLite copies a model file, and PostgreSQL
/// databases are emptied and used again.
struct Stock {
    QTemporaryDir models{scratchPattern()};
    std::multimap<const db::Catalogue*, QString> idleDatabases;
    QStringList serverDatabases;

    ~Stock()
    {
        try {
            for (const QString& name : serverDatabases)
                db::postgres::Connection(serverAddress(), "postgres")
                    .executeQuietly("DROP DATABASE IF EXISTS " + name.toStdString() + " WITH (FORCE)");
        } catch (const std::exception&) {
            // The server is gone, and its databases with it.
        }
    }
};

Stock& stock()
{
    static Stock theStock;
    return theStock;
}

void makeTables(const db::Location& location, const db::Catalogue& catalogue)
{
    db::Database database(location, catalogue, {.create = true});
    db::Maintenance(database).update();
}

/// Whether the database still has its tables as they were made, and is empty again.
bool emptyForReuse(const QString& address, const db::Catalogue& catalogue)
{
    try {
        db::postgres::Connection connection(address);
        const auto changed =
            connection.execute("SELECT count(DISTINCT xmin::text) FROM pg_class WHERE relkind IN ('r','i')"
                               " AND relnamespace = 'public'::regnamespace");
        if (std::atoi(PQgetvalue(changed.get(), 0, 0)) != 1)
            return false;
        std::string sql = "SET lock_timeout=2000; DELETE FROM _notes;";
        for (const db::Table* table : catalogue.tables)
            for (const std::string& name : db::storedNames(*table))
                sql += "DELETE FROM \"" + name + "\";";
        connection.execute(
            sql + "SELECT setval(oid, 1, false) FROM pg_class WHERE relkind = 'S' AND relname NOT LIKE '\\_%'");
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

} // namespace

bool onPostgres()
{
    return qEnvironmentVariable("ORBELIN_TEST_ENGINE") == "postgres";
}

QString freshPostgresAddress()
{
    const QString name = "test_" + QUuid::createUuid().toString(QUuid::Id128);
    stock().serverDatabases << name;
    return serverAddress() + " dbname=" + name;
}

TestDatabase::TestDatabase(const db::Catalogue& catalogue) : m_catalogue(catalogue), m_folder(scratchPattern())
{
    if (!onPostgres()) {
        const QString model = stock().models.filePath(catalogue.fingerprint());
        if (!QFileInfo::exists(model))
            makeTables(db::Location::sqlite(model), catalogue);
        m_location = db::Location::sqlite(m_folder.filePath("test.sqlite"));
        QFile::copy(model, m_location.address);
    } else if (const auto idle = stock().idleDatabases.extract(&catalogue)) {
        m_location = db::Location::postgres(idle.mapped());
    } else {
        m_location = db::Location::postgres(freshPostgresAddress());
        makeTables(m_location, catalogue);
    }
}

TestDatabase::~TestDatabase()
{
    if (onPostgres() && emptyForReuse(m_location.address, m_catalogue))
        stock().idleDatabases.emplace(&m_catalogue, m_location.address);
}

std::unique_ptr<db::Database> TestDatabase::connect(const db::OpenOptions& options) const
{
    return std::make_unique<db::Database>(m_location, m_catalogue, options);
}

QStringList askServer(const QString& address, const std::string& sql, const QString& parameter)
{
    db::postgres::Connection server(address);
    const db::postgres::Result answer = server.executeOnce(sql, {{parameter}});
    QStringList values;
    for (int row = 0; row < PQntuples(answer.get()); ++row)
        values << QString::fromUtf8(PQgetvalue(answer.get(), row, 0));
    return values;
}

} // namespace orbelin::test
