#include "large_firm.h"

#include "platform/db/database.h"
#include "projects/invoiced.h"
#include "projects/project_follow_up.h"
#include "projects/project_lists.h"
#include "schema/f_pjhpx.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

/// The cursor of the post-calculation of the last year for every project, with its hours and invoices, open and
/// transferred; nothing is printed.
void postCalculationOfAYear(benchmark::State& state)
{
    Context& ctx = largeFirm();
    const ProjectListSelection selection{.list = ProjectListSelection::List::PostCalculation,
                                         .datum_van = largeFirmDay.addYears(-1).addDays(1),
                                         .datum_tot = largeFirmDay};
    for (auto _ : state)
        state.counters["rows"] = double(postCalculation(ctx, selection).size());
}
BENCHMARK(postCalculationOfAYear)->Name("projects/post_calculation")->Unit(benchmark::kMillisecond)->UseRealTime();

/// The total invoiced on every project over the whole history, as the hour list's overview refreshes it before it
/// prints: every project's stored total is written where it changed, which after the first run is nowhere.
void invoicedOnEveryProject(benchmark::State& state)
{
    Context& ctx = writableLargeFirm().context();
    for (auto _ : state)
        benchmark::DoNotOptimize(bereken_gefactureerd(ctx, {.status = 3}));
}
BENCHMARK(invoicedOnEveryProject)->Name("projects/hour_overview")->Unit(benchmark::kMillisecond)->UseRealTime();

/// The follow-up list as it opens without choices: the first screen of every project, newest first, and the count.
void followUpListFirstPage(benchmark::State& state)
{
    Context& ctx = largeFirm();
    const FollowUpChoices none;
    for (auto _ : state) {
        const std::vector<db::Row> page =
            ctx.db.rows(db::Query(f_pjhpx::table).where(none.condition()).orderBy(followUpOrder()).limit(30));
        benchmark::DoNotOptimize(followUpCount(ctx, none));
        state.counters["rows"] = double(page.size());
    }
}
BENCHMARK(followUpListFirstPage)->Name("projects/follow_up_list")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
