#include "large_firm.h"

#include "platform/report/library.h"
#include "platform/report/plan.h"
#include "platform/report/rows.h"
#include "statistics/agent_turnover.h"
#include "statistics/customer_turnover.h"
#include "statistics/epo_statistics.h"
#include "statistics/epo_workbook.h"
#include "statistics/group_turnover.h"
#include "statistics/invoice_history_list.h"
#include "statistics/promotion_statistics.h"
#include "statistics/sales_statistics.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

/// The names that the invoice history's own layout reads, as its print passes them to the rows.
QSet<QString> historyNames()
{
    static const QSet<QString> names = report::Plan(report::Library().load("histor"), nullptr, {}).names;
    return names;
}

/// The rows of the article statistic of the last twelve months, in amounts.
void twelveMonths(benchmark::State& state)
{
    Context& ctx = largeFirm();
    const StatisticsSelection selection{.sel_dat = largeFirmDay.addDays(-365)};
    for (auto _ : state)
        benchmark::DoNotOptimize(salesStatistics(ctx, selection));
}
BENCHMARK(twelveMonths)->Name("statistics/twelve_months")->Unit(benchmark::kMillisecond)->UseRealTime();

/// The group turnover of a whole year beside the year before, per agent: a row per history line of two years.
void groupTurnoverOfTwoYears(benchmark::State& state)
{
    Context& ctx = largeFirm();
    const GroupTurnoverSelection selection{.SEL_MAAND = 12, .SEL_JAAR = largeFirmDay.year()};
    for (auto _ : state)
        state.counters["rows"] = double(groupTurnover(ctx, selection).size());
}
BENCHMARK(groupTurnoverOfTwoYears)->Name("statistics/group_turnover")->Unit(benchmark::kMillisecond)->UseRealTime();

/// The turnover of the last year per agent and origin, with the levies and the freight.
void agentTurnoverOfAYear(benchmark::State& state)
{
    Context& ctx = largeFirm();
    const AgentTurnoverSelection selection{.sel_vandat = largeFirmDay.addYears(-1).addDays(1),
                                           .sel_totdat = largeFirmDay};
    for (auto _ : state)
        state.counters["rows"] = double(agentTurnover(ctx, selection).size());
}
BENCHMARK(agentTurnoverOfAYear)->Name("statistics/agent_turnover")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench

namespace orbelin::bench {
namespace {

/// Every customer's turnover from January up to the last month beside the year before.
void customerTurnoverOfAYear(benchmark::State& state)
{
    Context& ctx = largeFirm();
    const CustomerTurnoverSelection selection{.sel_maand = largeFirmDay.month(), .sel_jaar = largeFirmDay.year()};
    for (auto _ : state)
        state.counters["rows"] = double(customerTurnover(ctx, selection).size());
}
BENCHMARK(customerTurnoverOfAYear)->Name("statistics/customer_turnover")->Unit(benchmark::kMillisecond)->UseRealTime();

/// The EPO index of every agent.
void epoOfAYear(benchmark::State& state)
{
    Context& ctx = largeFirm();
    for (auto _ : state)
        state.counters["rows"] =
            double(epoPerAgent(ctx, {.sel_maand = largeFirmDay.month(), .sel_jaar = largeFirmDay.year()}).rows.size());
}
BENCHMARK(epoOfAYear)->Name("statistics/epo")->Unit(benchmark::kMillisecond)->UseRealTime();

/// The EPO figures of every article group, for the workbook.
void epoGroupsOfAYear(benchmark::State& state)
{
    Context& ctx = largeFirm();
    for (auto _ : state)
        state.counters["groups"] = double(epoGroups(ctx, largeFirmDay.year()).size());
}
BENCHMARK(epoGroupsOfAYear)->Name("statistics/epo_groups")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench

namespace orbelin::bench {
namespace {

const QDate aYearBefore = largeFirmDay.addYears(-1).addDays(1);

/// The promotion lines of the last year, of every promotion.
void promotionLinesOfAYear(benchmark::State& state)
{
    Context& ctx = promotingLargeFirm();
    for (auto _ : state)
        state.counters["rows"] = double(promotionLines(ctx, {.from = aYearBefore, .to = largeFirmDay}).size());
}
BENCHMARK(promotionLinesOfAYear)->Name("statistics/promotion_lines")->Unit(benchmark::kMillisecond)->UseRealTime();

/// The points per customer and group of the last year.
void groupPromotionsOfAYear(benchmark::State& state)
{
    Context& ctx = promotingLargeFirm();
    for (auto _ : state)
        state.counters["rows"] = double(groupPromotions(ctx, {.from = aYearBefore, .to = largeFirmDay}).size());
}
BENCHMARK(groupPromotionsOfAYear)->Name("statistics/group_promotions")->Unit(benchmark::kMillisecond)->UseRealTime();

/// The invoice history of every customer from a year back, as the print reads it.
void invoiceHistoryOfAYear(benchmark::State& state)
{
    Context& ctx = largeFirm();
    for (auto _ : state) {
        const report::Rows rows = invoiceHistory(ctx.db, {.from = aYearBefore}, historyNames());
        report::Values values;
        qint64 count = 0;
        for (auto read = rows.read(); read(values);)
            ++count;
        state.counters["rows"] = double(count);
    }
}
BENCHMARK(invoiceHistoryOfAYear)->Name("statistics/invoice_history")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
