#include "large_firm.h"

#include "statistics/margin_statistics.h"
#include "statistics/order_margins.h"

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

namespace orbelin::bench {
namespace {

const QDate yearBefore = largeFirmDay.addYears(-1).addDays(1);

/// "Margeberekening per agent" over the last year: a row per invoice, customers by agent.
void marginPerAgent(benchmark::State& state)
{
    Context& ctx = largeFirm();
    for (auto _ : state)
        state.counters["rows"] =
            double(agentMargins(ctx, {.sel_vandat = yearBefore, .sel_totdat = largeFirmDay}).size());
}
BENCHMARK(marginPerAgent)->Name("statistics/margin_agents")->Unit(benchmark::kMillisecond)->UseRealTime();

/// "Margeberekening per factuur" over the last year: a row per invoice of every customer.
void marginPerInvoice(benchmark::State& state)
{
    Context& ctx = largeFirm();
    for (auto _ : state)
        state.counters["rows"] =
            double(invoiceMargins(ctx, {.sel_vandat = yearBefore, .sel_totdat = largeFirmDay}).size());
}
BENCHMARK(marginPerInvoice)->Name("statistics/margin_invoices")->Unit(benchmark::kMillisecond)->UseRealTime();

/// The profit list of the last year: a row per history line.
void profitOfAYear(benchmark::State& state)
{
    Context& ctx = largeFirm();
    for (auto _ : state)
        state.counters["rows"] =
            double(profitFigures(ctx, {.sel_vandat = yearBefore, .sel_totdat = largeFirmDay}).size());
}
BENCHMARK(profitOfAYear)->Name("statistics/profit")->Unit(benchmark::kMillisecond)->UseRealTime();

/// "Margecontrole per order" of the orders of the last year: a row per order.
void orderMargins(benchmark::State& state)
{
    Context& ctx = largeFirm();
    for (auto _ : state)
        state.counters["rows"] = double(documentMargins(ctx, {.sel_datum = yearBefore}).size());
}
BENCHMARK(orderMargins)->Name("statistics/order_margins")->Unit(benchmark::kMillisecond)->UseRealTime();

/// "Dagelijkse margecontrole" of the orders of the last year: a row per line sold below its system price.
void orderAdHocPrices(benchmark::State& state)
{
    Context& ctx = largeFirm();
    for (auto _ : state)
        state.counters["rows"] =
            double(adHocPrices(ctx, {.kind = SalesDocument::Orders, .sel_datum = yearBefore}).size());
}
BENCHMARK(orderAdHocPrices)->Name("statistics/order_ad_hoc")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
