/*
 * Lets the user keep an employee's working hours: one form lists the registrations of a day with
 * their total, the other is a dialog that edits a single registration. The list form hands a row
 * to the dialog, with a flag when that row is new, and reads the day again when the dialog
 * returns. The dialog works on its own copy, recalculates it as boxes change, and stores it only
 * on saving. Times, rates and storage are worked out by the functions of the hours modules, so the
 * forms only decide when these are called.
 */
#include "projects/forms/hour_forms.h"

#include "dataentry/forms/key_input.h"
#include "platform/db/database.h"
#include "platform/db/row_set.h"
#include "platform/values/clock.h"
#include "projects/form_names.h"
#include "projects/hour_entry.h"
#include "projects/hours.h"
#include "schema/f_pjhpx.h"
#include "schema/f_pnpx.h"
#include "schema/f_rgpx.h"
#include "schema/pjrub.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/date_boxes.h"
#include "ui/grid/grid.h"
#include "ui/key.h"
#include "ui/label.h"

namespace orbelin {

namespace {

using namespace f_rgpx;

/// A clock text of the hour entry: hours and minutes are padded as the box is left, hours above 23 are taken as typed.
class HourClockBox : public TimeBox {
public:
    // `keepBlank` is handed on to `clockText` and decides whether an empty box may stay empty.
    HourClockBox(KivForm& form, Binding binding, bool keepBlank)
        : TimeBox(form, std::move(binding)), m_keepBlank(keepBlank)
    {
    }

    bool validate() override
    {
        // The padded text is put into the box before the check, so that the check and the bound
        // field get the completed time. The check called is that of `TextBox`, not of `TimeBox`,
        // because this box also takes hours above 23.
        setInput(clockText(value().text(), m_keepBlank));
        return TextBox::validate();
    }

private:
    bool m_keepBlank;
};

// The list of one employee and one day. `m_employee` and `m_day` are the choice, `m_hours` is what
// was read for it, and `m_rows` holds the same registrations for the grid. Every change of the
// choice or of the stored data must go through `LoadData`, which keeps these together.
class UurReg : public KivForm {
public:
    explicit UurReg(Context& ctx)
        : KivForm(ctx, {.caption = "Uurregistraties", .sizeable = true}), m_day(ctx.clock.today())
    {
        ComboBox& employee =
            combo(Binding(m_employee).like(f_pnpx::pn_code),
                  Choices::of(f_pnpx::pn_naam, f_pnpx::pn_code, [] { return db::Query(f_pnpx::tag::naam); }));
        // Reloads while a choice is being made as well as after the box has changed, so the list
        // follows the employee without the box being left.
        employee.width(30).named("Werknemer").onInput([this] { LoadData(); }).onChange([this] { LoadData(); });
        DateBox& day = date(m_day);
        day.named("Datum").onChange([this] { LoadData(); });
        // Shared by the add and delete buttons: without an employee there is no one to register
        // hours for.
        const auto enabledWithEmployee = [this] { return !m_employee.isEmpty(); };
        // The day steps are small square buttons beside the date, not buttons the width of a word.
        Button& earlier = button("-", [this] { moveDay(-1); }).named("btMin").tabStop(false);
        Button& later = button("+", [this] { moveDay(1); }).named("btPlus").tabStop(false);
        for (Button* step : {&earlier, &later})
            step->pushButton()->setFixedWidth(step->pushButton()->sizeHint().height() + 4);
        // The grid shows `m_rows`, not the table itself. Project, module and customer names are
        // not fields of the registration, so those columns take them from `m_hours` by row.
        m_grid = &make<KivBrowse>(
            m_rows,
            GridColumns{
                GridColumn("Project", rg_pj),
                GridColumn("Omschrijving", [this](const db::Row& row) { return Value(names(row).project); }).width(24),
                GridColumn("Module", [this](const db::Row& row) { return Value(names(row).module); }).width(22),
                GridColumn("Klant", [this](const db::Row& row) { return Value(names(row).customer); }).width(26),
                GridColumn("Begin", rg_bw),
                GridColumn("Einde", rg_ew),
                GridColumn("Pauze", rg_pauze),
                GridColumn("Totaal", rg_werktijd),
            });
        m_grid->named("lijst").height(12).onChoose([this] { edit(); });
        Label& total = label("Totale werktijd:");
        // The caption is asked for through a function, so it shows the total of the latest
        // `m_hours` when the form is refreshed.
        total.captionFrom([this] { return m_hours.totalText(); }).bold().named("lblTotaal");
        setContent(
            Column{Fields{{"Werknemer", employee}, {"Datum", Row{day, earlier, later, Stretch()}}}, *m_grid,
                   Row{total, Stretch(),
                       button("&Toevoegen", [this] { add(); }).named("btToevoegen").editOnlyIf(enabledWithEmployee),
                       button("&Schrappen", [this] { remove(); }).named("btSchrappen").editOnlyIf(enabledWithEmployee),
                       button("S&luiten", [this] { release(); }).named("btSluiten").asCancel()}});
    }

