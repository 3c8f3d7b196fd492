#include "article_card.h"
#include "delaying_proxy.h"
#include "large_firm.h"
#include "reading_clerk.h"
#include "record_walk.h"

#include "documents/document_editor.h"
#include "platform/db/database.h"
#include "schema/catalogue.h"
#include "setup/installation.h"

#include <QUuid>
#include <benchmark/benchmark.h>

// A clerk in an office whose server stands elsewhere: every round trip to PostgreSQL costs 1 ms more than on the
// server itself. The server is the one that ORBELIN_TEST_POSTGRES names (scripts/bench starts one).

namespace orbelin::bench {
namespace {

constexpr std::chrono::microseconds oneWay(500);

QString serverFolder()
{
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
        const QString database = "bench_" + QUuid::createUuid().toString(QUuid::Id128);
        m_installation.create();
        m_installation.createDossier({.name = m_dossier.name(),
                                      .postgres = qEnvironmentVariable("ORBELIN_TEST_POSTGRES") + " dbname=" + database,
                                      .fill = [](Context& ctx) {
                                          fillLargeFirm(ctx, {.articles = 2'000, .customers = 200, .historyLines = 0});
                                      }});
        const QString distant =
            QString("host=127.0.0.1 port=%1 user=orbelin dbname=%2").arg(m_proxy.port()).arg(database);
        m_session.emplace(
            m_dossier, std::make_unique<db::Database>(db::Location::postgres(distant), schema::catalogue()), clock());
    }

    Context& context() { return m_session->context(); }

private:
    static Clock clock() { return Clock(QDateTime(largeFirmDay, QTime(10, 30))); }

    QTemporaryDir m_folder;
    Installation m_installation;
    Dossier m_dossier;
    DelayingProxy m_proxy;
    std::optional<SetupSession> m_session;
};

/// Null, after telling the benchmark why, when there is no server.
Context* distantFirm(benchmark::State& state)
{
    if (serverFolder().isEmpty()) {
        state.SkipWithError("ORBELIN_TEST_POSTGRES names no server; scripts/bench starts one");
        return nullptr;
    }
    static DistantFirm firm;
    return &firm.context();
}

/// Moves the article card to its next article, reads it and shows it.
void nextRecord(benchmark::State& state)
{
    Context* ctx = distantFirm(state);
    if (!ctx)
        return;
    FormRegistry forms(*ctx);
    forms.add<ArticleCard>("artikels");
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
    Context ctx(firm->db, firm->appl, firm->sysvar, firm->ms, firm->clock, clerk);
    ctx.appl.bevcre = false;
    DocumentEditor document(ctx, kind);
    document.form().nvNew();
    document.chooseCustomer("000001");
    document.chooseOrigin("BU");
    const std::vector<LargeFirmArticle>& articles = scatteredArticles();
    for (int line = 0; line < 10; ++line) {
        document.newLine();
        document.chooseArticle(articles[line].group, articles[line].code);
        document.enterQuantity(2);
    }
    std::size_t next = 10;
    qint64 statements = 0;
    for ([[maybe_unused]] auto iteration : state) {
        const LargeFirmArticle& article = articles[next++ % articles.size()];
        const qint64 before = ctx.db.statementCount();
        document.newLine();
        document.chooseArticle(article.group, article.code);
        document.enterQuantity(3);
        benchmark::DoNotOptimize(document.totals());
        statements += ctx.db.statementCount() - before;
        state.PauseTiming();
        document.lines().Delete(true);
        state.ResumeTiming();
    }
    state.counters["statements"] =
        benchmark::Counter(static_cast<double>(statements), benchmark::Counter::kAvgIterations);
    if (document.lines().count() != 10)
        state.SkipWithError("the lines were not entered");
    document.save();
}

BENCHMARK(nextRecord)->Name("network/next_record_1ms")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(lineEntry, invoice, DocumentKind::Invoice)
    ->Name("network/line_entry_1ms")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(lineEntry, order, DocumentKind::Order)
    ->Name("network/order_line_entry_1ms")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace orbelin::bench
