#pragma once

#include "platform/values/value.h"

#include <span>

namespace orbelin {

/// Choice 1 to 9; the empty text for any other number and for a choice that is not there.
Value Keuze(int number, std::span<const Value> choices);

/// Whether the value lies between the bounds, both included. One of the named procedures that the program offers;
/// nothing in the program calls it now.
bool BT(const Value& value, const Value& low, const Value& high);

} // namespace orbelin
