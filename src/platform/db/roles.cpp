#include "platform/db/roles.h"

#include "platform/db/database.h"
#include "platform/db/session.h"

namespace orbelin::db {

void Database::connectAs(const QString& role, const QString& password)
{
    if (inTransaction())
        throw Error(Error::Other, "Een andere rol binnen een transactie");
    m_session->engine().connectAs(role, password);
}

Credentials Database::credentials() const
{
    return m_session->engine().credentials();
}

void Database::grantRoles(const RolePlan& plan)
{
    if (inTransaction())
        throw Error(Error::Other, "Rollen binnen een transactie");
    m_session->use([&](Engine& engine) { engine.grantRoles(plan); });
}

void Database::setRolePassword(const QString& role, const QString& password)
{
    m_session->use([&](Engine& engine) { engine.setRolePassword(role, password); });
}

} // namespace orbelin::db
