#include "activity_counters.h"
#include "large_firm.h"
#include "reading_clerk.h"

#include "core/prompt.h"
#include "finance/accounting_transfer.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "schema/f_dfpx.h"
#include "schema/f_hfpx.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

constexpr int invoicesPerRun = 1000;

constexpr int busyArticles = 100;

/// Printed invoices of ten lines at two VAT rates, numbered from `first`, as a day of the firm has them: half of the
/// lines sell one of its hundred busiest articles, which each come some fifty times a day, the other half articles
/// from all over the catalogue.
void addInvoices(Context& ctx, qint64 first)
{
    const std::vector<LargeFirmArticle>& articles = scatteredArticles();
    const auto articleOf = [&](qint64 invoice, int line) -> const LargeFirmArticle& {
        if (line % 2 == 1)
            return articles[(invoice * 7 + line) % busyArticles];
        return articles[busyArticles + (invoice * 10 + line) % (articles.size() - busyArticles)];
    };
    ctx.db.transaction([&] {
        std::vector<db::Row> headers;
        std::vector<db::Row> lines;
        for (qint64 each = 0; each < invoicesPerRun; ++each) {
            using namespace f_hfpx;
            const QString number = NullLead(Decimal(first + each), 8);
            headers.emplace_back(f_hfpx::table)
                .set(hf_doc, "F")
                .set(hf_nr, number)
                .set(hf_klt, NullLead(Decimal(each * 17 % LargeFirmSize{}.customers + 1), 6))
                .set(hf_naam, "Klant")
                .set(hf_dat, largeFirmDay)
                .set(hf_mnt, ctx.ms.ms_munt)
                .set(hf_taal, "N")
                .set(hf_stbtw, "3")
                .set(hf_glkort, 2)
                .set(hf_afd, "*");
            for (int line = 1; line <= 10; ++line)
                lines.push_back(benchInvoiceLine(number, line, articleOf(each, line)));
        }
        ctx.db.insertAll(headers);
        ctx.db.insertAll(lines);
    });
}

/// Per invoice of ten lines, in a transfer of a thousand: booked, copied into the history and removed.
void postInvoices(benchmark::State& state)
{
    LargeFirmCopy firm;
    Context& setup = firm.context();
    ReadingClerk clerk;
    Context ctx(setup.db, setup.appl, setup.sysvar, setup.ms, setup.clock, clerk);
    qint64 first = 500'000;
    ActivitySum done;
    while (state.KeepRunningBatch(invoicesPerRun)) {
        state.PauseTiming();
        addInvoices(ctx, first);
        const QString from = NullLead(Decimal(first), 8);
        const QString to = NullLead(Decimal(first + invoicesPerRun - 1), 8);
        first += invoicesPerRun;
        state.ResumeTiming();
        const db::Activity before = ctx.db.activity();
        const TransferResult result = transferToAccounting(ctx, {from, to});
        done.add(ctx.db.activity() - before);
        if (result.booked.size() != invoicesPerRun)
            state.SkipWithError("not every invoice was booked");
    }
    done.report(state);
}
BENCHMARK(postInvoices)->Name("finance/post")->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(invoicesPerRun);

} // namespace
} // namespace orbelin::bench
