#include "large_firm.h"

#include "platform/db/database.h"
#include "purchasing/purchase_proposal.h"
#include "raw_sqlite.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

/// Every field of every article, read as it is stored: what a pass over the whole catalogue costs the engine alone.
void rawArticleScan(benchmark::State& state)
{
    RawSqlite database(largeFirmDossier().sqliteFile());
    const auto select = database.prepare("SELECT * FROM f_arpx");
    for (auto _ : state) {
        int articles = 0;
        for (; database.step(select); ++articles)
            RawSqlite::readRow(select);
        state.counters["articles"] = articles;
    }
}
BENCHMARK(rawArticleScan)->Name("floor/article_scan")->Unit(benchmark::kMillisecond)->UseRealTime();

/// The whole purchase proposal of the large firm, of which one article in ten is below its minimum: emptied and
/// built again in one transaction.
void purchaseProposal(benchmark::State& state)
{
    Context& ctx = writableLargeFirm().context();
    for (auto _ : state) {
        const ProposalBuild build = buildPurchaseProposal(ctx, {});
        state.counters["lines"] = build.lines;
        state.counters["suppliers"] = build.headers;
    }
}
BENCHMARK(purchaseProposal)->Name("stock/purchase_proposal")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
