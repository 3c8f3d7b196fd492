#pragma once

#include <QString>

#include <optional>

namespace orbelin {

/// Who works where: the machine's name, " # ", and the user's name in the operating system.
QString workstationId();

/// The user's own folder, which holds the sessions' temporary folders and may hold a `kiv.ini`.
QString userFolder();
/// Where this PC's own `kiv.ini` may lie.
QString localSettingsFolder();

/// A component that forms may ask for, as its test describes it.
struct Component {
    QString classId;
    QString description;
    QString serverPath;
};

/// Whether a component is present, by its programmatic name, and what it is. The program carries the only ones there
/// are itself: the month calendar "MSComCtl2.MonthView.2" of the date boxes.
/// One of the named procedures that the program offers; nothing in the program calls it now.
std::optional<Component> IsComObject(const QString& name);

/// The installed printer of this name, as the system spells it; empty when there is none.
QString isPrinter(const QString& name, const QStringList& installed);

} // namespace orbelin
