#pragma once

#include "core/context.h"

#include <QString>

namespace orbelin {

/// Empty for the first print after a reset, "COPIE" for every later one.
/// One of the named procedures that the program offers; nothing in the program calls it now.
QString Copie(Context& ctx, bool reset = false);

/// False and true by turns, as for the shading of lines: the procedure `switch` of the named set that the program
/// offers, under a name that C++ allows; nothing in the program calls it now.
bool alternate(Context& ctx);

/// Switches the report-design mode on or off, and says so.
void ModifyReport(Context& ctx);

} // namespace orbelin
