#include "large_firm.h"

#include "core/global_settings.h"
#include "platform/values/fixed_text.h"
#include "pricing/catalogue_prices.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

/// A line of a document, for a hundred customers of whom every tenth has rules of his own.
void line(benchmark::State& state)
{
    Context& ctx = largeFirm();
    const std::vector<LargeFirmArticle>& articles = scatteredArticles();
    std::vector<PriceRequest> requests;
    for (const auto& [group, code] : articles) {
        const QString customer = NullLead(std::ssize(requests) % 100 + 1, 6);
        requests.push_back(
            {.customer = customer, .article = {group, code}, .currency = ctx.ms.ms_munt, .quantity = 25});
    }
    size_t next = 0;
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(VykKlPrijsArt(ctx, requests[next++ % requests.size()]));
}
BENCHMARK(line)->Name("pricing/line");

/// Per article, while the whole catalogue is priced for a customer with rules of his own.
void catalogueArticle(benchmark::State& state)
{
    Context& ctx = largeFirm();
    const PriceRequest request{.customer = "000010", .currency = ctx.ms.ms_munt};
    while (state.KeepRunningBatch(LargeFirmSize{}.articles)) {
        priceCatalogue(ctx, request, {}, [](const db::Record&, const SellingPrice& price) {
            benchmark::DoNotOptimize(&price);
            return true;
        });
    }
}
BENCHMARK(catalogueArticle)->Name("pricing/catalogue_article");

} // namespace
} // namespace orbelin::bench
