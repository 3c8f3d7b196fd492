/*
 * Measures stepping from article to article on a data-entry form, over a small firm and over the
 * large one, to show how the cost depends on the size of the table. Both benchmarks run the same
 * code: nextRecord opens an ArticleCard through a registry and hands its editor to walkRecords, so
 * just the context differs.
 */
#include "article_card.h"
#include "large_firm.h"
#include "record_walk.h"

#include "setup/installation.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

/// A firm like the large one, of 2,000 articles, made once for the run.
class SmallFirm {
public:
    SmallFirm()
        : m_installation(m_folder.path(), Clock(QDateTime(largeFirmDay, QTime(10, 30)))),
          m_dossier(m_folder.filePath("SMALL.DOS"))
    {
        m_installation.create();
        m_installation.createDossier({.name = m_dossier.name(), .fill = [](Context& ctx) {
                                          fillLargeFirm(ctx, {.articles = 2'000, .customers = 200, .historyLines = 0});
                                      }});
        // The session is optional because it can be opened only after the dossier has been created
        // above.
        m_session.emplace(m_dossier, Clock(QDateTime(largeFirmDay, QTime(10, 30))));
    }

    Context& context() { return m_session->context(); }

private:
    // The folder comes first because the initialisers of the next two members use its path.
    QTemporaryDir m_folder;
    Installation m_installation;
    Dossier m_dossier;
    std::optional<SetupSession> m_session;
};

Context& smallFirm()
{
    static SmallFirm firm;
    return firm.context();
}

/// Moves to the next article, reads it and shows it, from the first to the last and round again.
void nextRecord(benchmark::State& state, Context& ctx)
{
    FormRegistry forms(ctx);
    forms.add<ArticleCard>("artikels");
    // The cast gives null both for a form that did not open and for one of another type, so one
    // test covers both.
    auto* card = dynamic_cast<ArticleCard*>(forms.open("artikels"));
    if (card == nullptr) {
        state.SkipWithError("the form did not open");
        return;
    }
    walkRecords(state, ctx, card->editor());
    card->release();
    QApplication::processEvents();
}

void nextRecordSmall(benchmark::State& state)
{
    nextRecord(state, smallFirm());
}

void nextRecordLarge(benchmark::State& state)
{
    nextRecord(state, largeFirm());
}

BENCHMARK(nextRecordSmall)->Name("dataentry/next_record_2k")->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(nextRecordLarge)->Name("dataentry/next_record_200k")->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
} // namespace orbelin::bench
