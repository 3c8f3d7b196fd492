#include "large_firm.h"
#include "record_walk.h"

#include "parties/customer_history.h"
#include "parties/forms/customer_form.h"
#include "parties/forms/register_party_forms.h"
#include "platform/db/database.h"
#include "schema/hipx.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

/// Opens the customer form on the large firm, with all its tabs, and closes it again.
void openCustomerForm(benchmark::State& state)
{
    Context& ctx = largeFirm();
    FormRegistry forms(ctx);
    registerPartyForms(forms);
    for (auto _ : state) {
        KivForm* form = forms.open("klanten");
        if (form == nullptr) {
            state.SkipWithError("the form did not open");
            return;
        }
        QApplication::processEvents();
        state.PauseTiming();
        form->release();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

/// Moves to the next customer by search name and shows it, with its addresses and contacts.
void nextCustomer(benchmark::State& state)
{
    Context& ctx = largeFirm();
    FormRegistry forms(ctx);
    registerPartyForms(forms);
    auto* form = dynamic_cast<KivKlanten*>(forms.open("klanten"));
    if (form == nullptr) {
        state.SkipWithError("the form did not open");
        return;
    }
    walkRecords(state, ctx, form->editor());
    form->release();
    QApplication::processEvents();
}

/// The customer with the most lines in the sales journal.
QString busiestCustomer(Context& ctx)
{
    using namespace hipx;
    const db::Expr lines = db::count();
    db::Query perCustomer(hipx::table);
    perCustomer.where(hi_cde == "K" && hi_typ == "V")
        .groupBy({hi_drk})
        .select({hi_drk, lines})
        .orderBy({db::descending(lines), hi_drk})
        .limit(1);
    QString customer;
    ctx.db.each(perCustomer, [&](const db::Record& record) { customer = record[hi_drk]; });
    return customer;
}

/// The five-year turnover table of the tab "Lobrak" of the customer with the most bookings.
void turnoverTable(benchmark::State& state)
{
    Context& ctx = largeFirm();
    const QString customer = busiestCustomer(ctx);
    if (customer.isEmpty())
        return state.SkipWithError("the large firm has no bookings");
    for (auto _ : state)
        benchmark::DoNotOptimize(orbelin::turnoverTable(ctx, customer));
}

BENCHMARK(turnoverTable)->Name("parties/turnover_table")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(openCustomerForm)->Name("parties/open_customer_form")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(nextCustomer)->Name("parties/next_customer")->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
