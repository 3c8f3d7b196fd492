#include "projects/forms/register_forms.h"

#include "core/code_lists.h"
#include "dataentry/forms/data_form.h"
#include "projects/form_names.h"
#include "projects/forms/consumption_form.h"
#include "projects/forms/hour_forms.h"
#include "projects/forms/project_follow_up_form.h"
#include "projects/forms/project_form.h"
#include "projects/forms/project_print.h"
#include "projects/projects.h"
#include "schema/f_pjhpx.h"
#include "schema/rubrieken.h"
#include "ui/builder.h"
#include "ui/combo_box.h"
#include "ui/form_registry.h"
#include "ui/lookup/lookup_form.h"

namespace orbelin {

namespace {

/// Every project number input looks up here; a status chosen above the list shows only the projects in it.
class ProjectSearch : public KivBrowseSearch {
public:
    explicit ProjectSearch(Context& ctx) : KivBrowseSearch(ctx, options()) {}

protected:
    Item body() override
    {
        std::vector<Choice> statuses;
        for (const CodeEntry& status : lists::tProject_Status())
            statuses.push_back({status.caption, status.code});
        auto& status =
            combo(m_status, Choices(std::move(statuses))).allowEmpty().tabStop(false).named("status").onChange([this] {
                showStatus();
            });
        return Column{Fields{{"Status", status}}, grid()};
    }

    void ok() override
    {
        // The row chosen is handed back before the status filter is lifted, which would put the grid on its first row;
        // the caller goes on with the table as it was.
        KivBrowseSearch::ok();
        grid().setFilter({});
    }

private:
    static LookupOptions options()
    {
        using namespace f_pjhpx;
        return {.caption = "Opzoeken projecten",
                .table = f_pjhpx::table,
                .returnkey = ph_nr,
                .regfrm = "SERPJ",
                .columns = {{"Omschrijving", ph_oms, tag::oms},
                            {"Nummer", ph_nr, tag::code, ph_nr.width},
                            {"Klantnaam", ph_klnam, tag::klantnaam},
                            {"Datum", ph_dat},
                            {"Klaar tegen", ph_dat_tegen},
                            {"ST", ph_stat}}};
    }

    void showStatus()
    {
        grid().setFilter(projectsWithStatus(m_status));
        grid().refreshgrid();
    }

    QString m_status;
};

/// "Vaste modules": the services that most projects get, copied into a project as its modules.
class VasteModules : public KivDataForm {
public:
    explicit VasteModules(Context& ctx)
        : KivDataForm(ctx, {.caption = "Vaste modules"},
                      {.table = rubrieken::table,
                       .formfield = EditMode::Record,
                       .lookup = {.opzform = formNames::rubrieken_search}})
    {
        using namespace rubrieken;
        setContent(Fields{{"Code", masterKey()},
                          {"Omschrijving", text(ru_oms)},
                          {"Uurtarief", text(ru_uur_tarief)},
                          {"", check("Ingave aantal kms", ru_km_opvragen)}});
    }
};

} // namespace

void registerProjectForms(FormRegistry& forms)
{
    forms.add<VasteModules>(formNames::rubrieken);
    forms.add<Projecten>(formNames::projecten);
    forms.add<ProjectModule>(formNames::project_rubriek);
    forms.add<ProjectSearch>(formNames::project_search);
    registerHourForms(forms);
    forms.add<ProjectPrint>(formNames::project_print);
    registerProjectFollowUp(forms);
    registerConsumptionForm(forms);
    using namespace rubrieken;
    forms.add<KivBrowseSearch>(
        formNames::rubrieken_search,
        LookupOptions{.caption = "Opzoeken module",
                      .table = rubrieken::table,
                      .returnkey = ru_code,
                      .columns = {{"Code", ru_code, tag::code}, {"Omschrijving", ru_oms, tag::oms}}});
}

} // namespace orbelin
