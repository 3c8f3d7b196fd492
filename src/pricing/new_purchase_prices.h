#pragma once

#include "core/context.h"
#include "pricing/article_runs.h"

// A supplier's new prices wait in his rows (`lar_nwakp`, `lar_nwkor`; 0 is nothing waiting) until the buyer applies
// them to a group, or to all groups at once.

namespace orbelin {

/// Makes the waiting prices and discounts the current ones in every supplier row of the group (all rows for the
/// empty group), and gives each article concerned its new means. A row in a currency without a rate keeps what
/// waits in it. `shown` gets the supplier rows done and their total, for a form that shows the progress itself.
RunReport applyNewPurchasePrices(Context& ctx, const QString& group,
                                 std::function<void(qint64 done, qint64 total)> shown = {});

} // namespace orbelin
