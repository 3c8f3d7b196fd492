#pragma once

#include "platform/values/value.h"

#include <span>
#include <vector>

namespace orbelin {

/// A short list to choose from; its rows usually hold a description and a code.
using ValueTable = std::vector<std::vector<Value>>;

/// The number of the first row whose cell equals `value` exactly, else 0. Rows and columns count from 1.
int xSCAN(const ValueTable& table, const Value& value, int column = 1);

/// Choice 1 to 9; the empty text for any other number and for a choice that is not there.
Value Keuze(int number, std::span<const Value> choices);

/// Whether the value lies between the bounds, both included.
bool BT(const Value& value, const Value& low, const Value& high);

} // namespace orbelin
