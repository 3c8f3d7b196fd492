#include "setup/sample/trade.h"

#include "platform/values/clock.h"
#include "schema/f_arpx.h"
#include "schema/f_fhpx.h"
#include "setup/sample/market.h"

namespace orbelin::sample {

namespace {

void noteLastSalesOfArticles(db::Database& database)
{
    using namespace f_arpx;
    using namespace f_fhpx;
    const auto lastSale =
        db::Query(f_fhpx::table).where(fh_gro == ar_grc && fh_art == ar_cod).select({maximum(fh_dat)});
    database.update(f_arpx::table, {}, {db::assign(ar_datv, scalar(lastSale))});
}

} // namespace

void addTrade(Context& ctx, const TradeVolume& volume)
{
    Market market(ctx, ctx.clock.today().addDays(-openDays - volume.detailedDays - 1));
    // The history grows row by row, as years of postings grow it: its indexes by date and number fill up at their
    // end, those by article and customer all over, as full as their splits leave them. Indexes built in one go after
    // the load would be packed full, as only a rebuild leaves them, and each posting would then split their pages.
    addHistory(market, volume);
    market.rows.flush();
    addOpenDocuments(market, volume);
    market.close();
    noteLastSalesOfArticles(ctx.db);
}

} // namespace orbelin::sample
