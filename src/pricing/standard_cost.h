#pragma once

#include "platform/values/decimal.h"
#include "pricing/article_key.h"
#include "pricing/composition.h"

// The standard cost of an article or of a composition, from the articles' own stored purchase prices, as a purchase
// order takes it for an article that the supplier has no price for. It reads and writes nothing else.

namespace orbelin {

struct StandardCost {
    Decimal cost; ///< -1 for a plain article that does not exist
    Decimal accessories;
    Decimal minutes; ///< of assembly
};

struct StandardCostOptions {
    /// Price the parts from their articles in place of the prices that the parts keep.
    bool recompute = false;
    /// The net purchase price; otherwise the gross price from which the article's discount leads back to it.
    bool netPrices = false;
};

/// The cost of the plain article when `link` is empty, else of the composition `link`. Throws CircularComposition for
/// a composition that is one of its own parts.
StandardCost StLinkPrijs(Context& ctx, const ArticleKey& article, const QString& link,
                         const StandardCostOptions& options = {});

} // namespace orbelin
