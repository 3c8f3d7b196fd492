#pragma once

#include "core/context.h"
#include "platform/values/decimal.h"

#include <QString>

namespace orbelin {

/// Books the production of an article made by the meter: its stock rises by the meters and each of its parts
/// (`f_sarpx` under its `ar_link`) falls by the meters themselves, whatever the part's quantity per unit; movements
/// of type "W", in one transaction. An unknown article moves nothing.
void bookFlexProduction(Context& ctx, const QString& grc, const QString& art, const Decimal& meters);

} // namespace orbelin
