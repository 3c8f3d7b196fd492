#include "activity_counters.h"
#include "large_firm.h"
#include "record_walk.h"

#include "parties/customer_history.h"
#include "parties/customer_lists.h"
#include "parties/forms/customer_form.h"
#include "parties/forms/register_party_forms.h"
#include "platform/db/database.h"
#include "schema/f_fhhpx.h"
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

/// The customer with the most documents in the invoice history, which reaches back over the five calendar years of
/// the table.
QString busiestCustomer(Context& ctx)
{
    using namespace f_fhhpx;
    const db::Expr documents = db::count();
    db::Query perCustomer(f_fhhpx::table);
    perCustomer.groupBy({fhh_klt}).select({fhh_klt, documents}).orderBy({db::descending(documents), fhh_klt}).limit(1);
    QString customer;
    ctx.db.each(perCustomer, [&](const db::Record& record) { customer = record[fhh_klt]; });
    return customer;
}

/// The large firm books only the documents of its last 30 days, so none of its customers has five years in the
/// accounting. This books the older documents of the busiest customer's invoice history as the firm books one: a
/// customer line in the sales journal and, for an invoice, its payment a month later, a customer line too, which the
/// table passes over. It writes into the writable copy, once.
QString customerWithFiveYears(Context& ctx)
{
    static const QString customer = [&ctx] {
        using namespace hipx;
        const QString code = busiestCustomer(ctx);
        std::vector<db::Record> headers;
        ctx.db.each(
            db::Query(f_fhhpx::tag::klant, {code})
                .select({f_fhhpx::fhh_doc, f_fhhpx::fhh_nr, f_fhhpx::fhh_dat, f_fhhpx::fhh_totex, f_fhhpx::fhh_totbtw}),
            [&](const db::Record& header) { headers.push_back(header); });
        ctx.db.transaction([&] {
            for (const db::Record& header : headers) {
                const QString kind = header[f_fhhpx::fhh_doc];
                const Decimal number = QString(header[f_fhhpx::fhh_nr]).toInt();
                const QDate day = header[f_fhhpx::fhh_dat];
                const db::Expr booked = hi_cde == "K" && hi_drk == code && hi_typ == "V" && hi_stn == number;
                if (ctx.db.exists(db::Query(hipx::table).where(booked)))
                    continue;
                const int sign = kind == "K" ? -1 : 1;
                const Decimal net = header[f_fhhpx::fhh_totex] * sign;
                const Decimal gross = net + header[f_fhhpx::fhh_totbtw] * sign;
                db::Row line(hipx::table);
                line.set(hi_bkj, day.year()).set(hi_per, day.month()).set(hi_typ, "V").set(hi_lnr, 1);
                line.set(hi_afk, kind == "K" ? "VKN" : "VKF").set(hi_bnr, number).set(hi_stn, number);
                line.set(hi_cde, "K").set(hi_ark, "400000").set(hi_drk, code).set(hi_dok, kind);
                line.set(hi_bda, day).set(hi_dat, day).set(hi_vvd, day.addDays(30));
                ctx.db.insert(line.set(hi_bbf, gross).set(hi_bvm, gross).set(hi_zcf, net).set(hi_btw, gross - net));
                if (kind == "K")
                    continue;
                const QDate paid = day.addDays(30);
                db::Row payment(hipx::table);
                payment.set(hi_bkj, paid.year()).set(hi_per, paid.month()).set(hi_typ, "F").set(hi_afk, "KAS");
                payment.set(hi_bnr, number).set(hi_lnr, 10).set(hi_cde, "K").set(hi_ark, "400000");
                payment.set(hi_drk, code).set(hi_dok, "V").set(hi_stn, number).set(hi_bda, paid).set(hi_dat, paid);
                ctx.db.insert(payment.set(hi_bbf, -gross).set(hi_bvm, -gross).set(hi_aaz, "1"));
            }
        });
        return code;
    }();
    return customer;
}

/// The five-year turnover table of the tab "Lobrak", of the customer with the most documents.
void turnoverTable(benchmark::State& state)
{
    Context& ctx = writableLargeFirm().context();
    const QString customer = customerWithFiveYears(ctx);
    const std::array<TurnoverYear, 5> years = orbelin::turnoverTable(ctx, customer);
    if (customer.isEmpty() || years.back().invoices.isZero())
        return state.SkipWithError("no customer has turnover in each of the five years");
    ActivitySum work;
    for (auto _ : state) {
        const db::Activity before = ctx.db.activity();
        benchmark::DoNotOptimize(orbelin::turnoverTable(ctx, customer));
        work.add(ctx.db.activity() - before);
    }
    work.report(state);
}

/// Streams a customer list of the whole firm, a row per contact, selected by interests matched exactly.
void streamCustomerList(benchmark::State& state)
{
    Context& ctx = largeFirm();
    const db::Query list = detailedCustomerList(
        {.interests = {.intresses = "0101" + QString(124, '0'), .option = 4}, .afdkp = true, .order = 1});
    for (auto _ : state) {
        qint64 rows = 0;
        db::Stream stream = ctx.db.stream(list);
        while (stream.next())
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
}

/// Streams the mailing rows of every customer and contact of the firm.
void streamMailingList(benchmark::State& state)
{
    Context& ctx = largeFirm();
    const db::Query list = orbelin::mailingList({.afdkp = true});
    for (auto _ : state) {
        qint64 rows = 0;
        db::Stream stream = ctx.db.stream(list);
        while (stream.next())
            ++rows;
        state.counters["rows"] = double(rows);
    }
}

BENCHMARK(turnoverTable)->Name("parties/turnover_table")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(openCustomerForm)->Name("parties/open_customer_form")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(nextCustomer)->Name("parties/next_customer")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(streamCustomerList)->Name("parties/customer_list")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(streamMailingList)->Name("parties/mailing_list")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
