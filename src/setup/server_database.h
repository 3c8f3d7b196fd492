#pragma once

#include "core/dossier.h"

#include <functional>

namespace orbelin {

/// Copies an embedded dossier into a new or empty PostgreSQL database, compares every table, and only then makes the
/// dossier use it. Nobody else may have the dossier open. Returns the path under which the SQLite file was set aside.
/// Throws SetupError, FileError or db::Error; the dossier then stays embedded.
QString moveToPostgres(const Dossier& dossier, const QString& connection,
                       const std::function<void(const QString& table)>& onTable = {});

} // namespace orbelin
