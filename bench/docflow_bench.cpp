/*
 * Times the invoicing of delivery notes on a private copy of the large firm. A batch writes a
 * thousand new notes with the timer paused, then invoices them in one timed call, and only the
 * database activity of that call goes into the counters. The notes that came with the firm are
 * invoiced before the loop, so that they do not weigh on the first batch.
 */
#include "activity_counters.h"
#include "large_firm.h"
#include "reading_clerk.h"

#include "core/prompt.h"
#include "docflow/invoicing.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "schema/f_dlpx.h"
#include "schema/f_hlpx.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

constexpr int notesPerRun = 1000;

/// Delivery notes of ten lines for as many customers, numbered from `first`.
void addNotes(Context& ctx, qint64 first)
{
    const std::vector<LargeFirmArticle>& articles = scatteredArticles();
    ctx.db.transaction([&] {
        std::vector<db::Row> lines;
        for (qint64 each = 0; each < notesPerRun; ++each) {
            using namespace f_hlpx;
            const QString number = NullLead(Decimal(first + each), 8);
            ctx.db.insert(db::Row(f_hlpx::table)
                              .set(hl_nrl, number)
                              .set(hl_klt, NullLead(Decimal(each * 17 % LargeFirmSize{}.customers + 1), 6))
                              .set(hl_naam, "Klant")
                              .set(hl_dat, largeFirmDay)
                              .set(hl_mnt, "EUR")
                              .set(hl_taal, "N")
                              .set(hl_stbtw, "3"));
            for (int line = 1; line <= 10; ++line) {
                using namespace f_dlpx;
                // Note 0 takes entries 1 to 10 and note 1 entries 11 to 20, so a run uses 10,000
                // of the 20,000 scattered articles and repeats none.
                const LargeFirmArticle& article = articles[(each * 10 + line) % articles.size()];
                const QString code = NullLead(Decimal(line * 20), 6);
                lines.emplace_back(f_dlpx::table)
                    .set(dl_nrl, number)
                    .set(dl_rub, "000020")
                    .set(dl_det, code)
                    .set(dl_key, number + "000020" + code)
                    .set(dl_grc, article.group)
                    .set(dl_art, article.code)
                    .set(dl_oms, "Artikel " + article.code)
                    .set(dl_aant, 2)
                    .set(dl_vkp, Decimal(12))
                    .set(dl_btw, "3");
            }
        }
        ctx.db.insertAll(lines);
    });
}

/// Per invoice of one note of ten lines, in a run of a thousand notes, without printing.
void invoiceNotes(benchmark::State& state)
{
    LargeFirmCopy firm;
    Context& setup = firm.context();
    ReadingClerk clerk;
    Context ctx(setup.db, setup.appl, setup.sysvar, setup.ms, setup.clock, clerk);
    invoiceDeliveryNotes(ctx, {}); // the notes that the firm has already
    qint64 first = 90'000'000;
    ActivitySum done;
    while (state.KeepRunningBatch(notesPerRun)) {
        state.PauseTiming();
        addNotes(ctx, first);
        // The numbers move on by a whole batch, so that a further batch would not reuse any.
        first += notesPerRun;
        state.ResumeTiming();
        // Taken after addNotes, so that its inserts stay out of the sum.
        const db::Activity before = ctx.db.activity();
        benchmark::DoNotOptimize(invoiceDeliveryNotes(ctx, {.invoiceDate = largeFirmDay}));
        done.add(ctx.db.activity() - before);
    }
    done.report(state);
}
// The iteration count equals the batch size, so the loop body runs once and its time is divided by
// 1000.
BENCHMARK(invoiceNotes)->Name("docflow/invoice")->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(notesPerRun);

} // namespace
} // namespace orbelin::bench
