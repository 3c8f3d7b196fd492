#pragma once

#include "core/context.h"

namespace orbelin {

/// The municipalities of a postcode, in name order; none for an empty postcode. Postcodes are compared trimmed.
QStringList municipalitiesOf(Context& ctx, const QString& postcode);

} // namespace orbelin
