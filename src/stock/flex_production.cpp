#include "stock/flex_production.h"

#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "schema/f_sarpx.h"
#include "stock/movement.h"

namespace orbelin {

void bookFlexProduction(Context& ctx, const QString& grc, const QString& art, const Decimal& meters)
{
    using namespace f_sarpx;
    ctx.db.transaction([&] {
        const std::optional<db::Row> article = ctx.db.find(f_arpx::tag::arcod, {grc, art});
        if (!article)
            return;
        // "W" takes off what it is given, so less the meters raises the stock by them.
        std::vector<StockMovement> movements{{.grc = grc, .art = art, .aantal = -meters, .vtype = MovementType::W}};
        const QString link = (*article)[f_arpx::ar_link];
        if (!link.isEmpty())
            for (const db::Row& part : ctx.db.rows(db::Query(f_sarpx::tag::linkcode, {link})))
                if (!part[sar_art].isEmpty())
                    movements.push_back(
                        {.grc = part[sar_grc], .art = part[sar_art], .aantal = meters, .vtype = MovementType::W});
        moveStock(ctx, std::move(movements));
    });
}

} // namespace orbelin
