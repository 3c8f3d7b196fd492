/*
 * Picks a value by its number, checked against the list before it becomes an index, and tests
 * whether values lie within bounds.
 */
#include "platform/values/choices.h"

namespace orbelin {

Value Keuze(int number, std::span<const Value> choices)
{
    if (number < 1 || number > 9 || number > std::ssize(choices))
        return {};
    return choices[static_cast<size_t>(number - 1)];
}

bool BT(const Value& value, const Value& low, const Value& high)
{
    return low <= value && value <= high;
}

} // namespace orbelin
