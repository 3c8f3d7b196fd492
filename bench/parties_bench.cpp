#include "large_firm.h"
#include "record_walk.h"

#include "parties/forms/customer_form.h"
#include "parties/forms/register_party_forms.h"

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

BENCHMARK(openCustomerForm)->Name("parties/open_customer_form")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(nextCustomer)->Name("parties/next_customer")->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
