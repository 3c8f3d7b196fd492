#pragma once

#include "core/context.h"
#include "core/prompt.h"

#include <optional>
#include <utility>

namespace orbelin {

/// Builds a list over the history under the window "Even geduld. Bezig met opbouw rapport ...", which the user can
/// stop with Escape once the reading takes long enough to notice. Empty when he stopped it, so that nothing of a list
/// stopped halfway is printed; otherwise the passing notice stays until the caller clears it.
template <class Build>
auto buildStoppableList(Context& ctx, Build build) -> std::optional<decltype(build(std::declval<Progress*>()))>
{
    ctx.prompt.notice("Even geduld. Bezig met opbouw rapport ... ");
    Progress progress(ctx.prompt, "Even geduld. Bezig met opbouw rapport ...");
    auto built = build(&progress);
    if (progress.stopped()) {
        ctx.prompt.notice({});
        return std::nullopt;
    }
    return built;
}

} // namespace orbelin
