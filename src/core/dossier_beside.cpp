/*
 * Opens another dossier in two steps: first as the role that only reads, then as the user's own
 * role there. Without roles both steps leave the connection as it is.
 */
#include "core/dossier_beside.h"

#include "core/appl.h"
#include "platform/db/database.h"
#include "platform/db/roles.h"

namespace orbelin {

std::unique_ptr<db::Database> openForLogin(const Dossier& dossier, db::OpenOptions options)
{
    const db::Location location = dossier.location();
    if (!location.roles.isEmpty())
        options.role = db::RoleNames{location.roles}.reader();
    return dossier.open(options);
}

void signInAsHere(const Context& here, db::Database& other)
{
    const QString roles = other.location().roles;
    if (roles.isEmpty())
        return;
    // Empty names stand for the owner of the connection, which needs no role or password of the
    // user.
    if (here.appl.kiv)
        return other.connectAs({}, {});
    other.connectAs(db::RoleNames{roles}.of(here.appl.username.trimmed()), here.db.credentials().password);
}

std::unique_ptr<db::Database> openSignedIn(const Context& here, const Dossier& dossier, const db::OpenOptions& options)
{
    std::unique_ptr<db::Database> database = openForLogin(dossier, options);
    // When the server refuses the user, the exception also closes the database just opened.
    signInAsHere(here, *database);
    return database;
}

} // namespace orbelin
