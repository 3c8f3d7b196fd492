#pragma once

#include "core/dossier.h"

#include <QMap>

#include <functional>

namespace orbelin {

/// Copies an embedded dossier into a new or empty PostgreSQL database, compares every table, gives each user a role of
/// his own there, and only then makes the dossier use it, and the installation name its server. Nobody else may have
/// the dossier open. Returns the path under which the SQLite file was set aside: out of the dossier's folder, in the
/// installation's folder `moved`, readable only by whom moved it. `passwords` are those of roles, by login name, as
/// typed.
/// Throws SetupError, FileError or db::Error; the dossier then stays embedded.
QString moveToPostgres(const Dossier& dossier, const QString& connection,
                       const std::function<void(const QString& table)>& onTable = {},
                       const QMap<QString, QString>& passwords = {});

} // namespace orbelin
