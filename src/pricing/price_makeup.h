#pragma once

#include "core/context.h"
#include "platform/db/row.h"

// The article variants of a price make-up group (`f_propdpx`), kept beside the groups of the base parameters.

namespace orbelin {

/// Adds an empty variant to the make-up group under the group's highest line code plus 20, and returns it stored.
db::Row addPriceMakeUpVariant(Context& ctx, const QString& makeUpGroup);

/// The description that a variant of this article takes: its Dutch description, or empty when there is no such article.
QString variantDescription(Context& ctx, const QString& group, const QString& code);

} // namespace orbelin
