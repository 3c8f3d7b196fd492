/*
 * Turns a collection of events into letters in one run. `proposeEventLetters` matches each event
 * with the definitions linked to it, and `doevents` has the proposals confirmed, drops the
 * unticked ones and makes the rest dossier by dossier. Each proposal refers to its event by
 * position, so the collection must stay unchanged until the run ends. During the run the form's
 * `Event`, `dossier` and `word_logpath` are set for the letter at hand, and they are reset or
 * restored afterwards.
 */
#include "office/events.h"

#include "core/context.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "office/letters.h"
#include "office/mail_merge.h"
#include "platform/values/clock.h"
#include "schema/autodocs.h"
#include "schema/dossiers2.h"

#include <QDir>

namespace orbelin::office {

namespace {

// The result points into `prtEvents`, so it holds only as long as that list is not changed; null
// means the form does not know the code.
const LetterEvent* eventOf(const KivBrievenWord& letters, const QString& code)
{
    const auto found = std::ranges::find_if(letters.prtEvents, [&](const LetterEvent& e) { return e.code == code; });
    return found == letters.prtEvents.end() ? nullptr : &*found;
}

/// The folder that keeps a copy of every letter of this run: emptied first, so that it holds this run's only.
QString freshLogFolder(KivBrievenWord& letters)
{
    QDir folder(QDir(letters.word_path).filePath("LogInformex"));
    folder.removeRecursively();
    // The folder is made anew because `removeRecursively` deletes the folder itself along with its
    // contents.
    QDir().mkpath(folder.path());
    return folder.path();
}

/// Runs of consecutive rows with the same dossier.
std::vector<std::pair<int, int>> dossierRuns(const EventLetters& proposed)
{
    // The second number is one past the run's last row. Dossiers A, A, B, A give {0,2}, {2,3} and
    // {3,4}: only neighbours are joined, so a dossier can have several runs.
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < proposed.rows.size(); ++i) {
        const QString dossier = proposed.rows[i].value(proposed.cur_dossier).text();
        if (runs.empty() || proposed.rows[runs.back().first].value(proposed.cur_dossier).text() != dossier)
            runs.push_back({i, i + 1});
        else
            runs.back().second = i + 1;
    }
    return runs;
}

/// The lists that the exchange received for the dossier go to the list print, and leave the exchange.
void printListsOf(ReceivedLists& exchange, const QString& dossier)
{
    bool added = false;
    // The position stays put after a removal, counting on the records behind to move up. With
    // lists for A, B and A, asking for A removes position 1, steps over B, and removes position 2.
    for (int position = 1; const auto received = exchange.getRecord(position);) {
        if (received->dossier.trimmed() == dossier.trimmed()) {
            exchange.PrintList(received->data, true, false);
            exchange.removeRecord(position);
            added = true;
        } else {
            ++position;
        }
    }
    // The texts are only collected in the loop and go out here as one print, which is left out
    // when the dossier had none.
    if (added)
        exchange.PrintList({}, false, true);
}

} // namespace

QString eventLetterName(Context& ctx, const QString& file, bool always)
{
    if (!always && !ctx.sysvar.word_save_event_docs)
        return {};
    // One reading of the clock serves both parts, so the date and the time agree around midnight
    // as well.
    const QDateTime now = ctx.clock.now();
    return file.trimmed() + "_" + now.toString("yyyyMMdd") + "_" + now.toString("HHmmss");
}

void proposeEventLetters(KivBrievenWord& letters, const KivAutoCollection& events, EventLetters& proposed)
{
    using namespace autodocs;
    Context& ctx = letters.ctx();
    const QStringList sources = letters.dataSources();
    // Positions count from 1. Two events with two letters each give four rows, with
    // `cur_eventIndex` 1, 1, 2 and 2.
    for (int position = 1; position <= events.size(); ++position) {
        const KivAutoEvent& event = events.at(position);
        const LetterEvent* known = eventOf(letters, event.event.trimmed());
        if (!known)
            continue;
        const QString language =
            ctx.db.findOrBlank(dossiers2::tag::code, {event.dossier.trimmed()})[dossiers2::ds_utaal].trimmed();
        db::Query query = db::Query(autodocs::table)
                              .where(ad_event == known->code)
                              .where(ad_form == letters.formname.trimmed())
                              .where(ad_eventauto == true);
        // A dossier without a language, or without a `dossiers2` row, gets no condition here, so
        // letters in every language are proposed for it.
        if (!language.isEmpty())
            query.where(ad_taal == language || ad_taal == QString());
        for (const db::Row& letter : ctx.db.rows(query)) {
            // A letter whose list is not among the form's data sources is left out.
            if (!sources.contains(letter[ad_listnaam]))
                continue;
            db::Row& row = proposed.rows.append();
            // Ticked from the start, so without a `confirm` dialog every proposed letter is made.
            row.setValue(proposed.cur_print, true)
                .setValue(proposed.cur_event, known->description)
                .setValue(proposed.cur_info, event.info)
                .setValue(proposed.cur_doc, letter[ad_file])
                .setValue(proposed.cur_dossier, event.dossier.trimmed())
                .setValue(proposed.cur_listnaam, letter[ad_listnaam])
                .setValue(proposed.cur_oms, letter[ad_oms])
                .setValue(proposed.cur_eventIndex, position)
                .setValue(proposed.cur_doccode, letter[ad_code]);
        }
    }
}

void doevents(KivBrievenWord& letters, const KivAutoCollection& events, ReceivedLists* exchange,
              const ConfirmEvents& confirm)
{
    Context& ctx = letters.ctx();
    letters.word_logpath = events.logWordDocs ? freshLogFolder(letters) : QString();
    EventLetters proposed;
    proposeEventLetters(letters, events, proposed);
    if (!proposed.rows.isEmpty() && confirm)
        confirm(proposed);
    // Goes backwards because a removal shifts the rows behind it. It has to be finished before
    // `dossierRuns`, whose indexes would no longer fit the rows.
    for (int i = proposed.rows.size() - 1; i >= 0; --i)
        if (!proposed.rows[i].value(proposed.cur_print).logical())
            proposed.rows.remove(i);

    const QString dossierBefore = letters.dossier;
    for (const auto& [from, to] : dossierRuns(proposed)) {
        const QString dossier = proposed.rows[from].value(proposed.cur_dossier).text();
        for (int i = from; i < to; ++i) {
            const db::Row& row = proposed.rows[i];
            // Set before `opendoc`, so that `WrdDossierAuto::makeData` can merge the record that
            // came with this event.
            letters.Event = &events.at(static_cast<int>(row.value(proposed.cur_eventIndex).number().toInt()));
            letters.dossier = dossier;
            letters.opendoc(Print, row.value(proposed.cur_doccode).text(),
                            eventLetterName(ctx, row.value(proposed.cur_doc).text(), false), true, true);
        }
        // Cleared once the run's letters are made, so that a later letter does not take up this
        // event's record. The received lists follow the letters; as printing removes them from the
        // exchange, a later run of the same dossier does not print them again.
        letters.Event = nullptr;
        if (exchange)
            printListsOf(*exchange, dossier);
    }
    letters.dossier = dossierBefore;
    letters.word_logpath.clear();
}

} // namespace orbelin::office
