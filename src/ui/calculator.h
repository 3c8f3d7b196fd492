#pragma once

#include "platform/values/decimal.h"

namespace orbelin {

class Context;

/// Opens the calculator on `start`. Nothing when the user cancels.
std::optional<Decimal> calculate(Context& ctx, Decimal start);

} // namespace orbelin
