#include "large_firm.h"

#include "projects/project_lists.h"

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

} // namespace
} // namespace orbelin::bench
