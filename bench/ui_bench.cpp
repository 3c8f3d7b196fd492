#include "large_firm.h"

#include "platform/db/database.h"
#include "schema/f_arpx.h"
#include "setup/installation.h"
#include "ui/form_host.h"
#include "ui/form_registry.h"
#include "ui/lookup/lookup_form.h"
#include "ui/modal.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

using namespace f_arpx;

/// A firm with the large firm's articles, but only 2,000 of them, made once per run.
Context& smallFirm()
{
    static QTemporaryDir folder;
    static const Dossier dossier = [] {
        const Installation installation(folder.path(), Clock(QDateTime(largeFirmDay, QTime(10, 30))));
        installation.create();
        return installation.createDossier({.name = "small", .fill = [](Context& ctx) {
                                               fillLargeFirm(
                                                   ctx, {.articles = 2'000, .customers = 200, .historyLines = 2'000});
                                           }});
    }();
    static SetupSession session(dossier, Clock(QDateTime(largeFirmDay, QTime(10, 30))));
    return session.context();
}

/// The article look-up as a clerk uses it, with its window on screen.
class LookupOnScreen {
public:
    explicit LookupOnScreen(Context& ctx) : m_forms(ctx), m_host(m_forms)
    {
        m_forms.setHost(&m_host);
        m_host.resize(1366, 740);
        m_host.show();
        m_forms.add<KivBrowseSearch>("serart", LookupOptions{.caption = "Opzoeken artikels",
                                                             .table = table,
                                                             .returnkey = ar_cod,
                                                             .columns = {{"Code", ar_cod, tag::arart, 8},
                                                                         {"Omschrijving", ar_omn, tag::aromn},
                                                                         {"Groep", ar_grc},
                                                                         {"Fabrikant", ar_fabcode},
                                                                         {"Prijs", ar_vkp}}});
    }
    ~LookupOnScreen() { setModalWait({}); }

    /// Opens the look-up and runs `work` while it is on screen; then closes it.
    void whileOpen(const std::function<void(KivBrowseSearch&)>& work)
    {
        setModalWait([this, work](QWidget& window) {
            QApplication::processEvents();
            if (auto* form = dynamic_cast<KivBrowseSearch*>(m_forms.activeForm()))
                work(*form);
            window.hide();
        });
        m_forms.run("serart");
    }

private:
    FormRegistry m_forms;
    FormHost m_host;
};

/// The keys that type each of a few article codes and take it back again: every key seeks.
std::vector<Qt::Key> typingOfCodes(int articles)
{
    std::vector<Qt::Key> keys;
    for (int index = 0; index < 50; ++index) {
        const QString code = largeFirmArticle(index * 7'919 % articles).code;
        for (const QChar digit : code)
            keys.push_back(static_cast<Qt::Key>(Qt::Key_0 + digit.digitValue()));
        keys.insert(keys.end(), code.size(), Qt::Key_Backspace);
    }
    return keys;
}

/// One key stroke in the look-up's search column, with the seek and the repaint of the grid.
void lookupKey(benchmark::State& state, Context& (*firm)(), int articles)
{
    Context& ctx = firm();
    const std::vector<Qt::Key> keys = typingOfCodes(articles);
    LookupOnScreen screen(ctx);
    screen.whileOpen([&](KivBrowseSearch& form) {
        QWidget& viewport = *form.grid().view().viewport();
        const qint64 statements = ctx.db.statementCount();
        size_t next = 0;
        for (auto _ : state) {
            QTest::keyClick(QApplication::focusWidget(), keys[next++ % keys.size()]);
            viewport.repaint();
        }
        state.counters["statements"] = benchmark::Counter(static_cast<double>(ctx.db.statementCount() - statements),
                                                          benchmark::Counter::kAvgIterations);
    });
}
BENCHMARK_CAPTURE(lookupKey, 2k, smallFirm, 2'000)
    ->Name("ui/lookup_key_2k")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(lookupKey, 200k, largeFirm, LargeFirmSize().articles)
    ->Name("ui/lookup_key_200k")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// Opening the look-up until its first page is painted, and closing it. It reads neither the table nor its count.
void lookupOpen(benchmark::State& state, Context& (*firm)())
{
    Context& ctx = firm();
    LookupOnScreen screen(ctx);
    qint64 statements = 0;
    for (auto _ : state) {
        const qint64 before = ctx.db.statementCount();
        screen.whileOpen([](KivBrowseSearch& form) { form.grid().view().viewport()->repaint(); });
        statements += ctx.db.statementCount() - before;
    }
    state.counters["statements"] =
        benchmark::Counter(static_cast<double>(statements), benchmark::Counter::kAvgIterations);
}
BENCHMARK_CAPTURE(lookupOpen, 2k, smallFirm)->Name("ui/lookup_open_2k")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(lookupOpen, 200k, largeFirm)
    ->Name("ui/lookup_open_200k")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace orbelin::bench
