#pragma once

#include "core/context.h"
#include "platform/db/row.h"
#include "pricing/quantity_zones.h"

#include <array>
#include <optional>

// What the purchase page shows of a supplier row (`f_larpx`), and the article's means that follow from its rows.

namespace orbelin {

/// Gives the row its gross price in the standard currency (`lar_btp`) from the price in its own currency
/// (`lar_akpvv`) at today's rate. False, and the row as it was, when that currency has no rate; the user was told.
bool convertOfferPrice(Context& ctx, db::Row& offer);

/// The gross price less the discount, to 4 decimals.
Decimal offerNetPrice(const db::Row& offer);

/// The net price of each zone, its extra discount in cascade after the row's discount, to 2 decimals. Nothing for a
/// zone without an extra discount.
std::array<std::optional<Decimal>, zoneCount> zoneNetPrices(const db::Row& offer);

/// Sets the article's `ar_akp` and `ar_vkp` to the means of its supplier rows as they are stored. The caller saves.
void refreshMeans(Context& ctx, db::Row& article);

/// The same for an article that is shown and not being edited: stores the means that differ, and gives the shown
/// record the stored values. A mean of 0, which says only that no row counts, never replaces a stored price.
void storeMeans(Context& ctx, db::Row& article);

} // namespace orbelin
