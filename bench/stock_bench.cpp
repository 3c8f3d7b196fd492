#include "large_firm.h"

#include "platform/db/database.h"
#include "schema/f_ivdpx.h"
#include "schema/f_ivhpx.h"
#include "stock/inventory.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

/// An inventory of the large firm: its header and a line for every article in stock, in one statement; the
/// inventory is deleted again outside the timing.
void takeInventoryOfLargeFirm(benchmark::State& state)
{
    Context& ctx = writableLargeFirm().context();
    for (auto _ : state) {
        const db::Row header = takeInventory(ctx);
        state.PauseTiming();
        const QString link = header[f_ivhpx::ivh_link];
        state.counters["lines"] =
            static_cast<double>(ctx.db.count(db::Query(f_ivdpx::table).where(f_ivdpx::ivd_link == link)));
        deleteInventory(ctx, link);
        state.ResumeTiming();
    }
}
BENCHMARK(takeInventoryOfLargeFirm)->Name("stock/take_inventory")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
