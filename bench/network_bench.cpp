/*
 * Measures work on a server at a distance: stepping through article cards, entering document lines
 * and delivering orders. The firm is filled over the direct connection, after which the measured
 * session reaches the same database through a proxy that delays the traffic. The benchmarks share
 * that one firm, so each prepares or restores the rows it depends on. Line entry and delivery also
 * report statements and round trips per iteration, which tell whether a change in time comes from
 * more traffic or from slower work. Without a server they are skipped with a message.
 */
#include "article_card.h"
#include "delaying_proxy.h"
#include "large_firm.h"
#include "reading_clerk.h"
#include "record_walk.h"

#include "core/currency.h"
#include "docflow/order_conversions.h"
#include "documents/document_editor.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "schema/catalogue.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"
#include "setup/installation.h"

#include <QUuid>
#include <benchmark/benchmark.h>

// A clerk in an office whose server stands elsewhere: every round trip to PostgreSQL costs 1 ms more than on the
// server itself. The server is the one that ORBELIN_TEST_POSTGRES names (scripts/bench starts one).

namespace orbelin::bench {
namespace {

// The delay of one direction; a question and its answer cross the proxy once each, which makes the
// 1 ms per round trip.
constexpr std::chrono::microseconds oneWay(500);
constexpr int distantArticles = 2'000;

QString serverFolder()
{
    // The host ends at the first white space: "host=/tmp/pg user=x" gives "/tmp/pg". An unset
    // variable or one without a host gives an empty string, which distantFirm takes as no server.
    // The constructor below uses the value as the folder of the server's Unix socket, so a host
    // name would not do here.
    const QRegularExpressionMatch host =
        QRegularExpression(R"(host=(\S+))").match(qEnvironmentVariable("ORBELIN_TEST_POSTGRES"));
    return host.hasMatch() ? host.captured(1) : QString();
}

/// A firm of 2,000 articles on the server, made once for the run, and a clerk's session on it through the delay.
class DistantFirm {
public:
    DistantFirm()
        : m_installation(m_folder.path(), clock()), m_dossier(m_folder.filePath("DISTANT.DOS")),
          m_proxy(serverFolder() + "/.s.PGSQL.5432", oneWay)
    {
        // A new name on every run, so that a database left by an earlier run is never met. Id128
        // writes the UUID as 32 hexadecimal digits without braces or hyphens.
        const QString database = "bench_" + QUuid::createUuid().toString(QUuid::Id128);
        m_installation.create();
        // The filling goes straight to the server, past the proxy, so that its many statements do
        // not each wait for the delay.
        m_installation.createDossier({.name = m_dossier.name(),
                                      .postgres = qEnvironmentVariable("ORBELIN_TEST_POSTGRES") + " dbname=" + database,
                                      .fill = [](Context& ctx) {
                                          fillLargeFirm(
                                              ctx, {.articles = distantArticles, .customers = 200, .historyLines = 0});
                                      }});
        // Same database, but through the proxy's port on this machine.
        const QString distant =
            QString("host=127.0.0.1 port=%1 user=orbelin dbname=%2").arg(m_proxy.port()).arg(database);
        // The session gets this database handed to it instead of opening the dossier's own, which
        // would bypass the delay.
        m_session.emplace(
            m_dossier, std::make_unique<db::Database>(db::Location::postgres(distant), schema::catalogue()), clock());
    }

    Context& context() { return m_session->context(); }

private:
    static Clock clock() { return Clock(QDateTime(largeFirmDay, QTime(10, 30))); }

