#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

// The planned material consumption of a project: per article the quantity planned and its average purchase price,
// filled by exploding compositions of articles with their nested sub-compositions.

namespace orbelin {

/// How an explosion ended.
enum class Explosion {
    Done,
    /// The composition contains itself, directly or through its sub-compositions; nothing was written.
    Circular,
    /// A part's price could not be converted; nothing was written.
    NoRate,
};

/// Adds the composition's parts, times the quantity of composites, to the project's planned consumption, in one
/// transaction: an article planned already gets the weighted average of its price and the part's.
/// One of the named procedures that the program offers; nothing in the program calls it now.
Explosion BerVerbr(Context& ctx, const QString& composition, const Decimal& quantity, const QString& project);

} // namespace orbelin
