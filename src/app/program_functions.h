#pragma once

#include "core/context.h"

namespace orbelin {

/// Adds what the subsystems offer to the expressions of this user's layouts, texts and quick menu: the facts of
/// articles, packaging and parties; and the samples of the layout editor for the documents printed above the prints.
void addProgramFunctions(Context& ctx);

} // namespace orbelin
