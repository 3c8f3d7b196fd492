/*
 * Lists projects for follow-up, narrowed by customer, coordinator, status, chance, type and
 * planned week. The input boxes all write into `m_choices` and then call `loadList`, which turns
 * the choices into the grid's filter and the count below it. Choosing a row brings up the project
 * form at that project. The list itself changes no project.
 */
#include "projects/forms/project_follow_up_form.h"

#include "core/code_lists.h"
#include "dataentry/forms/data_form.h"
#include "dataentry/forms/key_input.h"
#include "parties/form_names.h"
#include "projects/form_names.h"
#include "projects/project_follow_up.h"
#include "reference/form_names.h"
#include "reference/forms/choices.h"
#include "schema/f_pjhpx.h"
#include "schema/f_pnpx.h"
#include "schema/klpx.h"
#include "ui/combo_box.h"
#include "ui/controls.h"
#include "ui/date_boxes.h"
#include "ui/grid/grid.h"
#include "ui/label.h"

namespace orbelin {

namespace {

using namespace f_pjhpx;

class ProjectOpvolging : public KivForm {
public:
    explicit ProjectOpvolging(Context& ctx)
        : KivForm(ctx, {.caption = "Opvolging projecten", .sizeable = true, .closeBox = false})
    {
        FollowUpChoices& c = m_choices;
        // Shared by all boxes. It captures only the form, so each handler can keep its own copy
        // after the constructor has ended.
        const auto reload = [this] { loadList(); };
        KeyInput& customer = keyInput(*this, Binding(c.sel_klant).like(klpx::kl_cod),
                                      {.mainindex = klpx::tag::code,
                                       .opzform = formNames::serklt,
                                       .filtform = formNames::filtklant,
                                       .dataform = formNames::klanten,
                                       .nulllead = true});
        customer.upper().named("sel_klant").onChange([reload] {
            reload();
            return true;
        });
        const Choices staff = Choices::of(f_pnpx::pn_naam, f_pnpx::pn_code,
                                          [] { return db::Query(f_pnpx::table).orderBy({f_pnpx::pn_naam}); });
        // Builds the four choice boxes alike. Each may be left empty. The helper captures locals
        // by reference, which is allowed because it is used only within this constructor; the
        // boxes themselves keep a copy of `reload`.
        const auto choice = [&](QString& chosen, const db::AnyField& like, Choices choices, const QString& name) {
            return &combo(Binding(chosen).like(like), std::move(choices))
                        .allowEmpty()
                        .width(24)
                        .named(name)
                        .onInput(reload); // each choice, also before the box is left
        };
        ComboBox* coordinator = choice(c.sel_wkn, f_pnpx::pn_code, staff, "sel_wkn");
        ComboBox* status = choice(c.sel_status, ph_stat, choicesOf(lists::tProject_Status()), "sel_status");
        ComboBox* chance =
            choice(c.sel_slaagkans, ph_slaagkans, choicesOf(lists::tProject_SlaagKans()), "sel_slaagkans");
        ComboBox* kind = choice(c.sel_type, ph_type, choicesOf(lists::tProject_Type()), "sel_type");
        // The planned week as week and year, in the form WW/JJJJ. `loadList` treats it as empty
        // when the week part is missing.
        WeekBox& week = make<WeekBox>(Binding(c.sel_voorzien).like(ph_voorzien));
        week.named("sel_voorzien").onChange(reload);

        // The grid reads the project table itself, so the filter set in `loadList` decides what it
        // shows. The status is stored as a code and translated for each row.
        m_grid = &make<KivBrowse>(
            f_pjhpx::table,
            GridColumns{
                GridColumn("Nummer", ph_nr), GridColumn("Datum", ph_dat), GridColumn("Klant", ph_klnam).width(24),
                GridColumn("Omschrijving", ph_oms).width(40), GridColumn("Voorzien", ph_voorzien),
                GridColumn("Status", [](const db::Row& row) { return Value(statusDescription(row[ph_stat])); })
                    .width(14),
                GridColumn("Vast", ph_vkp).mask("9,999,999.99"), GridColumn("Regie", ph_vkp2).mask("9,999,999.99")});
        m_grid->named("lijst").height(14).onChoose([this] { openProject(); });
        m_grid->sortBy(followUpOrder());
        Label& count = label("");
        // Reads `m_count` at each refresh, so `loadList` has to set the count before it refreshes
        // the form.
        count.captionFrom([this] { return m_count; }).bold().named("lblAantal");
        setContent(Column{
            Row{Fields{{"Klant", customer.described(klpx::kl_opv)}, {"Coordinator", *coordinator}, {"Status", *status}},
                Fields{{"Slaagkans", *chance}, {"Type", *kind}, {"Voorzien", Row{week, label("(WW/JJJJ)")}}},
                Stretch()},
            Row{Stretch(), label("DIENSTEN VOORZIEN").bold()}, *m_grid,
            Row{count, Stretch(), button("S&luiten", [this] { release(); }).named("btSluiten").asCancel()}});
    }

protected:
    bool initvar() override
    {
        loadList();
        return true;
    }

private:
    void loadList()
    {
        // A year without a week is no choice: "  /2024" has blanks in its first two places and is
        // cleared, while "12/2024" stays. This must happen before the condition and the count are
        // made, since both read `m_choices`.
        if (m_choices.sel_voorzien.left(2).trimmed().isEmpty())
            m_choices.sel_voorzien.clear();
        m_grid->setFilter(m_choices.condition());
        m_grid->goTop();
        m_grid->refreshgrid();
        // Counts with the same choices as the filter above, so the number and the list answer the
        // same question.
        m_count = followUpCount(ctx, m_choices);
        refreshform();
    }

    /// The project form, open or not, goes to the project under the cursor.
    void openProject()
    {
        // There is no current row when the list is empty, and then choosing does nothing.
        const db::Row* project = m_grid->current();
        if (project == nullptr)
            return;
        const QString number = (*project)[ph_nr];
        // The cast gives null both when the form is not open and when it is no data form; in
        // either case it is opened below with the number as its argument. An open form is brought
        // to the front and moved to the project, so no second one is opened.
        if (auto* open = dynamic_cast<KivDataForm*>(forms().find(formNames::projecten))) {
            forms().activate(*open);
            open->goTo(number);
        } else {
            forms().open(formNames::projecten, {number});
        }
    }

    FollowUpChoices m_choices;
    KivBrowse* m_grid = nullptr;
    QString m_count;
};

} // namespace

void registerProjectFollowUp(FormRegistry& forms)
{
    // Registered under the shared constant, so that menus and buttons open it by the same name.
    forms.add<ProjectOpvolging>(formNames::project_opvolging);
}

} // namespace orbelin
