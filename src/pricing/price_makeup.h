#pragma once

#include "core/context.h"

// The article variants of a price make-up group (`f_propdpx`), kept beside the groups of the base parameters.

namespace orbelin {

/// The description that a variant of this article takes: its Dutch description, or empty when there is no such article.
QString variantDescription(Context& ctx, const QString& group, const QString& code);

} // namespace orbelin
