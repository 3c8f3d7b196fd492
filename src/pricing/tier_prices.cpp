/*
 * Finds the price tier that an ordered quantity reaches in a customer's row and, for type A, folds
 * the start-up cost into the unit price.
 */
#include "pricing/tier_prices.h"

#include "platform/db/database.h"
#include "schema/f_klprz.h"
#include "schema/klpx.h"

namespace orbelin {

TierPrice tierPrice(const db::Row& tiers, bool switchColumns, const Decimal& quantity, bool allIn)
{
    using namespace f_klprz;
    TierPrice price;
    for (std::size_t tier = 0; tier < kp_van_n.size(); ++tier) {
        const Decimal from = tiers[*kp_van_n[tier]];
        // A starting quantity of 0 marks an unused tier. A later tier overwrites an earlier one,
        // so the column order decides, not the highest start.
        if (from <= 0 || from > quantity)
            continue;
        price.opstart = tiers[switchColumns ? *kp_opsw_n[tier] : *kp_opkl_n[tier]];
        price.tooling = tiers[switchColumns ? *kp_toolsw_n[tier] : *kp_toolkl_n[tier]];
        price.ehp = tiers[switchColumns ? *kp_ehpsw_n[tier] : *kp_ehpkl_n[tier]];
        price.kort = tiers[switchColumns ? *kp_korsw_n[tier] : *kp_korkl_n[tier]];
    }
    if (allIn && !quantity.isZero()) {
        // A unit price of 2 with start-up 50 over 100 units becomes 2.50; the start-up cost is
        // then cleared so that it is not charged twice.
        price.ehp = (price.ehp + price.opstart / quantity).rounded(2);
        price.opstart = 0;
    }
    return price;
}

KivKeyboard::KivKeyboard(QString keyboard, QString klant, QString type, QString munt)
    : keyboard(std::move(keyboard)), klant(std::move(klant)), Type(std::move(type)), Munt(std::move(munt))
{
}

TierPrice KivKeyboard::getprice(Context& ctx, const Decimal& quantity) const
{
    const std::optional<db::Row> customer = ctx.db.find(klpx::tag::code, {klant});
    if (!customer)
        return {};
    const std::optional<db::Row> tiers = ctx.db.find(f_klprz::tag::munt, {keyboard, klant, Munt});
    if (!tiers)
        return {};
    return tierPrice(*tiers, (*customer)[klpx::kl_switch], quantity, Type == "A");
}

} // namespace orbelin
