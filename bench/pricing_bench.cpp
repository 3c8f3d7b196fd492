#include "activity_counters.h"
#include "large_firm.h"
#include "raw_sqlite.h"
#include "reading_clerk.h"

#include "core/global_settings.h"
#include "platform/db/database.h"
#include "platform/values/fixed_text.h"
#include "pricing/article_cleanup.h"
#include "pricing/article_update.h"
#include "pricing/catalogue_prices.h"
#include "schema/f_arpx.h"

#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

/// A line of a document, for a hundred customers of whom every tenth has rules of his own.
void line(benchmark::State& state)
{
    Context& ctx = largeFirm();
    const std::vector<LargeFirmArticle>& articles = scatteredArticles();
    std::vector<PriceRequest> requests;
    for (const auto& [group, code] : articles) {
        const QString customer = NullLead(std::ssize(requests) % 100 + 1, 6);
        requests.push_back(
            {.customer = customer, .article = {group, code}, .currency = ctx.ms.ms_munt, .quantity = 25});
    }
    size_t next = 0;
    for ([[maybe_unused]] auto iteration : state)
        benchmark::DoNotOptimize(VykKlPrijsArt(ctx, requests[next++ % requests.size()]));
}
BENCHMARK(line)->Name("pricing/line");

/// Per article, while the whole catalogue is priced for a customer with rules of his own.
void catalogueArticle(benchmark::State& state)
{
    Context& ctx = largeFirm();
    const PriceRequest request{.customer = "000010", .currency = ctx.ms.ms_munt};
    while (state.KeepRunningBatch(LargeFirmSize{}.articles)) {
        priceCatalogue(ctx, request, {}, [](const db::Record&, const SellingPrice& price) {
            benchmark::DoNotOptimize(&price);
            return true;
        });
    }
}
BENCHMARK(catalogueArticle)->Name("pricing/catalogue_article");

constexpr int articlesPerGroup = 2000;

/// The context of a clerk on a copy of the large firm, who reads the messages and goes on.
class ClerkOnCopy {
public:
    ClerkOnCopy()
        : m_ctx(m_firm.context().db, m_firm.context().appl, m_firm.context().sysvar, m_firm.context().ms,
                m_firm.context().clock, m_clerk)
    {
    }
    Context& ctx() { return m_ctx; }
    /// Leaves the database as the clerk finds it when nobody has written for a while: the log copied back.
    void checkpoint() { RawSqlite(m_firm.dossier().sqliteFile()).checkpoint(); }

private:
    LargeFirmCopy m_firm;
    ReadingClerk m_clerk{Answer::No};
    Context m_ctx;
};

/// Per article, while group after group is cleaned up, as a firm cleans up: the articles that nobody has bought for
/// two years, or ever, are cancelled first (some 340 of a group's 2,000, with 0.85 history lines each on average,
/// three years old; a third of them have stock), and the database is left as a clerk finds it, its log copied back.
/// Then the use tests and the deletes.
void articleCleanup(benchmark::State& state)
{
    ClerkOnCopy clerk;
    Context& ctx = clerk.ctx();
    const QDate boughtBefore = ctx.clock.today().addYears(-2);
    int next = 0;
    QString group;
    qint64 cancelled = 0;
    const auto cancelNextGroup = [&] {
        group = largeFirmArticle(next++).group;
        cancelled =
            ctx.db.update(f_arpx::table, db::Expr(f_arpx::ar_grc) == group && db::Expr(f_arpx::ar_datv) < boughtBefore,
                          {db::assign(f_arpx::ar_type, "G")});
        clerk.checkpoint();
    };
    cancelNextGroup();
    ActivitySum done;
    qint64 deleted = 0;
    while (state.KeepRunningBatch(cancelled)) {
        const db::Activity before = ctx.db.activity();
        const CleanupResult result = artikelsClean(ctx, group, CleanupStatuses::Cancelled);
        done.add(ctx.db.activity() - before);
        deleted += result.deleted;
        if (result.selected != cancelled) {
            state.SkipWithError("the clean-up did not select the cancelled articles");
            break;
        }
        state.PauseTiming();
        cancelNextGroup();
        state.ResumeTiming();
    }
    // A group may keep every article for its stock, but not the whole run.
    if (deleted == 0)
        state.SkipWithError("the clean-up deleted nothing");
    state.counters["deleted"] = benchmark::Counter(static_cast<double>(deleted), benchmark::Counter::kAvgIterations);
    done.report(state);
}
BENCHMARK(articleCleanup)
    ->Name("pricing/article_cleanup")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(5 * articlesPerGroup); // some thirty groups

/// Per article, while the gross prices of a whole group rise and its articles become stock articles.
void articleUpdate(benchmark::State& state)
{
    ClerkOnCopy clerk;
    Context& ctx = clerk.ctx();
    int next = 0;
    while (state.KeepRunningBatch(articlesPerGroup)) {
        const ArticleUpdateResult result =
            updart(ctx, {.group = largeFirmArticle(next++).group}, {.stock = true, .increase = 5});
        if (result.articles != articlesPerGroup)
            state.SkipWithError("the group was not updated");
    }
}
BENCHMARK(articleUpdate)
    ->Name("pricing/article_update")
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Iterations(articlesPerGroup);

} // namespace
} // namespace orbelin::bench
