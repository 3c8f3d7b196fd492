/*
 * Offers the reminder letters that are due in the dossier log and carries out what the user chose
 * for each. `dueReminders` fills the list, `choose` sets the ticks, and `printherinnering` then
 * locks each chosen log line, makes its letter and empties its date. The list is only a snapshot,
 * so a line is read and tested again under its lock before anything is done with it. A reminder
 * that cannot be locked or whose letter fails is passed over, and the run goes on with the next.
 */
#include "core/context.h"
#include "core/prompt.h"
#include "office/events.h"
#include "office/letters.h"
#include "office/mail_merge.h"
#include "platform/values/clock.h"
#include "schema/autodocs.h"
#include "schema/doslog.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"

#include <QScopedValueRollback>

namespace orbelin::office {
namespace {

/// The reminder's log line, locked; nothing, with the message told, when it is gone or another user holds it.
struct LockedLine {
    db::Row line;
    db::EditLock lock;
};

// The three key parts are the ones `doslog` stored and `dueReminders` copied into the list. The
// lock is returned along with the line, so the caller holds it for as long as it keeps the result.
std::optional<LockedLine> lockedLogLine(Context& ctx, const QString& dossier, const QString& type, const QString& det)
{
    const db::Key key{dossier, type, det};
    std::optional<db::Row> line = ctx.db.find(doslog::tag::code, key);
    db::EditLock lock = line ? ctx.db.tryLock(*line) : db::EditLock();
    // Read again under the lock: another user may have handled the reminder since it was offered.
    if (lock)
        line = ctx.db.find(doslog::tag::code, key);
    // An empty date means that the reminder was dealt with after it was offered. Without this test
    // its letter would be made a second time.
    if (!line || !lock || (*line)[doslog::dl_herinnerdat].isNull()) {
        ctx.prompt.tell("Logging record niet gevonden of in gebruik : " + dossier + type + det);
        return std::nullopt;
    }
    return LockedLine{std::move(*line), std::move(lock)};
}

/// The reminder is done: its date is emptied, so that it is not offered again.
void clearReminder(Context& ctx, LockedLine& locked)
{
    locked.line.set(doslog::dl_herinnerdat, QDate());
    // Saved before the lock is released, or another user could lock the line while its date is
    // still set and make the letter again.
    ctx.db.save(locked.line);
    locked.lock.release();
}

} // namespace

bool dueReminders(KivBrievenWord& letters, DueReminders& due)
{
    using namespace doslog;
    Context& ctx = letters.ctx();
    const QDate today = ctx.clock.today();
    // Both bounds are included, so a reminder of exactly 100 days ago is still offered and one of
    // 101 days ago no longer is.
    for (const db::Row& line : ctx.db.rows(
             db::Query(doslog::table).where(dl_herinnerdat >= today.addDays(-100)).where(dl_herinnerdat <= today))) {
        const QString dossier = line[dl_dossier];
        const std::optional<db::Row> claim = ctx.db.find(dossiers::tag::code, {dossier});
        const std::optional<db::Row> second = ctx.db.find(dossiers2::tag::code, {dossier});
        // One missing record stops the whole list. The rows gathered so far are cleared, so the
        // caller does not get half a list, and `printherinnering` then makes no letters at all.
        if (!claim || !second) {
            ctx.prompt.tell("Dossier niet gevonden : " + dossier);
            due.rows.clear();
            return false;
        }
        // A reminder letter that no longer exists in `autodocs` gives a blank name here instead of
        // ending the list.
        const QString letter = ctx.db.findOrBlank(autodocs::tag::code, {line[dl_herinnerdoc]})[autodocs::ad_file];
        due.rows.append()
            .setValue(due.cur_dossier, dossier)
            .setValue(due.cur_brief, letter)
            .setValue(due.cur_schadelijder, (*claim)[dossiers::ds_bschlnaam])
            .setValue(due.cur_hersteller, (*claim)[dossiers::ds_hnaam])
            .setValue(due.cur_vmodel, (*claim)[dossiers::ds_vmodel])
            .setValue(due.cur_vmerk, (*claim)[dossiers::ds_vmerk])
            .setValue(due.cur_type, line[dl_type])
            .setValue(due.cur_det, line[dl_det]);
    }
    return true;
}

void printherinnering(KivBrievenWord& letters, const ChooseReminders& choose)
{
    Context& ctx = letters.ctx();
    // Puts `herinnering` back to its former value on every way out, the early return below
    // included.
    const QScopedValueRollback reminding(letters.herinnering, true);
    DueReminders due;
    if (!dueReminders(letters, due) || due.rows.isEmpty())
        return;
    // `dueReminders` sets no ticks itself, so the choice has to come from this call.
    if (choose)
        choose(due);
    const QString dossierBefore = letters.dossier;
    for (const db::Row& row : due.rows) {
        const bool print = row.value(due.cur_print).logical();
        // Print goes before mail: with both ticked the letter is only printed. A delete tick next
        // to either adds nothing, as the date is emptied after the letter anyway.
        const bool mail = !print && row.value(due.cur_mail).logical();
        if (!print && !mail && !row.value(due.cur_delete).logical())
            continue;
        std::optional<LockedLine> locked = lockedLogLine(ctx, row.value(due.cur_dossier).text(),
                                                         row.value(due.cur_type).text(), row.value(due.cur_det).text());
        if (!locked)
            continue;
        if (print || mail) {
            // The log line stays locked while its letter is made, so that no other user makes it as well.
            letters.dossier = locked->line[doslog::dl_dossier];
            // Passing `mail` as `always` gives a mailed letter a file name even when
            // `word_save_event_docs` is off; a printed one then gets an empty name.
            const QString name = eventLetterName(ctx, row.value(due.cur_brief).text(), mail);
            letters.opendoc(print ? Print : Send, locked->line[doslog::dl_herinnerdoc], name, true);
            // Skipping `clearReminder` keeps the date, so a failed letter is offered again in a
            // next run while its date is within the hundred days.
            if (!letters.lastMade())
                continue;
        }
        // Reached after a letter was made, or directly when only delete was ticked.
        clearReminder(ctx, *locked);
    }
    letters.dossier = dossierBefore;
}

} // namespace orbelin::office
