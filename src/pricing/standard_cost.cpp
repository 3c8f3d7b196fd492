/*
 * Adds up cost, accessories and assembly minutes over a composition by recursion: each part is
 * costed as a plain article or, when it has a link of its own, as a composition, and what it
 * contributes is multiplied by its quantity.
 */
#include "pricing/standard_cost.h"

#include "core/amounts.h"
#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_sarpx.h"

namespace orbelin {

namespace {

StandardCost articleCost(Context& ctx, const ArticleKey& article, const StandardCostOptions& options)
{
    using namespace f_arpx;
    const std::optional<db::Row> found = ctx.db.find(tag::arcod, {article.group, article.code});
    if (!found)
        return {.cost = -1};
    const Decimal& net = (*found)[ar_akp];
    const Decimal& discount = (*found)[ar_kort];
    // At 100 % discount no gross price leads back to the net one: the net price stands.
    const Decimal cost = options.netPrices || discount >= 100 ? net : net / (100 - discount) * 100;
    return {.cost = cost, .accessories = (*found)[ar_prtoe], .minutes = (*found)[ar_mont]};
}

StandardCost cost(Context& ctx, const ArticleKey& article, const QString& link, const StandardCostOptions& options,
                  const CompositionPath& path)
{
    if (link.trimmed().isEmpty())
        return articleCost(ctx, article, options);

    using namespace f_sarpx;
    // Each branch gets its own path, so one composition may occur in two parts side by side, only
    // not inside itself.
    const CompositionPath inside = path.into(link);
    StandardCost total;
    // The parts are a working copy: what they learn here is never written back.
    for (db::Row& part : compositionParts(ctx, link)) {
        const bool composed = !part[sar_link].trimmed().isEmpty();
        const StandardCost sub = cost(ctx, {part[sar_grc], part[sar_art]}, part[sar_link], options, inside);
        // A cost of -1 marks a part without an article, which keeps its stored price. A composed
        // part takes its fresh cost even without `recompute`.
        if ((options.recompute || composed) && sub.cost >= 0) {
            part.set(sar_akp, sub.cost);
            if (composed)
                part.set(sar_toeb, sub.accessories).set(sar_mon, sub.minutes);
        }
        const Decimal price = options.recompute && sub.cost >= 0 ? sub.cost : part[sar_akp];
        const Decimal& quantity = part[sar_aant];
        // The flag moves only the part's price to the accessories; the part's own accessories are
        // added there either way.
        if (part[sar_prtoeb])
            total.accessories += quantity * price;
        else
            total.cost += quantity * price;
        total.accessories += quantity * part[sar_toeb];
        total.minutes += quantity * part[sar_mon];
    }
    return total;
}

} // namespace

StandardCost StLinkPrijs(Context& ctx, const ArticleKey& article, const QString& link,
                         const StandardCostOptions& options)
{
    return cost(ctx, article, link, options, {});
}

} // namespace orbelin
