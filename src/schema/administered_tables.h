#pragma once

#include "platform/db/roles.h"

namespace orbelin::schema {

/// The tables that decide who may do what: users, groups, rights, the login's codes and the dossier's own settings; and
/// the definitions that every user's runs follow. On a server only the administrators' roles write them; every other
/// table is written by every user's role.
const std::vector<db::AdministeredTable>& administeredTables();

/// Fields of tables that every user writes, which the administrators alone change, or which every user only raises:
/// the mail that goes to the customers with each kind of document, and the claims platform's sending counter.
const std::vector<db::GuardedFields>& guardedFields();

/// Where the server finds a user's code by his login name, for the rows that are one user's own.
db::UserCodes userCodes();

/// A user's password, by his login name, and a login code, by its kind: hashes that no user's role reads on a server.
db::SecretField userPasswords();
db::SecretField accessCodes();

} // namespace orbelin::schema
