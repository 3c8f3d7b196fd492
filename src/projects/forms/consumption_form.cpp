/*
 * Shows the planned consumption of one project in a read-only list. The project comes in as the
 * form's argument or is typed in the box, and both ways end in `showProject`, which filters the
 * list on `m_project`.
 */
#include "projects/forms/consumption_form.h"

#include "dataentry/forms/key_input.h"
#include "projects/form_names.h"
#include "schema/f_pjhpx.h"
#include "schema/f_vbrpx.h"
#include "ui/controls.h"
#include "ui/grid/grid.h"

namespace orbelin {

namespace {

using namespace f_vbrpx;

/// Read only: the rows grow by the explosion of compositions, never by hand.
class Verbruik : public KivForm {
public:
    explicit Verbruik(Context& ctx) : KivForm(ctx, {.caption = "Verbruik", .sizeable = true})
    {
        KeyInput& project =
            keyInput(*this, Binding(m_project).like(f_pjhpx::ph_nr),
                     {.mainindex = f_pjhpx::tag::code, .opzform = formNames::project_search, .nulllead = true});
        // Choosing another project filters the list at once.
        project.named("project").onChange([this] {
            showProject();
            return true;
        });
        m_grid = &make<KivBrowse>(f_vbrpx::table,
                                  GridColumns{GridColumn("Artikel", vb_art).width(20),
                                              GridColumn("Omschrijving", vb_oms).width(42),
                                              GridColumn("Voorzien", vb_voorzien).mask("9,999,999.999"),
                                              GridColumn("Gem. aankoopprijs", vb_akppj).mask("9,999,999.99")});
        m_grid->named("lijst").height(16);
        m_grid->sortBy({vb_art});
        setContent(Column{Fields{{"Project", project.described(f_pjhpx::ph_oms)}}, *m_grid,
                          Row{Stretch(), button("S&luiten", [this] { release(); }).named("btSluiten").asCancel()}});
    }

protected:
    bool initvar() override
    {
        // The first argument is the project that `PjVerbr` passes; it must be in `m_project`
        // before the list is filtered.
        m_project = parameters().text(1).trimmed();
        showProject();
        return true;
    }

private:
    void showProject()
    {
        // The filter is set anew each time because it holds the project's value of that moment.
        // The form refresh at the end also brings the project's description up to date.
        m_grid->setFilter(db::Expr(vb_pj) == m_project);
        m_grid->goTop();
        m_grid->refreshgrid();
        refreshform();
    }

    QString m_project;
    KivBrowse* m_grid = nullptr;
};

} // namespace

void PjVerbr(FormRegistry& forms, const QString& project)
{
    // The braces make the project argument number 1, which `initvar` reads.
    forms.open(formNames::Verbruik, {project});
}

void registerConsumptionForm(FormRegistry& forms)
{
    forms.add<Verbruik>(formNames::Verbruik);
}

} // namespace orbelin
