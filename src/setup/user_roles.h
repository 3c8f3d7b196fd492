#pragma once

#include "core/dossier.h"
#include "platform/db/roles.h"

#include <QMap>

namespace orbelin {

/// The role names of a dossier's database on a server: they begin with the name of that database.
db::RoleNames roleNamesOf(const QString& connection);

/// On a server: gives every user of the dossier a role of his own, in the administrators' group when he is in the
/// group of administrators, removes the roles of former users, and lets only the administrators write the tables of
/// users, groups, rights and settings. Run it again after users were added, renamed or removed or changed group.
/// `passwords` gives roles their password, by login name, as typed. Throws SetupError or db::Error.
void grantUserRoles(db::Database& database, const db::RoleNames& names, const QMap<QString, QString>& passwords = {});

/// The same for a dossier on a server, which from then on names the prefix of its roles. `server`, when given, names
/// the dossier's server anew, for the installation and the dossier alike: for a dossier that an earlier version moved,
/// which the installation does not name yet, or one that moves to another address. Throws SetupError for a dossier on
/// SQLite, and db::Error where the dossier names another server than the installation.
void grantDossierRoles(const Dossier& dossier, const QString& server = {});

/// Gives a user one password for the program and for his role on the server. Throws SetupError or db::Error.
void setUserPassword(db::Database& database, const QString& login, const QString& typed);

} // namespace orbelin
