/*
 * Measures the keyword search over a large archive log, once as a bare call of the search rules
 * and twice through the form on screen. The benchmarks share one context, which archivedFirm()
 * builds on its first call: a filled dossier, a session on it, and an SQLite archive whose tables
 * stay empty. Since that call comes before the timed loops, the building is not measured. The
 * expected results follow from the arithmetic that fills the log, so a change there must be
 * matched in the checks and in the customer that is searched for.
 */
#include "large_firm.h"

#include "core/appl.h"
#include "office/archive_database.h"
#include "office/archive_search.h"
#include "office/forms/register_forms.h"
#include "platform/db/database.h"
#include "platform/db/outside_database.h"
#include "platform/files/whole_file.h"
#include "schema/archief_log.h"
#include "setup/installation.h"
#include "ui/button.h"
#include "ui/combo_box.h"
#include "ui/form.h"
#include "ui/form_host.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

constexpr int loggedDocuments = 200'000;
constexpr int customers = 2'000;

/// A firm of two thousand customers whose archive log holds two hundred thousand documents, invoices and delivery
/// notes over four years, and an empty archive database; made once per run.
Context& archivedFirm()
{
    // These statics are initialised in order, and each step needs the earlier ones: the folder
    // holds the dossier, the session opens the dossier, and the archive's path goes into the
    // session's context. At exit they are destroyed in reverse, so the folder goes last.
    static QTemporaryDir folder;
    static const Dossier dossier = [] {
        const Installation installation(folder.path(), Clock(QDateTime(largeFirmDay, QTime(10, 30))));
        installation.create();
        return installation.createDossier(
            {.name = "archive", .fill = [](Context& ctx) {
                 // The articles and the history are kept small, because the search is measured
                 // over the log that is added below.
                 fillLargeFirm(ctx, {.articles = 2'000, .customers = customers, .historyLines = 2'000});
                 std::vector<db::Row> logged;
                 logged.reserve(loggedDocuments);
                 // Odd numbers become "VKF" and even ones "LVB", 100,000 of each. The customer is
                 // n % 2000 + 1, so each customer gets 100 documents, and the dates run from 0 to
                 // 1459 days back.
                 for (int n = 1; n <= loggedDocuments; ++n)
                     logged.push_back(
                         db::Row(archief_log::table)
                             .set(archief_log::al_id, QString("_%1").arg(n, 9, 10, QChar('0')))
                             .set(archief_log::al_document_type, n % 2 ? "VKF" : "LVB")
                             .set(archief_log::al_document_nr, QString("%1").arg(n, 8, 10, QChar('0')))
                             .set(archief_log::al_relatie_soort, "K")
                             .set(archief_log::al_relatie_nr, QString("%1").arg(n % customers + 1, 6, 10, QChar('0')))
                             .set(archief_log::al_document_datum, largeFirmDay.addDays(-(n % 1460)))
                             .set(archief_log::al_bedrag, Decimal(n % 5000)));
                 ctx.db.insertAll(logged);
             }});
    }();
    static SetupSession session(dossier, Clock(QDateTime(largeFirmDay, QTime(10, 30))));
    // The static exists for its initialiser, which creates the archive once, however many
    // benchmarks ask for the context.
    static const bool archiveMade = [] {
        const QString file = folder.filePath("tresk.sqlite");
        writeFile(file, {});
        db::OutsideDatabase archive("sqlite:" + file);
        archive.execute(R"(CREATE TABLE "file" (id INTEGER PRIMARY KEY, name TEXT, text TEXT, data BYTEA,)"
                        " extension TEXT, utccreated TEXT)",
                        {});
        archive.execute("CREATE TABLE fileindex (id INTEGER PRIMARY KEY, fileid INTEGER, name TEXT, data TEXT,"
                        " sequence INTEGER, utctimestamp TEXT)",
                        {});
        session.context().appl.sql_connectionstring = "sqlite:" + file;
        return true;
    }();
    (void)archiveMade;
    return session.context();
}

/// The keyword search's rules over the log, for a kind that half of the documents have.
void keywordSearchRules(benchmark::State& state)
{
    Context& ctx = archivedFirm();
    const std::unique_ptr<office::TreskDatabase> archive = office::TreskDatabase::create(ctx);
    for (auto _ : state) {
        const auto found = office::archiveKeywordSearch(ctx, *archive, {.sel_documenttype = "VKF"});
        // Half of the log is 100,000 rows. A failed search and a wrong count both stop the
        // benchmark, so no time is reported for a search that did not do the full work.
        if (!found || found->size() != loggedDocuments / 2)
            return state.SkipWithError("The log was not searched.");
    }
}
BENCHMARK(keywordSearchRules)->Name("office/archive_keywords")->Unit(benchmark::kMillisecond)->UseRealTime();

/// "Digitaal archief" on screen: a keyword search for a kind that half of the documents have, or for the hundred
/// documents of one customer, from the press of " Zoeken" until the first screen of the list is painted.
void keywordSearchScreen(benchmark::State& state, const char* kind, const char* customer)
{
    Context& ctx = archivedFirm();
    FormRegistry forms(ctx);
    FormHost host(forms);
    forms.setHost(&host);
    // The window's size bears on how much of the list is painted, so times are comparable only
    // while it stays the same.
    host.resize(1366, 740);
    host.show();
    registerOfficeForms(forms);
    KivForm* form = forms.open("kivdigitaal_archief");
    if (!form)
        return state.SkipWithError("The search did not open.");
    // Handles the events left from showing and opening before the timing starts, so that the first
    // press does not pay for them.
    QApplication::processEvents();
    form->findControl("cboDocTypevalue")->setValue(Value(kind));
    form->findControl("txtRelatieValue")->setValue(Value(customer));
    // A cast to a reference throws std::bad_cast if the control is of another type, so the loop
    // needs no further test.
    auto& list = dynamic_cast<KivBrowse&>(*form->findControl("brwindexkey"));
    auto& search = dynamic_cast<Button&>(*form->findControl("cmdZoeken"));
    for (auto _ : state) {
        search.press();
        // Unlike update(), repaint() paints before it returns, which puts the painting inside the
        // measured time.
        list.view().viewport()->repaint();
        if (list.texts(0).isEmpty())
            return state.SkipWithError("Nothing was found.");
    }
    form->release();
    // Events still queued after the release are handled while the host and the registry exist;
    // both are destroyed on return.
    QApplication::processEvents();
}
BENCHMARK_CAPTURE(keywordSearchScreen, kind, "VKF", "")
    ->Name("office/archive_keywords_screen")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// Customer 000042 has the documents n = 41, 2041, 4041 and so on up to 198041. The six digits must
// match the padding used in the log.
BENCHMARK_CAPTURE(keywordSearchScreen, customer, "", "000042")
    ->Name("office/archive_keywords_screen_customer")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace orbelin::bench
