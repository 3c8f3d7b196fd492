#include "large_firm.h"
#include "reading_clerk.h"

#include "core/global_settings.h"
#include "finance/customer_credit.h"
#include "platform/db/database.h"
#include "schema/hipx.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

/// "Berekenen saldo's kredieten" for every customer of the large firm: its book year of ledger lines and its open
/// orders, delivery notes, return slips and invoices.
void customerBalances(benchmark::State& state)
{
    Context& setup = writableLargeFirm().context();
    ReadingClerk clerk;
    Context ctx(setup.db, setup.appl, setup.sysvar, setup.ms, setup.clock, clerk);
    const qint64 ledgerLines =
        ctx.db.count(db::Query(hipx::table).where(hipx::hi_bkj == ctx.ms.ms_lbj.toInt() && hipx::hi_cde == "K"));
    BalanceRun run;
    for (auto _ : state)
        run = updateCustomerBalances(ctx);
    state.counters["customers"] = static_cast<double>(run.customers);
    state.counters["ledger_lines"] = static_cast<double>(ledgerLines);
    if (run.customers < 20'000 || ledgerLines == 0)
        state.SkipWithError("the large firm lacks its customers or its book year");
}
BENCHMARK(customerBalances)->Name("finance/balances")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
