#include "support/data/private_server.h"

#include <QProcess>

#include <libpq-fe.h>

#include <unistd.h>

namespace orbelin::test {

PrivateServer::PrivateServer(QString options) : m_folder("/tmp/orbelin-pg.XXXXXX"), m_options(std::move(options))
{
    if (geteuid() == 0)
        QProcess::execute("chown", {"postgres", m_folder.path()});
    if (!run("initdb", {"-U", "orbelin", "-A", "trust", "-E", "UTF8", "--locale=C", "--no-sync"}))
        throw std::runtime_error("initdb failed");
    start();
}

PrivateServer::~PrivateServer()
{
    stop();
}

db::Location PrivateServer::location() const
{
    return db::Location::postgres("host=" + m_folder.path() + " user=orbelin dbname=firm");
}

void PrivateServer::start()
{
    const QString options = "-k " + m_folder.path() + " -c listen_addresses= -c fsync=off " + m_options;
    if (!run("pg_ctl", {"start", "-w", "-l", m_folder.filePath("log"), "-o", options}))
        throw std::runtime_error("the server did not start");
}

void PrivateServer::stop()
{
    run("pg_ctl", {"stop", "-w", "-m", "immediate"});
}

void PrivateServer::execute(const QString& sql) const
{
    const std::unique_ptr<PGconn, decltype(&PQfinish)> connection(PQconnectdb(location().address.toUtf8()), PQfinish);
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection.get(), sql.toUtf8()), PQclear);
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        throw std::runtime_error(PQerrorMessage(connection.get()));
}

/// The server refuses to run as root.
bool PrivateServer::run(const QString& program, QStringList arguments) const
{
    const QDir versions("/usr/lib/postgresql");
    arguments.prepend(
        versions.filePath(versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot).value(0) + "/bin/" + program));
    arguments << "-D" << m_folder.filePath("data");
    if (geteuid() == 0)
        arguments = QStringList{"/usr/sbin/runuser", "-u", "postgres", "--"} + arguments;

    QProcess process;
    process.setWorkingDirectory("/");
    process.start(arguments.first(), arguments.mid(1));
    return process.waitForFinished(120'000) && process.exitCode() == 0;
}

} // namespace orbelin::test
