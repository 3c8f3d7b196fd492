#include "setup/server_database.h"

#include "platform/db/maintenance.h"
#include "schema/catalogue.h"
#include "setup/setup_error.h"
#include "setup/setup_session.h"
#include "setup/user_roles.h"

namespace orbelin {

namespace {

/// A database that holds anything of a dossier is left exactly as it was, its structure included.
void makeEmptyTables(db::Database& database)
{
    database.transaction([&] {
        db::Maintenance(database).update();
        for (const db::Table* table : database.catalogue().tables) {
            if (database.exists(db::Query(*table)))
                throw SetupError("That PostgreSQL database holds a dossier already.");
        }
    });
}

/// The embedded file keeps the hashes of the passwords and codes, which the server keeps from every user's role, and
/// every other row: it leaves the dossier's folder, which every user reads, for the installation's, readable only by
/// the administrator who moved it.
QString setAside(const Dossier& dossier)
{
    const QString folder = dossier.installationFolder() + "/moved";
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw SetupError("Cannot make the folder " + folder + " for the original; move " + dossier.sqliteFile() +
                         " out of the dossier's folder yourself.");
    QString copy = folder + '/' + dossier.name() + ".halvon.sqlite";
    for (int number = 2; QFile::exists(copy); ++number)
        copy = folder + '/' + dossier.name() + ".halvon.sqlite." + QString::number(number);
    if (!QFile::rename(dossier.sqliteFile(), copy) &&
        !(QFile::copy(dossier.sqliteFile(), copy) && QFile::remove(dossier.sqliteFile())))
        throw SetupError("Cannot move the original " + dossier.sqliteFile() + " to " + copy +
                         "; move it out of the dossier's folder yourself.");
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

} // namespace

QString moveToPostgres(const Dossier& dossier, const QString& connection,
                       const std::function<void(const QString& table)>& onTable,
                       const QMap<QString, QString>& passwords)
{
    if (Dossier::holdsPassword(connection))
        throw SetupError("Leave the password out of the connection; each user keeps it in the file ~/.pgpass.");
    if (dossier.location().engine == db::Location::Engine::Postgres)
        throw SetupError(dossier.name() + " is on PostgreSQL already.");
    const db::RoleNames roles = roleNamesOf(connection);

    std::unique_ptr<db::Database> source = openUpToDate(dossier);
    if (!source->tryExclusiveUse())
        throw SetupError(dossier.name() + " is in use. Everybody must leave it first.");

    db::Database target(db::Location::postgres(connection), schema::catalogue(), {.create = true});
    makeEmptyTables(target);
    db::Maintenance(*source).copyTo(target, [&](const db::Table& table) {
        if (onTable)
            onTable(table.name());
    });
    db::Maintenance(target).analyse();
    grantUserRoles(target, roles, passwords);

    dossier.usePostgres(connection, roles.prefix);
    source.reset();
    return setAside(dossier);
}

} // namespace orbelin
