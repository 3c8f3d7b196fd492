/*
 * Supplies the letters form with the data of claims dossiers and logs the letters made. `makeData`
 * loads the rows of each dossier into `current` and then has `insertrecord` use them, while
 * `doslog` and `set_email_info` work from the letter's code and the e-mail profile. All of them
 * rely on state of the base class, such as `dossier` and `Event`, which the event and reminder
 * runs set before a letter is opened. The reminder date that `doslog` writes is the one
 * `dueReminders` later selects on.
 */
#include "office/dossier_letters.h"

#include "core/appl.h"
#include "core/context.h"
#include "core/numbering.h"
#include "office/events.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "schema/autodocs.h"
#include "schema/doslog.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/email_profielen.h"

namespace orbelin::office {

// Each pair is a description and the code by which `proposeEventLetters` finds it; an event whose
// code is not listed proposes no letter. The description goes into `cur_event`, which is 30 wide,
// and the longest ones here fill it exactly.
WrdDossierAuto::WrdDossierAuto(Context& ctx) : KivBrievenWord(ctx, dossierLettersForm)
{
    // The events that the claims exchange raises while it reads received messages.
    prtEvents = {{"Bestaand dossier bevestigd", "XBV"},
                 {"Dossier ontvangen", "XOD"},
                 {"Nieuw dossier aangemaakt", "XND"},
                 {"Gegevens gewijzigd", "XWZ"},
                 {"Dossier afgesloten", "XSL"},
                 {"Gesloten dossier gefactureerd", "XFA"},
                 {"Beslissing eerste bedrag", "XPA"},
                 {"Beslissing forfait herstelling", "XPF"},
                 {"Beslissing absoluut forfait", "XPC"},
                 {"Beslissing totaal verlies", "XPB"},
                 {"Betaling wrak gevraagd", "BAV"},
                 {"Betaling wrak uitgevoerd", "BET"},
                 {"Lijst vorige schades ontvangen", "XVS"},
                 {"Nieuwe biedingen wrak", "XOF"}};
    for (const SourceKind& kind : tTypeLijsten)
        tExpTables.push_back({kind.alias});
    tExpTables.push_back({"dossiers"});
    tExpTables.push_back({"dossiers2"});
}

// An event's record is used only when it belongs to the `dossiers` table and carries the code
// being merged; otherwise the stored row is read.
bool WrdDossierAuto::makeData(const QString& listKind)
{
    const QStringList codes = dossiers.isEmpty() ? QStringList{dossier} : dossiers;
    for (const QString& code : codes) {
        // Both entries are cleared for each dossier, or one that is not found would be merged with
        // the rows of the dossier before it.
        current.erase("dossiers");
        current.erase("dossiers2");
        // An event brings its raiser's record of the dossier, which may hold more than is stored yet.
        if (Event && Event->record && &Event->record->table() == &dossiers::table &&
            (*Event->record)[dossiers::ds_code].trimmed() == code.trimmed())
            current.emplace("dossiers", *Event->record);
        else if (auto row = ctx().db.find(dossiers::tag::code, {code.trimmed()}))
            current.emplace("dossiers", std::move(*row));
        if (auto row = ctx().db.find(dossiers2::tag::code, {code.trimmed()}))
            current.emplace("dossiers2", std::move(*row));
        insertrecord(listKind);
    }
    return true;
}

void WrdDossierAuto::doslog(const QString& description, const QString& code, const QString& path, bool noShow)
{
    const std::optional<db::Row> letter = ctx().db.find(autodocs::tag::code, {code});
    const QString reminder = letter ? (*letter)[autodocs::ad_herinnerdoc].trimmed() : QString();
    // A letter that is unknown or has no reminder leaves the date null, the state that
    // `clearReminder` also sets. Text in `reminder` means the letter was found, so reading its
    // term here is valid; a term of 14 gives the date two weeks from today.
    const QDate due =
        reminder.isEmpty() ? QDate() : ctx().clock.today().addDays((*letter)[autodocs::ad_herinnertermijn].toInt());
    const QDateTime now = ctx().clock.now();
    // The detail number is taken in the same transaction as the insert that uses it. With the
    // dossier and the type it forms the key by which `lockedLogLine` finds this line again.
    ctx().db.transaction([&] {
        db::Row line(doslog::table);
        line.set(doslog::dl_dossier, dossier.trimmed())
            .set(doslog::dl_type, "W")
            .set(doslog::dl_det, newDetail(ctx(), doslog::tag::dosdet, dossier.trimmed()))
            .set(doslog::dl_typeinfo, "WORD")
            .set(doslog::dl_user, ctx().appl.user)
            .set(doslog::dl_datum, now)
            .set(doslog::dl_uur, now.toString("HH:mm"))
            .set(doslog::dl_oms, description)
            .set(doslog::dl_file, path)
            .set(doslog::dl_herinnerdoc, reminder)
            .set(doslog::dl_herinnerdat, due);
        ctx().db.insert(line);
    });
    // Called after the transaction, so the line is stored and no transaction waits for the user.
    if (!noShow && showLogging)
        showLogging(reminder, due);
}

void WrdDossierAuto::set_email_info(const QString& profile)
{
    // A profile that is not found yields a blank row, and all five fields are overwritten, so
    // nothing stays behind from the previous letter.
    const db::Row row = ctx().db.findOrBlank(email_profielen::tag::code, {profile});
    email_to = row[email_profielen::ep_to];
    email_cc = row[email_profielen::ep_cc];
    email_bcc = row[email_profielen::ep_bcc];
    email_subject = row[email_profielen::ep_subject];
    email_body = row[email_profielen::ep_body];
}

} // namespace orbelin::office
