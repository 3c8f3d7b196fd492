/*
 * Turns a code list into drop-down rows, caption first, in the list's order.
 */
#include "reference/forms/choices.h"

namespace orbelin {

Choices choicesOf(const CodeList& list)
{
    std::vector<Choice> rows;
    for (const CodeEntry& entry : list)
        rows.push_back({entry.caption, entry.code});
    return Choices(std::move(rows));
}

} // namespace orbelin
