/*
 * Keeps the roles on a PostgreSQL server in step with the dossier's table of users.
 * grantUserRoles() builds one plan from that table and hands it to the database;
 * grantDossierRoles() first settles which server and which role prefix apply, and records the
 * prefix. setUserPassword() depends on that recorded prefix to reach the user's role.
 */
#include "setup/user_roles.h"

#include "platform/db/database.h"
#include "platform/values/letter_case.h"
#include "schema/administered_tables.h"
#include "schema/users.h"
#include "setup/credentials.h"
#include "setup/setup_error.h"
#include "setup/setup_session.h"

namespace orbelin {

namespace {

/// The server cuts longer names, so that two users could share a role.
constexpr qsizetype longestRoleName = 63;

// The limit counts UTF-8 bytes, not characters: a name of 40 characters, 30 of which take two
// bytes, is 70 bytes long and is refused.
QString fitRole(const QString& role)
{
    if (role.toUtf8().size() > longestRoleName)
        throw SetupError("The role name " + role + " is longer than the server allows (63 bytes).");
    return role;
}

} // namespace

db::RoleNames roleNamesOf(const QString& connection)
{
    // The name goes into the server's definitions of the roles' rights, so it keeps to plain characters.
    static const QRegularExpression plain(R"(\A[A-Za-z0-9_.-]+\z)");
    const QString database = db::databaseNamed(connection);
    if (database.isEmpty())
        throw SetupError("Name the database in the connection (dbname=...).");
    if (!plain.match(database).hasMatch())
        throw SetupError("The database's name may hold only letters, digits, \"_\", \"-\" and \".\": " + database);
    return {database};
}

void grantUserRoles(db::Database& database, const db::RoleNames& names, const QMap<QString, QString>& passwords)
{
    db::RolePlan plan{.names = names,
                      .administered = schema::administeredTables(),
                      .codes = schema::userCodes(),
                      .users = {},
                      .secrets = {schema::userPasswords(), schema::accessCodes()},
                      .guarded = schema::guardedFields()};
    // These names and those of the users are checked before grantRoles(), so a name that is too
    // long throws before any role is touched.
    for (const QString& role : {names.everyone(), names.administrators(), names.reader()})
        fitRole(role);
    for (const db::Row& user : database.rows(db::Query(users::table))) {
        const QString login = QString(user[users::us_naam]).trimmed();
        fitRole(names.of(login));
        plan.users.push_back({.login = login, .administrator = user[users::us_grp] == QString(administratorsGroup)});
    }
    database.grantRoles(plan);
    // Follows grantRoles(), since a role must exist before it can get a password. A login typed as
    // " jan " is looked up as JAN, and a password that normalPassword() leaves empty is skipped,
    // so that role's password is not set here.
    for (const auto& [login, typed] : passwords.asKeyValueRange())
        if (!normalPassword(typed).isEmpty())
            database.setRolePassword(names.of(capitals(login.trimmed())), normalPassword(typed));
}

void grantDossierRoles(const Dossier& dossier, const QString& server)
{
    if (!server.isEmpty()) {
        if (Dossier::holdsPassword(server))
            throw SetupError("Leave the password out of the connection; each user keeps it in the file ~/.pgpass.");
        // Only a dossier that already names a server may be given another address; one on SQLite
        // must have its rows copied first, as moveToPostgres() does.
        if (!dossier.serverInFile() && !dossier.serverOfInstallation())
            throw SetupError(dossier.name() + " is on SQLite; orbelin-admin move takes it to a server.");
        dossier.usePostgres(server, roleNamesOf(server).prefix);
    }
    // Read after the step above, so that a server given in this call is the one that counts.
    const db::Location location = dossier.location();
    if (location.engine != db::Location::Engine::Postgres)
        throw SetupError(dossier.name() + " is on SQLite, which serves one PC and knows no roles.");
    // A recorded prefix goes before the database's name: with "acme" recorded and a database
    // called "acme2", the roles still begin with "acme".
    const db::RoleNames names =
        location.roles.isEmpty() ? roleNamesOf(location.address) : db::RoleNames{location.roles};
    const std::unique_ptr<db::Database> database = openUpToDate(dossier);
    grantUserRoles(*database, names);
    // The prefix is recorded only once the roles have been granted. If granting throws, the
    // dossier stays without one and the next run derives it again.
    if (location.roles.isEmpty())
        dossier.usePostgres(dossier.serverOfInstallation().value().connection, names.prefix);
}

void setUserPassword(db::Database& database, const QString& login, const QString& typed)
{
    std::optional<db::Row> user = database.find(users::tag::user, {capitals(login.trimmed())});
    if (!user)
        throw SetupError("There is no user " + capitals(login.trimmed()) + ".");
    user->set(users::us_paswoord, storedPassword(typed));
    database.save(*user);
    // A dossier on SQLite, or one without a recorded prefix, has no role name to use here, so only
    // the password in the table changes.
    const db::Location& location = database.location();
    if (location.engine == db::Location::Engine::Postgres && !location.roles.isEmpty())
        database.setRolePassword(db::RoleNames{location.roles}.of(QString((*user)[users::us_naam]).trimmed()),
                                 normalPassword(typed));
}

} // namespace orbelin
