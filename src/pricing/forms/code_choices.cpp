/*
 * Wraps a function that fetches codes as Choices; the codes are fetched when the choices are
 * requested, not here.
 */
#include "pricing/forms/code_choices.h"

namespace orbelin {

Choices codeChoices(std::function<CodeList(Context&)> codes)
{
    return Choices([codes = std::move(codes)](Context& ctx) {
        std::vector<Choice> rows;
        for (const CodeEntry& entry : codes(ctx))
            rows.push_back({entry.caption, entry.code});
        return rows;
    });
}

} // namespace orbelin
