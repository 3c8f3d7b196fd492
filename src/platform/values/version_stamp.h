#pragma once

#include <QString>

namespace orbelin {

/// Whether one version of the program's definitions, as the first line of `Meta.ID` names it, comes after another.
/// Moments (2027-01-04T08:00:00 or 04/01/2027 08:00:00) are compared as moments, anything else as text.
bool isLaterVersion(const QString& version, const QString& than);

} // namespace orbelin
