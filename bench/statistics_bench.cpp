#include "large_firm.h"

#include "statistics/sales_statistics.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

/// The rows of the article statistic of the last twelve months, in amounts.
void twelveMonths(benchmark::State& state)
{
    Context& ctx = largeFirm();
    const StatisticsSelection selection{.sel_dat = largeFirmDay.addDays(-365)};
    for (auto _ : state)
        benchmark::DoNotOptimize(salesStatistics(ctx, selection));
}
BENCHMARK(twelveMonths)->Name("statistics/twelve_months")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
