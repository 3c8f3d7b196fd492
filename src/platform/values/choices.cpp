#include "platform/values/choices.h"

namespace orbelin {

int xSCAN(const ValueTable& table, const Value& value, int column)
{
    const auto cell = static_cast<size_t>(column - 1);
    for (size_t row = 0; row < table.size(); ++row) {
        if (cell < table[row].size() && table[row][cell] == value)
            return static_cast<int>(row + 1);
    }
    return 0;
}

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