    // The order matters: the session is declared last and so is destroyed first, while the proxy
    // that carries its connection and the folder of its dossier still exist.
    QTemporaryDir m_folder;
    Installation m_installation;
    Dossier m_dossier;
    DelayingProxy m_proxy;
    std::optional<SetupSession> m_session;
};

/// Article keys from all over the distant firm's catalogue, each once, the same on every run.
const std::vector<LargeFirmArticle>& scatteredDistantArticles()
{
    static const std::vector<LargeFirmArticle> keys = [] {
        constexpr int stride = 7'919; // a prime, so no article comes twice
        std::vector<LargeFirmArticle> scattered;
        // The keys jump through the catalogue: index 0 gives article 0, index 1 gives 7,919 %
        // 2,000 = 1,919 and index 2 gives 1,838. Another article count must not be a multiple of
        // the stride, or keys would repeat.
        for (int index = 0; index < distantArticles; ++index)
            scattered.push_back(largeFirmArticle(index * stride % distantArticles));
        return scattered;
    }();
    return keys;
}

/// Null, after telling the benchmark why, when there is no server.
Context* distantFirm(benchmark::State& state)
{
    if (serverFolder().isEmpty()) {
        state.SkipWithError("ORBELIN_TEST_POSTGRES names no server; scripts/bench starts one");
        return nullptr;
    }
    // Reached only when a server is named, so a run without one never starts the constructor.
    static DistantFirm firm;
    return &firm.context();
}

void add(db::Activity& sum, const db::Activity& more)
{
    sum.statements += more.statements;
    sum.roundTrips += more.roundTrips;
}

/// The statements and the round trips that they took, per iteration.
void countStatements(benchmark::State& state, const db::Activity& done)
{
    // The library divides these sums by the number of iterations, so callers pass the total of the
    // whole loop.
    state.counters["statements"] =
        benchmark::Counter(static_cast<double>(done.statements), benchmark::Counter::kAvgIterations);
    state.counters["round_trips"] =
        benchmark::Counter(static_cast<double>(done.roundTrips), benchmark::Counter::kAvgIterations);
}

/// Moves the article card to its next article, reads it and shows it.
void nextRecord(benchmark::State& state)
{
    Context* ctx = distantFirm(state);
    if (!ctx)
        return;
    FormRegistry forms(*ctx);
    forms.add<ArticleCard>("artikels");
    // Null both when the form did not open and when it is of another type.
    auto* card = dynamic_cast<ArticleCard*>(forms.open("artikels"));
    if (card == nullptr) {
        state.SkipWithError("the form did not open");
        return;
    }
    walkRecords(state, *ctx, card->editor());
    card->release();
    QApplication::processEvents();
}

/// Enters a line on a document of ten: the article, its price and stock or reservation, the quantity, and the new
/// totals. Invoice lines are stored as they are typed, an order's with the order.
void lineEntry(benchmark::State& state, DocumentKind kind)
{
    Context* firm = distantFirm(state);
    if (!firm)
        return;
    ReadingClerk clerk(Answer::No);
    // Shares the firm's database, settings and clock, but questions go to this benchmark's own
    // clerk.
    Context ctx(firm->db, firm->appl, firm->sysvar, firm->ms, firm->clock, clerk);
    ctx.appl.bevcre = false;
    DocumentEditor document(ctx, kind);
    document.form().nvNew();
    document.chooseCustomer("000001");
    document.chooseOrigin("BU");
    const std::vector<LargeFirmArticle>& articles = scatteredDistantArticles();
    for (int line = 0; line < 10; ++line) {
        document.newLine();
        document.chooseArticle(articles[line].group, articles[line].code);
        document.enterQuantity(2);
    }
    // The first ten articles stand on the document already. Measured lines start at the eleventh
    // and wrap round after all 2,000.
    std::size_t next = 10;
    db::Activity done;
    for ([[maybe_unused]] auto iteration : state) {
        const LargeFirmArticle& article = articles[next++ % articles.size()];
        // Taken anew in each iteration, after the previous line was deleted, so the statements of
        // the deletion stay out of the counts.
        const db::Activity before = ctx.db.activity();
        document.newLine();
        document.chooseArticle(article.group, article.code);
        document.enterQuantity(3);
        benchmark::DoNotOptimize(document.totals());
        add(done, ctx.db.activity() - before);
        // Removing the line is not timed, but it is needed: without it the document would grow and
        // each later iteration would total more lines than the one before.
        state.PauseTiming();
        document.lines().Delete(true);
        state.ResumeTiming();
    }
    countStatements(state, done);
    // Ten means that the prepared lines stand and that every measured line was removed again.
    if (document.lines().count() != 10)
        state.SkipWithError("the lines were not entered");
    document.save();
}

/// A customer with 60 open orders of two lines each, of which three orders have a line to deliver now.
void deliverOrders(benchmark::State& state)
{
    Context* firm = distantFirm(state);
    if (!firm)
        return;
    ReadingClerk clerk(Answer::Yes);
    Context ctx(firm->db, firm->appl, firm->sysvar, firm->ms, firm->clock, clerk);
    const QString customer = "000150";
    const std::vector<LargeFirmArticle>& articles = scatteredDistantArticles();
    ctx.db.transaction([&] {
        // The library may call this function more than once, and the order numbers are the same
        // each time, so the rows of the former call go first.
        ctx.db.discard(f_dopx::table, f_dopx::do_klt == customer);
        ctx.db.discard(f_hopx::table, f_hopx::ho_klt == customer);
        std::vector<db::Row> lines;
        for (int order = 1; order <= 60; ++order) {
            using namespace f_hopx;
            // Order 10 becomes "90000010"; the selection of the lines to deliver, further down,
            // relies on this form.
            const QString number = "9" + NullLead(Decimal(order), 7);
            ctx.db.insert(db::Row(f_hopx::table)
                              .set(ho_nr, number)
                              .set(ho_klt, customer)
                              .set(ho_naam, "Klant")
                              .set(ho_dat, largeFirmDay)
                              .set(ho_mnt, "EUR")
                              .set(ho_omr, PrMuntCoef(ctx, largeFirmDay, "EUR"))
                              .set(ho_taal, "N")
                              .set(ho_stbtw, "3"));
            for (int line = 1; line <= 2; ++line) {
                using namespace f_dopx;
                // Order 1 takes articles 3 and 4 and order 60 takes 121 and 122, so no two lines
                // share an article.
                const LargeFirmArticle& article = articles[(order * 2 + line) % articles.size()];
                // The two lines get "000020" and "000040"; only the first of an order is ever set
                // for delivery.
                const QString code = NullLead(Decimal(line * 20), 6);
                lines.emplace_back(f_dopx::table)
                    .set(do_nr, number)
                    .set(do_rnr, "000020")
                    .set(do_det, code)
                    .set(do_key, number + "000020" + code)
                    .set(do_klt, customer)
                    .set(do_grc, article.group)
                    .set(do_art, article.code)
                    .set(do_oms, "Artikel " + article.code)
                    .set(do_aant, 1'000'000)
                    .set(do_vkp, 12)
                    .set(do_btw, "3");
            }
        }
        ctx.db.insertAll(lines);
    });
    const db::Expr toDeliver = f_dopx::do_klt == customer && f_dopx::do_det == "000020" &&
                               isIn(f_dopx::do_nr, {"90000010", "90000030", "90000050"});
    db::Activity done;
    for ([[maybe_unused]] auto iteration : state) {
        // Delivery uses up what was set to deliver, so each iteration sets it again, outside both
        // the time and the counts.
        state.PauseTiming();
        ctx.db.update(f_dopx::table, toDeliver, {db::assign(f_dopx::do_nulev, 1)});
        state.ResumeTiming();
        const db::Activity before = ctx.db.activity();
        const QStringList notes = OrderVzn(ctx, customer);
        add(done, ctx.db.activity() - before);
        // None would mean that nothing was delivered, several that the three orders were not
        // combined; either way the time would be that of other work.
        if (notes.size() != 1) {
            state.SkipWithError("the orders were not delivered on one note");
            return;
        }
    }
    countStatements(state, done);
}

// Real time in all four, because waiting for the server takes hardly any processor time in this
// process.
BENCHMARK(nextRecord)->Name("network/next_record_1ms")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(lineEntry, invoice, DocumentKind::Invoice)
    ->Name("network/line_entry_1ms")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(lineEntry, order, DocumentKind::Order)
    ->Name("network/order_line_entry_1ms")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(deliverOrders)->Name("network/deliver_orders_1ms")->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