    /// The day list and its total anew, from the stored registrations.
    void LoadData()
    {
        // Comes first, because the name columns and the total read `m_hours` while the grid and
        // the form are refreshed below.
        m_hours = dayHours(ctx, m_employee, m_day);
        m_rows.clear();
        for (const db::Row& registration : m_hours.registrations)
            m_rows.append(registration);
        m_grid->refreshgrid();
        m_grid->goTop();
        refreshform();
    }

protected:
    bool initvar() override
    {
        // Fills the list for today before the form is used, with the employee still to be chosen.
        LoadData();
        return true;
    }

private:
    // Found by row id, so a row in the grid must come from the same `dayHours` result as the
    // names.
    HourLineNames names(const db::Row& row) const { return m_hours.names.value(row.id()); }

    void moveDay(int days)
    {
        // Steps by calendar day: from 31 January, 1 leads to 1 February. The form refresh in
        // `LoadData` shows the new date in its box.
        m_day = m_day.addDays(days);
        LoadData();
    }

    void edit()
    {
        const db::Row* current = m_grid->current();
        if (current == nullptr)
            return;
        // Reads the registration again, so the dialog starts from what is stored now and not from
        // the list's older copy. If it has been deleted meanwhile, the dialog is skipped and the
        // reload takes the row off the list.
        const std::optional<db::Row> stored = ctx.db.find(f_rgpx::table, current->id());
        if (stored)
            forms().run(formNames::uurreg_toevoegen, FormArguments::with(*stored));
        LoadData();
    }

    void add()
    {
        if (m_employee.isEmpty())
            return;
        // The extra argument `true` marks the row as new; `edit` passes the row alone. The dialog
        // hands this mark to `saveRegistration`.
        forms().run(formNames::uurreg_toevoegen,
                    FormArguments::with(newRegistration(ctx, m_employee, m_day), {Value(true)}));
        LoadData();
    }

    void remove()
    {
        const db::Row* current = m_grid->current();
        if (current == nullptr)
            return;
        // Deletes by id, and the reload then brings both the list and the total up to date.
        removeRegistration(ctx, current->id());
        LoadData();
    }

