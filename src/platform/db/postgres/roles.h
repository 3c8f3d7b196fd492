#pragma once

#include "platform/db/engine.h"
#include "platform/db/postgres/connection.h"
#include "platform/db/roles.h"

namespace orbelin::db::postgres {

/// Makes the roles of the plan, gives them their rights on the tables, and removes the roles of former users, all in
/// one transaction. The connection's own user must be allowed to make roles and own the tables.
void grantRoles(Connection& connection, const Dialect& dialect, const RolePlan& plan);

/// Gives a role the password with which it logs in; an empty one takes it away.
void setRolePassword(Connection& connection, const QString& role, const QString& password);

} // namespace orbelin::db::postgres
