#pragma once

#include "platform/db/field.h"

#include <array>
#include <optional>

namespace orbelin {

constexpr int zoneCount = 5;

/// From a minimum quantity on, a discount % or a price holds. A minimum of 0 means that the zone is not used.
struct Zone {
    Decimal minimum;
    Decimal value;
};
using Zones = std::array<Zone, zoneCount>;
using ZoneFields = std::array<const db::NumberField*, zoneCount>;

/// From a db::Row or a db::Record.
template <class Source>
Zones readZones(const Source& source, const ZoneFields& minimums, const ZoneFields& values)
{
    Zones zones;
    for (int zone = 0; zone < zoneCount; ++zone)
        zones[zone] = {source[*minimums[zone]], source[*values[zone]]};
    return zones;
}

/// The value of the zone with the highest minimum that the quantity reaches; of equal minimums, the later zone.
std::optional<Decimal> zoneValue(const Zones& zones, const Decimal& quantity);

/// The minimum of a zone, counted from 0, for an article that is sold by its packing: 1, 3, 5, 10 and 20 packs.
Decimal packingMinimum(const QString& packing, int zone);

/// What a customer or supplier promotion offers on one article: discounts, or else prices.
struct PromotionTerms {
    QString code;
    bool prices = false;
    Zones zones;
    Decimal base; ///< for a quantity that reaches no zone

    /// Nothing when no zone is reached and the base is 0. A zone without a price is passed over.
    std::optional<Decimal> valueFor(const Decimal& quantity) const;
};

} // namespace orbelin
