/*
 * Measures the booking of purchase receipts, one order line per iteration. The timed loop uses up
 * the lines of an order; when none are left the clock stops while a fresh order is stored and read
 * back. The database and settings are those of the shared writable firm, with a clerk of its own
 * to answer prompts. A line that is not booked ends the benchmark.
 */
#include "large_firm.h"
#include "reading_clerk.h"

#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "purchasing/purchase_orders.h"
#include "purchasing/receipts.h"
#include "schema/f_bsdpx.h"
#include "schema/f_bshpx.h"
#include "schema/lvpx.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

/// A purchase order of 100 lines on articles from all over the catalogue, as the receipt list shows it.
std::vector<ReceiptLine> orderOf100Lines(Context& ctx, size_t& nextArticle)
{
    // Without a supplier the order is still made, with an empty supplier code on its lines.
    const std::optional<db::Row> supplier = ctx.db.first(db::Query(lvpx::tag::code));
    const QString number = ctx.db.transaction([&] {
        const QString drawn = drawPurchaseOrderNumber(ctx);
        ctx.db.insert(purchaseOrderHeader(ctx, drawn, supplier));
        const std::vector<LargeFirmArticle>& articles = scatteredArticles();
        // Steps of 20 up to 2000 give the 100 lines, numbered 000020 to 002000.
        for (int det = 20; det <= 2000; det += 20) {
            using namespace f_bsdpx;
            // The caller keeps the position, so the next order continues where this one stopped:
            // articles 0 to 99, then 100 to 199, starting over at the end of the list.
            const LargeFirmArticle& article = articles[nextArticle++ % articles.size()];
            db::Row line(table);
            line.set(bd_nr, drawn)
                .set(bd_det, NullLead(det, 6))
                .set(bd_lev, supplier ? (*supplier)[lvpx::lv_cod] : QString())
                .set(bd_grc, article.group)
                .set(bd_art, article.code)
                .set(bd_aant, 10)
                .set(bd_prijs, 12)
                .set(bd_kort, 5)
                .set(bd_updprijs, true);
            insertPurchaseOrderLine(ctx, line);
        }
        return drawn;
    });
    return receiptLines(ctx, {.bst = number});
}

/// One line of a bulk receipt: its stock, log, average and last price, order mark and line in one transaction
/// under the order's edit lock.
void receiptLine(benchmark::State& state)
{
    Context& firm = writableLargeFirm().context();
    ReadingClerk clerk(Answer::No);
    Context ctx(firm.db, firm.appl, firm.sysvar, firm.ms, firm.clock, clerk);
    std::vector<ReceiptLine> lines;
    size_t next = 0;
    size_t nextArticle = 0;
    for ([[maybe_unused]] auto iteration : state) {
        // Also true at the start, when both are 0, so the first order is made here too.
        if (next == lines.size()) {
            state.PauseTiming();
            lines = orderOf100Lines(ctx, nextArticle);
            next = 0;
            state.ResumeTiming();
        }
        const ReceiptLine& line = lines[next++];
        if (receiveOrderLine(ctx, line.line, {.mag1 = 6, .mag2 = 0}).kind != ReceiptOutcome::Booked) {
            state.SkipWithError("a line was not booked");
            break;
        }
    }
}
BENCHMARK(receiptLine)->Name("stock/receipt")->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
