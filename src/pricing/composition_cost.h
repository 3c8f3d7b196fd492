#pragma once

#include "pricing/composition.h"
#include "pricing/purchase_price.h"

// What a composite article costs. Every roll-up throws CircularComposition before it has written anything.

namespace orbelin {

struct CompositionCost {
    Decimal material; ///< -1 for a plain article that does not exist
    Decimal accessories;
    Decimal minutes; ///< of assembly
};

struct CostOptions {
    bool recompute = false; ///< price the parts from their suppliers and store that, in place of their stored prices
    PriceBasis basis = PriceBasis::Net;
    bool lowest = false; ///< a plain article costs its lowest supplier price in place of the mean
};

/// The cost of a composition, or of the plain article when `link` is empty. The rows of sub-compositions always get
/// their new totals; a row that somebody is editing is left alone.
CompositionCost LinkPrijs(Context& ctx, const ArticleKey& article, const QString& link,
                          const CostOptions& options = {});
/// The name under which the price runs ask for it.
inline CompositionCost LinkKost(Context& ctx, const ArticleKey& article, const QString& link,
                                const CostOptions& options = {})
{
    return LinkPrijs(ctx, article, link, options);
}

/// A selling price from material, accessories and labour plus a margin %, to `ms_prtdec` decimals.
/// One of the named procedures that the program offers; nothing in the program calls it now.
Decimal ArtPrijs(Context& ctx, const ArticleKey& article, const Decimal& margin = 0);

/// The mean net supplier price, summed over the parts for a composite that is not kept in stock. Writes nothing.
/// One of the named procedures that the program offers; nothing in the program calls it now.
Decimal ArtikelPrijs(Context& ctx, const ArticleKey& article);
inline constexpr auto& BerekenKost = ArtikelPrijs;

/// The cost of a composite from the stored purchase prices of its parts' articles, which the parts then keep.
/// One of the named procedures that the program offers; nothing in the program calls it now.
CompositionCost stBerekenPrijs(Context& ctx, const ArticleKey& article);

/// VykLinkKost() for a plain article; for a composition its recomputed material cost, without regard to currencies.
/// One of the named procedures that the program offers; nothing in the program calls it now.
Decimal VykLinkKost2(Context& ctx, const ArticleKey& article, const QString& link, PriceBasis basis = PriceBasis::Net);

/// Recomputes the cost and `ar_vkp` of every article, and tells at the end which ones had to be passed over.
void UpdatePrijzen(Context& ctx);

} // namespace orbelin
