#pragma once

#include "core/context.h"

namespace orbelin {

/// The signs with which the session writes numbers and dates as text (`appl.numberStyle`, `appl.dateStyle`), not those
/// of the PC: kind 1, which every form takes when it is made, a decimal point; kind 2, which a print run takes while it
/// runs, a decimal comma. Both set thousands apart with "." and write dates as day.month.year in two digits. Any other
/// kind changes nothing.
void setDateFormat(Context& ctx, int kind);

} // namespace orbelin
