#pragma once

#include "platform/db/record.h"
#include "pricing/selling_price.h"

#include <functional>

namespace orbelin {

/// Which articles to price. The expressions may name fields of `f_arpx` and of the article's group `f_grpx`.
struct CatalogueSelection {
    db::Expr where;
    db::Order order;               ///< by group and code when empty
    std::vector<db::Expr> columns; ///< what the visitor reads from the record besides `ar_grc` and `ar_cod`
};

/// Return false to stop.
using PricedArticleVisitor = std::function<bool(const db::Record& article, const SellingPrice& price)>;

/// Gives every selected article the price of VykKlPrijsArt(), in a fixed number of statements. The request's own
/// article plays no part.
void priceCatalogue(Context& ctx, const PriceRequest& request, const CatalogueSelection& selection,
                    const PricedArticleVisitor& visit);

} // namespace orbelin
