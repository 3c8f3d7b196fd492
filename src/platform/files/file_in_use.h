#pragma once

#include <QString>

namespace orbelin {

/// Whether the file exists and cannot be had for reading and writing alone: opening it is refused, another holds a
/// lock on it, or (as far as the system tells, which it does for one's own files) another has it open.
/// Not for a database file that this process has open: closing the file again would drop the engine's locks.
bool isInUse(const QString& path);

} // namespace orbelin
