#include "large_firm.h"

#include "statistics/margin_statistics.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

/// "Margeberekening per artikel" over the last year: a row per history line, by group, article and date.
void marginPerArticle(benchmark::State& state)
{
    Context& ctx = largeFirm();
    const ArticleMarginSelection selection{.sel_vandat = largeFirmDay.addYears(-1).addDays(1),
                                           .sel_totdat = largeFirmDay};
    for (auto _ : state)
        state.counters["rows"] = double(articleMargins(ctx, selection).size());
}
BENCHMARK(marginPerArticle)->Name("statistics/margin_articles")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
