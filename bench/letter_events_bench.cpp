/*
 * Times the letters that an event run makes for received dossiers. EventFirm builds a small
 * installation of its own with the dossiers, the field definitions, the letter's settings and a
 * template that it writes itself. eventRun then queues one event per dossier and lets doevents
 * handle them all in each iteration. The two share the dossier codes 100001 to 100050 and the
 * event code XOD, which must stay the same on both sides.
 */
#include "large_firm.h"

#include "core/appl.h"
#include "core/sysvar.h"
#include "office/dossier_letters.h"
#include "office/events.h"
#include "office/odf_text.h"
#include "platform/db/database.h"
#include "schema/autodocs.h"
#include "schema/doslog.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/expdfd.h"
#include "schema/expdfh.h"
#include "schema/expvld.h"
#include "setup/installation.h"
#include "setup/setup_session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace orbelin::bench {
namespace {

constexpr int eventLetters = 50;

/// Fifty claims dossiers and the letter that goes out when a dossier is received, printed on the PDF folder printer.
class EventFirm {
public:
    // The order matters: the dossier must have been created and filled before the session opens
    // it, and the template's path comes from the autodocs row that fill inserts.
    EventFirm()
        : m_installation(m_folder.path(), Clock(QDateTime(largeFirmDay, QTime(10, 30)))),
          m_dossier(m_folder.filePath("BRIEVEN.DOS"))
    {
        m_installation.create();
        m_installation.createDossier({.name = m_dossier.name(), .fill = [](Context& ctx) { fill(ctx); }});
        m_session.emplace(m_dossier, Clock(QDateTime(largeFirmDay, QTime(10, 30))));
        Context& ctx = context();
        ctx.appl.progdir = m_folder.filePath("program");
        ctx.appl.tempdir = m_folder.filePath("tmp");
        // The folders for temporary files and for the template are made here, before anything is
        // written to them.
        QDir().mkpath(ctx.appl.tempdir);
        ctx.sysvar.pdfprinter_map = m_folder.filePath("pdf");
        const office::WrdDossierAuto letters(ctx);
        QDir().mkpath(letters.sourceFolder("Dossier"));
        // A mail merge field of an ODF text. Both %1 are replaced by the one argument, so the
        // field's name also shows as its text, <naam>, until it is merged.
        const QString field("<text:database-display text:table-name=\"dataSource\" text:column-name=\"%1\">&lt;%1&gt;"
                            "</text:database-display>");
        office::OdfPackage package = office::OdfText::blank().package();
        QString content = QString::fromUtf8(package.entry("content.xml"));
        // Just past the '>' that ends the opening office:text tag. What stands between there and
        // the closing tag is replaced, so nothing of the blank body remains.
        const qsizetype start = content.indexOf('>', content.indexOf("<office:text")) + 1;
        content.replace(start, content.indexOf("</office:text>") - start,
                        "<text:p>Geachte " + field.arg("naam") + ",</text:p><text:p>Wij ontvingen uw dossier van " +
                            field.arg("bedrag") + " EUR.</text:p>");
        package.setEntry("content.xml", content.toUtf8());
        // The row is dereferenced without a test, so fill must keep inserting ONTVANGEN.
        office::OdfText(package).save(letters.autodoc2file(*ctx.db.find(autodocs::tag::code, {"ONTVANGEN"})));
    }

    Context& context() { return m_session->context(); }

private:
    // Runs inside createDossier, when m_session is still empty, and therefore works only through
    // the context it is given.
    static void fill(Context& ctx)
    {
        // Dossier 1 gets code 100001 and a claim of 1001, so that the letters differ from one
        // another.
        for (int n = 1; n <= eventLetters; ++n) {
            const QString code = QString::number(100000 + n);
            ctx.db.insert(db::Row(dossiers::table)
                              .set(dossiers::ds_code, code)
                              .set(dossiers::ds_bschlnaam, QString("Schadelijder %1").arg(n))
                              .set(dossiers::ds_schadebedrag, Decimal(1000 + n)));
            ctx.db.insert(db::Row(dossiers2::table).set(dossiers2::ds_code, code).set(dossiers2::ds_utaal, "N"));
        }
        ctx.db.insert(db::Row(expdfh::table)
                          .set(expdfh::edh_form, office::dossierLettersForm)
                          .set(expdfh::edh_naam, "Dossier")
                          .set(expdfh::edh_code, "DOS"));
        // The names are those of the fields in the template, the expressions are columns of the
        // dossiers table. A field renamed here must be renamed in the template as well.
        for (const auto& [name, expression] :
             {std::pair{"naam", "ds_bschlnaam"}, std::pair{"bedrag", "ds_schadebedrag"}}) {
            ctx.db.insert(db::Row(expdfd::table).set(expdfd::edd_code, "DOS").set(expdfd::edd_veld, name));
            ctx.db.insert(db::Row(expvld::table)
                              .set(expvld::vl_form, office::dossierLettersForm)
                              .set(expvld::vl_veld, name)
                              .set(expvld::vl_expr, expression));
        }
        // eventRun adds its events under this XOD and expects one more doslog row for each letter.
        ctx.db.insert(db::Row(autodocs::table)
                          .set(autodocs::ad_code, "ONTVANGEN")
                          .set(autodocs::ad_form, office::dossierLettersForm)
                          .set(autodocs::ad_listnaam, "Dossier")
                          .set(autodocs::ad_file, "ontvangen")
                          .set(autodocs::ad_event, "XOD")
                          .set(autodocs::ad_eventauto, true)
                          .set(autodocs::ad_log, true)
                          .set(autodocs::ad_copies, 1)
                          .set(autodocs::ad_volgtype, 1));
    }

    // Declared first, because the other members take their paths from it, and so destroyed last,
    // after the session has gone.
    QTemporaryDir m_folder;
    Installation m_installation;
    Dossier m_dossier;
    // Optional, because it can only be opened once the constructor has created the dossier.
    std::optional<SetupSession> m_session;
};

/// An event run of fifty letters, one per received dossier, each merged, laid out, printed and logged; timed per
/// letter. The template is read once for the run.
void eventRun(benchmark::State& state)
{
    // Shared by all runs in the process, so the log keeps growing; that is why the check below
    // compares counts before and after.
    static EventFirm firm;
    Context& ctx = firm.context();
    office::KivAutoCollection events;
    for (int n = 1; n <= eventLetters; ++n)
        events.addevent("XOD", QString::number(100000 + n));
    for (auto _ : state) {
        // New in each iteration, so that each one reads the template again and documentsRead
        // starts afresh.
        office::WrdDossierAuto letters(ctx);
        const qint64 logged = ctx.db.count(db::Query(doslog::table));
        QElapsedTimer timer;
        timer.start();
        office::doevents(letters, events, nullptr, {});
        // Nanoseconds to seconds, then shared over the letters: a run of 2 s is reported as 40 ms
        // per letter. Counting the log happens outside the timer.
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9 / eventLetters);
        if (ctx.db.count(db::Query(doslog::table)) - logged != eventLetters)
            return state.SkipWithError("Not every letter was made.");
        // Set anew in each iteration, so the last one's number is reported.
        state.counters["documents_read"] = letters.mailmerge().documentsRead();
    }
}
// Each iteration makes all the letters and counts the time of one.
BENCHMARK(eventRun)->Name("office/event_letter")->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

} // namespace
} // namespace orbelin::bench
