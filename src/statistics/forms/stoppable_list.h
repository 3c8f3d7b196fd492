#pragma once

#include "core/context.h"
#include "core/prompt.h"

#include <QString>

#include <optional>
#include <utility>

namespace orbelin {

/// Builds a list over the history under the window "Even geduld. Bezig met opbouw rapport ...", which the user can
/// stop with Escape once the reading takes long enough to notice. Empty when he stopped it, so that nothing of a list
/// stopped halfway is printed. A list that has a passing notice of its own while it is built names it in `notice`;
/// that notice stays until the caller clears it, or goes at once when the user stopped the list.
template <class Build>
auto buildStoppableList(Context& ctx, Build build, const QString& notice = {})
    -> std::optional<decltype(build(std::declval<Progress*>()))>
{
    if (!notice.isEmpty())
        ctx.prompt.notice(notice);
    Progress progress(ctx.prompt, "Even geduld. Bezig met opbouw rapport ...");
    auto built = build(&progress);
    if (progress.stopped()) {
        if (!notice.isEmpty())
            ctx.prompt.notice({});
        return std::nullopt;
    }
    return built;
}

} // namespace orbelin
