#pragma once

#include "core/context.h"

#include <QString>

// The customers' price categories 1 to 9 as the forms label them.

namespace orbelin {

inline constexpr int priceCategoryCount = 9;

/// The short name of category `number` (1 to 9); empty for a category that the firm does not use.
QString categoryShortName(const Context& ctx, int number);

} // namespace orbelin
