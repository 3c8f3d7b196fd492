/*
 * Sets page breaks on a report layout's title and summary bands, and does nothing when the band is
 * missing.
 */
#include "printing/band_switches.h"

#include "platform/report/layout.h"

namespace orbelin {

using report::Band;
using report::BandKind;

void RapSetTitel(report::Layout& layout, bool newPage)
{
    const auto last = std::ranges::find(layout.bands.rbegin(), layout.bands.rend(), BandKind::Title, &Band::kind);
    if (last != layout.bands.rend())
        last->newPage = newPage;
}

void RapSetSlot(report::Layout& layout, bool print, bool newPage)
{
    const auto first = std::ranges::find(layout.bands, BandKind::Summary, &Band::kind);
    if (first == layout.bands.end())
        return;
    first->newPage = print && newPage;
    if (first->height == 0) {
        // The height grows to the lowest item edge: bottoms at 12 and 30 give 30. Without items it
        // stays 0.
        for (const report::Item& item : first->items)
            first->height = std::max(first->height, item.rect.bottom());
    }
}

} // namespace orbelin
