#pragma once

#include <QString>

namespace orbelin {

/// Who works where: the machine's name, " # ", and the user's name in the operating system.
QString workstationId();

/// The user's own folder, which holds the sessions' temporary folders and may hold a `kiv.ini`.
QString userFolder();
/// Where this PC's own `kiv.ini` may lie.
QString localSettingsFolder();
/// Where logs go when no setting names a folder.
QString localDataFolder();

/// The installed printer of this name, as the system spells it; empty when there is none.
QString isPrinter(const QString& name, const QStringList& installed);

} // namespace orbelin
