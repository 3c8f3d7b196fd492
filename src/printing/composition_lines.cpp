/*
 * Breaks a composite article down into priced, indented print lines. The two public functions read
 * a delivery note's or an invoice's own fields into the same DocumentTerms, and breakDown() then
 * walks the composition recursively, with prices built from the innermost parts outwards. Price
 * and lines are separate results: the price is worked out in full even when no lines are asked
 * for.
 */
#include "printing/composition_lines.h"

#include "core/amounts.h"
#include "core/global_settings.h"
#include "pricing/composition.h"
#include "schema/f_dfpx.h"
#include "schema/f_dlpx.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_rfpx.h"
#include "schema/f_rlpx.h"
#include "schema/f_sarpx.h"

namespace orbelin {

using namespace f_sarpx;

namespace {

/// What the parts take from the document, whatever its kind.
struct DocumentTerms {
    // Copied as the start of each part's line, so what is set here (section, VAT code, back order)
    // is the same for the whole breakdown.
    PartLine common;
    LineWording wording;
    Decimal materialMarkup;
    Decimal accessoriesMarkup;
    Decimal labourMarkup;
    Decimal hourlyCost;
    Decimal travelCost; ///< one way
};

PartLine printLine(const DocumentTerms& terms, const db::Row& part, int level)
{
    // Level 2 gives four blanks. They go before group and description, while the article code
    // stays without indentation.
    const QString indent(2 * level, u' ');
    const QString words = indent + part[sar_omn];
    const QString code = indent + part[sar_grc] + ' ' + part[sar_art];

    PartLine line = terms.common;
    line.group = indent + part[sar_grc];
    line.article = part[sar_art];
    line.unit = part[sar_vke];
    line.quantity = part[sar_aant];
    line.description = terms.wording == LineWording::Code ? code : words;
    // A part without an article code keeps its words alone, so no line with just a group is
    // printed above them.
    if (terms.wording == LineWording::Both && !part[sar_art].isEmpty())
        line.description = code + "\r\n" + words;
    return line;
}

Decimal plainPrice(const DocumentTerms& terms, const db::Row& part)
{
    // The flag moves the purchase price from material to accessories, and so under the other
    // markup. With price 10 and surcharge 2, off gives material 10 and accessories 2; on gives 0
    // and 12.
    const Decimal material = part[sar_prtoeb] ? 0 : part[sar_akp];
    const Decimal accessories = part[sar_toeb] + part[sar_akp] - material;
    // Travel is stored one way and counts twice. At 40 an hour and 5 of travel, before markup, an
    // hour costs 50, and 30 minutes of labour add 25.
    const Decimal hour = PlusPercent(terms.hourlyCost + 2 * terms.travelCost, terms.labourMarkup);
    return PlusPercent(material, terms.materialMarkup) + PlusPercent(accessories, terms.accessoriesMarkup) +
           hour * part[sar_mon] / 60;
}

Breakdown breakDown(Context& ctx, const DocumentTerms& terms, const QString& link, const BreakdownOptions& options,
                    const CompositionPath& outer = {})
{
    // Extends the path with this link before the parts are read; a composition that contains
    // itself is stopped here instead of recursing without end.
    const CompositionPath path = outer.into(link);
    Breakdown whole;
    for (const db::Row& part : compositionParts(ctx, link)) {
        // Detail and prices can be switched off going down, never on again: a part that hides its
        // detail hides everything below it too.
        const BreakdownOptions deeper{options.level + 1, options.print && part[sar_afddet],
                                      options.prices && part[sar_afdpr]};
        // A part that is itself a composition takes its price from its own parts; its own price
        // fields are not used.
        const Breakdown inner = part[sar_link].isEmpty() ? Breakdown{.price = plainPrice(terms, part)}
                                                         : breakDown(ctx, terms, part[sar_link], deeper, path);
        // Rounded per unit before multiplying, so that the total agrees with the printed unit
        // prices.
        const Decimal price = inner.price.rounded(ctx.ms.ms_prtdec);
        // A quantity below 1 counts as 1 in the total: price 2.50 with quantity 0 adds 2.50, with
        // quantity 3 it adds 7.50. The printed line keeps the real quantity.
        whole.price += price * std::max<Decimal>(part[sar_aant], 1);
        if (!options.print)
            continue;
        whole.lines.push_back(printLine(terms, part, options.level));
        if (options.prices)
            whole.lines.back().price = price;
        // The inner lines follow directly after their own part, which is what makes the
        // indentation readable as a tree.
        whole.lines.insert(whole.lines.end(), inner.lines.begin(), inner.lines.end());
    }
    return whole;
}

} // namespace

Breakdown lbDetailLijn(Context& ctx, const BreakdownPlace& place, const QString& link, const BreakdownOptions& options)
{
    using namespace f_dlpx;
    using namespace f_hlpx;
    using namespace f_rlpx;
    const DocumentTerms terms{.common = {.section = place.section[rl_rnr],
                                         .sectionTitle = place.section[rl_oms],
                                         .sectionDetail = place.section[rl_afddet],
                                         .sectionPrices = place.section[rl_afdpr] && place.afdpr,
                                         .vatCode = place.line[dl_btw],
                                         .backOrder = place.line[dl_backorder]},
                              .wording = place.afdart,
                              .materialMarkup = place.line[dl_verhmat],
                              .accessoriesMarkup = place.line[dl_verhtoe],
                              .labourMarkup = place.line[dl_verhwer],
                              .hourlyCost = place.header[hl_uurkost],
                              .travelCost = place.header[hl_kmkost] * place.header[hl_afst]};
    return breakDown(ctx, terms, link, options);
}

Breakdown fkDetailLijn(Context& ctx, const BreakdownPlace& place, const QString& link, const BreakdownOptions& options)
{
    using namespace f_dfpx;
    using namespace f_hfpx;
    using namespace f_rfpx;
    // An invoice line passes no back order, which keeps its default, and section prices depend on
    // the section alone, without `place.afdpr`.
    const DocumentTerms terms{.common = {.section = place.section[rf_rnr],
                                         .sectionTitle = place.section[rf_oms],
                                         .sectionDetail = place.section[rf_afddet],
                                         .sectionPrices = place.section[rf_afdpr],
                                         .vatCode = place.line[df_btw]},
                              .wording = place.afdart,
                              .materialMarkup = place.line[df_verhmat],
                              .accessoriesMarkup = place.line[df_verhtoe],
                              .labourMarkup = place.line[df_verhwer],
                              .hourlyCost = place.header[hf_uurkost],
                              .travelCost = place.header[hf_kmkost] * place.header[hf_afst]};
    return breakDown(ctx, terms, link, options);
}

} // namespace orbelin
