#pragma once

#include "core/context.h"
#include "platform/db/row.h"

namespace orbelin {

/// Gives the article a selling price for each price category (`ar_vkp1` to `ar_vkp9`): its net purchase price plus
/// the markup of its price group, and VAT on top when the dossier's prices include it. False, and nothing changed,
/// when the article's price group does not exist. The caller saves.
/// One of the named procedures that the program offers; nothing in the program calls it now.
bool berekenprijzen(Context& ctx, db::Row& article);

} // namespace orbelin
