/*
 * Runs the dialogs around the letter runs that start without a letter being picked. The two
 * confirmations are built on the stack and work on the caller's rows by reference, so a tick is
 * already in the caller's data when the dialog ends and nothing is copied back. Cancelling
 * therefore means clearing the ticks, not throwing away a copy. The merge settings work the other
 * way round: that dialog is registered under a name, reads a request from its parameters and hands
 * its answer back through accept.
 */
#include "office/forms/event_dialogs.h"

#include "core/appl.h"
#include "core/context.h"
#include "core/translation.h"
#include "office/form_names.h"
#include "ui/controls.h"
#include "ui/form_registry.h"
#include "ui/grid/grid.h"

namespace orbelin::office {
namespace {

/// The cancel button of a confirmation: it unticks the rows before closing, so that nothing is done.
template <class Untick>
Button& untickingCancel(KivForm& form, Context& ctx, Untick untick)
{
    // The handler keeps its own copy of untick, because it runs long after this function has
    // returned; the form is held by reference, as the button lives in it.
    return form
        .button(Kt(ctx.appl.taal, "&Annuleren", "&Annuler", "&Cancel"),
                [&form, untick] {
                    untick();
                    form.release();
                })
        .named("cancel")
        .always()
        .asCancel();
}

/// "Uit te voeren events": the letters of an event run, for the user to confirm.
class KivAutoEventSelect : public KivForm {
public:
    KivAutoEventSelect(Context& ctx, EventLetters& proposed)
        : KivForm(ctx, {.caption = "Uit te voeren events",
                        .modal = true,
                        .permissions = false,
                        .sizeable = true,
                        .size = {900, 320},
                        .closeBox = false}),
          m_proposed(proposed)
    {
        auto& grid = make<KivBrowse>(proposed.rows, GridColumns{{"Dossier", proposed.cur_dossier},
                                                                {"Print", proposed.cur_print},
                                                                {"Gebeurtenis", proposed.cur_event},
                                                                GridColumn("Omschrijving", proposed.cur_oms).width(40),
                                                                {"Document", proposed.cur_doc}});
        grid.named("events").height(12);
        m_grid = &grid;
        setContent(Column{grid, Buttons{okButton(), untickingCancel(*this, ctx, [this] { untick(); })}});
    }

private:
    void untick()
    {
        // The rows stay and only their print tick goes: cancelling a run of three letters leaves
        // three rows with print false. A refused letter is known by its tick, not by a missing
        // row.
        for (db::Row& row : m_proposed.rows)
            row.setValue(m_proposed.cur_print, false);
        m_grid->goTop();
    }

    // Belongs to the caller and must outlive the dialog, which holds in confirmEventLetters, where
    // the dialog is a local variable.
    EventLetters& m_proposed;
    // Set in the constructor before the buttons are made, so untick can use it without a check.
    KivBrowse* m_grid = nullptr;
};

/// The reminders that are due, with three ticks each: print the reminder letter, mail it, or drop the reminder.
class KivHerinnerSelect : public KivForm {
public:
    KivHerinnerSelect(Context& ctx, DueReminders& due)
        : KivForm(ctx, {.caption = "Herinneringen", .modal = true, .permissions = false, .sizeable = true}), m_due(due)
    {
        auto& grid = make<KivBrowse>(due.rows, GridColumns{GridColumn("Print", due.cur_print).allowinput(),
                                                           GridColumn("Mail", due.cur_mail).allowinput(),
                                                           GridColumn("Schrap", due.cur_delete).allowinput(),
                                                           {"Dossier", due.cur_dossier},
                                                           GridColumn("Herinneringsbrief", due.cur_brief).width(24),
                                                           GridColumn("Schadelijder", due.cur_schadelijder).width(22),
                                                           GridColumn("Hersteller", due.cur_hersteller).width(22),
                                                           GridColumn("Merk", due.cur_vmerk).width(12),
                                                           GridColumn("Model", due.cur_vmodel).width(12)});
        grid.named("herinneringen").height(12);
        setContent(Column{
            label("Vink per herinnering aan of de brief afgedrukt of gemaild wordt, of dat de herinnering vervalt."),
            grid, Buttons{okButton(), untickingCancel(*this, ctx, [this] { untick(); })}});
    }

private:
    // All three ticks have to go, since each of them alone asks for something to be done with the
    // reminder.
    void untick()
    {
        for (db::Row& row : m_due.rows)
            row.setValue(m_due.cur_print, false).setValue(m_due.cur_mail, false).setValue(m_due.cur_delete, false);
    }

    DueReminders& m_due;
};

/// "Samenvoeginstellingen": the kind of merge of a list, in the numbers of the mail-merge component.
class KivBrievenOutput : public KivForm {
public:
    explicit KivBrievenOutput(Context& ctx) : KivForm(ctx, {.caption = "Samenvoeginstellingen", .modal = true}) {}

    /// The event chosen to print the list by itself; the dialog keeps it.
    QString printEvent;

protected:
    bool initvar() override
    {
        // The empty first choice stands for no event. It is the only one when the dialog is opened
        // without a request or with a request that names no form.
        std::vector<Choice> events{{"", ""}};
        if (const auto* request = parameters().get<MergeSettingsRequest>(); request && request->printForm)
            for (const LetterEvent& event : request->printForm->prtEvents)
                events.push_back({event.description, event.code});
        setContent(Column{
            Fields{{"[TYPE DOCUMENT]", combo(m_type, Choices{{"Brieven", 0}, {"Lijst", 3}}).width(30).named("type")},
                   {"[STUREN NAAR]", combo(m_destination, Choices{{"Nieuw document", 0}}).width(30).named("sturen")},
                   {"[AUTOMATISCH AFDRUKKEN ALS... ]", combo(printEvent, Choices(events)).width(30).named("event")}},
            okCancel([this] {
                // The destination serves as the result value and is repeated in the settings.
                // Choosing "Lijst" gives 0 and MergeSettings{0, 3}; the chosen event is not part
                // of this answer.
                accept(m_destination, MergeSettings{m_destination, m_type});
            })});
        return true;
    }

private:
    int m_type = 0;
    int m_destination = 0;
};

} // namespace

void confirmEventLetters(Context& ctx, EventLetters& proposed)
{
    KivAutoEventSelect dialog(ctx, proposed);
    // The result is not looked at, because the ticks in the rows are the answer.
    formsOf(ctx).run(dialog, "kivautoeventselect");
}

void chooseReminders(Context& ctx, DueReminders& due)
{
    KivHerinnerSelect dialog(ctx, due);
    const FormResult result = formsOf(ctx).run(dialog, "kivherinnerselect");
    // Covers every end without OK, also one that did not go through the cancel button. After that
    // button the ticks are already clear, and clearing them again changes nothing.
    if (!result.accepted)
        for (db::Row& row : due.rows)
            row.setValue(due.cur_print, false).setValue(due.cur_mail, false).setValue(due.cur_delete, false);
}

void registerEventDialogs(FormRegistry& forms)
{
    forms.add<KivBrievenOutput>(formNames::kivbrievenoutput);
}

} // namespace orbelin::office