    QString m_employee;
    QDate m_day;
    DayHours m_hours;
    db::RowSet m_rows{f_rgpx::table};
    KivBrowse* m_grid = nullptr;
};

// The dialog for one registration. All boxes are bound to `m_record`, so calculations change that
// record and then refresh the form to show the result.
class UurRegToevoegen : public KivForm {
public:
    explicit UurRegToevoegen(Context& ctx)
        : KivForm(ctx, {.caption = "Uurregistraties", .modal = true, .closeBox = false}),
          m_record(record(f_rgpx::table))
    {
        KeyInput& project =
            keyInput(*this, Binding(m_record, rg_pj),
                     {.mainindex = f_pjhpx::tag::code, .opzform = formNames::project_search, .nulllead = true});
        project.upper().named("rg_pj").onChange([this] { projectChanged(); });
        // The query reads the project from the record when it runs, so the list offers only the
        // modules of that project and has to be requeried when the project changes.
        m_modules =
            &combo(Binding(m_record, rg_mod), Choices::of(pjrub::pr_oms, pjrub::pr_det, [this] {
                       return db::Query(pjrub::table).where(pjrub::pr_pj == m_record[rg_pj]).orderBy({pjrub::pr_oms});
                   }));
        // The rate belongs to the chosen module, so it is taken over once the box is left, and the
        // refresh shows it in "Vkp/uur".
        m_modules->autoCollapse().width(40).named("rg_mod").onLeave([this] {
            takeModuleRate(context(), m_record);
            refreshform();
        });
        TimeBox& begin = make<HourClockBox>(Binding(m_record, rg_bw), false);
        begin.named("rg_bw").onChange([this] { timesChanged(); });
        // Only the end time may stay blank, for work that has not ended yet; begin and pause do
        // not keep a blank.
        TimeBox& end = make<HourClockBox>(Binding(m_record, rg_ew), true);
        end.named("rg_ew").onChange([this] { timesChanged(); });
        TimeBox& pause = make<HourClockBox>(Binding(m_record, rg_pauze), false);
        // The pause recalculates whenever its box is left, begin and end only when they change.
        pause.named("rg_pauze").onLeave([this] { timesChanged(); });
        setContent(
            Column{Fields{{"Project", project.described(f_pjhpx::ph_klnam)}, {"Dienst", *m_modules}},
                   Group("Werktijd", Fields{{"Begin  - Einde", Row{begin, label("-"), end, Stretch()}},
                                            {"Pauze", pause},
                                            {"Totaal", display(Binding(m_record, rg_werktijd)).named("rg_werktijd")}}),
                   Fields{{"# kms", text(Binding(m_record, rg_kms)).mask("9999").tabStop(false).named("rg_kms")},
                          {"Vkp/uur", display(Binding(m_record, rg_vkp)).named("rg_vkp")},
                          {"Omschrijving", memo(Binding(m_record, rg_info)).lines(4).named("rg_info")}},
                   Row{Stretch(), button("&Bewaren", [this] { save(); }).named("btBewaren"),
                       button("&Annuleren", [this] { release(); }).named("btAnnuleren").asCancel()}});
    }

protected:
    bool initvar() override
    {
        // `m_record` is a reference to the form's own record, so this copies the values into it
        // and the boxes stay bound to the same row.
        if (const db::Row* registration = parameters().get<db::Row>())
            m_record = *registration;
        m_new = parameters().flag(1);
        return true;
    }

    bool keyPress(const KeyStroke& key) override
    {
        // Page Down does the same as "Bewaren". Returning true reports the key as handled, and
        // other keys go on to the base form.
        if (key.is(Qt::Key_PageDown)) {
            save();
            return true;
        }
        return KivForm::keyPress(key);
    }

private:
    void projectChanged()
    {
        // The cost is worked out on the record with the new project, the module list is read again
        // for that project, and only then is the form refreshed to show both.
        takeEmployeeCost(ctx, m_record);
        m_modules->requery();
        refreshform();
    }

    void timesChanged()
    {
        // An end left blank is no end: the stored times must not outlive it.
        WerkTijd2(m_record);
        refreshform();
    }

    void save()
    {
        // Brings what is still in the boxes into `m_record` first. When that is refused, nothing
        // is stored and the dialog stays open.
        if (!writebuffer())
            return;
        run([this] { saveRegistration(ctx, m_record, m_new); });
        release();
    }

    /// The working copy; the table is written only by "Bewaren".
    db::Row& m_record;
    bool m_new = false;
    ComboBox* m_modules = nullptr;
};

} // namespace

void registerHourForms(FormRegistry& forms)
{
    // The names must be those that `UurReg` uses to run the dialog, hence the shared constants.
    forms.add<UurReg>(formNames::uurreg);
    forms.add<UurRegToevoegen>(formNames::uurreg_toevoegen);
}

} // namespace orbelin
