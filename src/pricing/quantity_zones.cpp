/*
 * Picks the discount or price that holds for a quantity, for suppliers' own zones and for
 * promotions, whose terms fall back on a base value.
 */
#include "pricing/quantity_zones.h"

#include "platform/values/number_text.h"

namespace orbelin {

std::optional<Decimal> zoneValue(const Zones& zones, const Decimal& quantity)
{
    const Zone* best = nullptr;
    for (const Zone& zone : zones) {
        const bool reached = !zone.minimum.isZero() && zone.minimum <= quantity;
        // The zones need not be in order of their minimums.
        if (reached && (!best || zone.minimum >= best->minimum))
            best = &zone;
    }
    return best ? std::optional(best->value) : std::nullopt;
}

Decimal packingMinimum(const QString& packing, int zone)
{
    constexpr std::array<int, zoneCount> packs{1, 3, 5, 10, 20};
    return xVAL(packing) * packs[zone];
}

std::optional<Decimal> PromotionTerms::valueFor(const Decimal& quantity) const
{
    Zones offered = zones;
    for (Zone& zone : offered) {
        // An emptied zone has minimum 0, so zoneValue falls back to a lower zone that does have a
        // price.
        if (prices && zone.value.isZero())
            zone = {};
    }
    if (const std::optional<Decimal> value = zoneValue(offered, quantity))
        return value;
    return base.isZero() ? std::nullopt : std::optional(base);
}

} // namespace orbelin
