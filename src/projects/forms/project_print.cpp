#include "projects/forms/project_print.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "core/times.h"
#include "dataentry/forms/key_input.h"
#include "platform/db/database.h"
#include "platform/report/rows.h"
#include "platform/values/clock.h"
#include "projects/form_names.h"
#include "projects/hours.h"
#include "projects/project_lists.h"
#include "schema/f_pjhpx.h"
#include "schema/f_pnpx.h"
#include "schema/f_rgpx.h"
#include "schema/pjrub.h"
#include "schema/rubrieken.h"
#include "ui/builder.h"
#include "ui/combo_box.h"
#include "ui/controls.h"

namespace orbelin {

namespace {

using List = ProjectListSelection::List;

const char* const reports[] = {"uren_per_project",     "uren_per_werknemer",  "uren_per_dienst",
                               "uren_per_coordinator", "projecten_overzicht", "projecten_overzicht_per_periode"};

/// The tables whose fields a list's cursor holds, in the order of the query's joins.
std::vector<const db::Table*> tablesOf(List list)
{
    std::vector<const db::Table*> tables{&f_rgpx::table, &pjrub::table};
    if (list == List::PerEmployee)
        tables.push_back(&f_pnpx::table);
    if (list == List::PerService)
        tables.push_back(&rubrieken::table);
    if (list == List::PerCoordinator || list == List::Overview)
        tables.push_back(&f_pjhpx::table);
    return tables;
}

/// The registrations with every field of their tables, and worked out for each: the minutes worked (`rg_tijd`), their
/// value at the rate (`rg_waarde`) and their cost (`rg_kost`).
report::Rows hourRows(db::Database& database, db::Query query, List list)
{
    std::vector<report::Column> columns;
    std::vector<db::Expr> selected;
    for (const db::Table* table : tablesOf(list))
        for (const db::AnyField* field : table->fields()) {
            columns.emplace_back(*field);
            selected.emplace_back(*field);
        }
    query.select(std::move(selected));
    const auto indexOf = [](const db::AnyField& field) {
        const auto& fields = f_rgpx::table.fields();
        return static_cast<int>(std::find(fields.begin(), fields.end(), &field) - fields.begin());
    };
    const int worked = indexOf(f_rgpx::rg_werktijd);
    const int rate = indexOf(f_rgpx::rg_vkp);
    const int cost = indexOf(f_rgpx::rg_kp);
    columns.emplace_back("rg_tijd", ValueType::Number, 0);
    columns.emplace_back("rg_waarde", ValueType::Number, 2);
    columns.emplace_back("rg_kost", ValueType::Number, 2);
    return report::Rows(std::move(columns), [&database, query, worked, rate, cost] {
        auto stream = std::make_shared<db::Stream>(database.stream(query));
        return report::Rows::Reader([stream, worked, rate, cost](report::Values& values) {
            const db::Record* record = stream->next();
            if (record == nullptr)
                return false;
            values = record->values();
            const QString time = values[worked].text();
            values.emplace_back(Uur2Min(time));
            values.emplace_back(performedValue(time, values[rate].number()));
            values.emplace_back(performedValue(time, values[cost].number()));
            return true;
        });
    });
}

} // namespace

ProjectPrint::ProjectPrint(Context& ctx) : KivMultiPrint(ctx, {.caption = "Afdrukken projecten"})
{
    using namespace f_pjhpx;
    sluiten = false;
    m_settings.rapport = reports[0];
    m_settings.bestandscode = "LST";

    KeyInput& projectKey =
        keyInput(*this, Binding(project).like(ph_nr),
                 {.mainindex = f_pjhpx::tag::code, .opzform = formNames::project_search, .nulllead = true});
    projectKey.upper().always().named("project").onChange([this] {
        m_modules->requery();
        refreshform();
    });
    m_modules = &combo(Binding(mod).like(pjrub::pr_det), Choices::of(pjrub::pr_oms, pjrub::pr_det, [this] {
                           return db::Query(pjrub::table).where(pjrub::pr_pj == project);
                       }));
    m_modules->allowEmpty().width(40).always().named("mod");
    const auto employee = [this](KivForm&, Binding binding) -> Control& { return employeeBox(std::move(binding)); };
    declared.add("sel_wkn", sel_wkn).caption("Werknemer").edit(employee);
    declared.add("sel_coordinator", sel_coordinator).caption("Coordinator").edit(employee);
    declared.add("sel_dienst", sel_dienst).caption("Dienst").edit([this](KivForm&, Binding binding) -> Control& {
        return serviceBox(std::move(binding));
    });
    declared.add("sel_status", sel_status).caption("Status").asOptions({"Lopend", "Voltooid", "Alle"});
    declared.add("sel_winst", sel_winst).asOptions({"Winst tov 'aangerekend'", "Winst tov 'voorzien'"});

    const auto page = [](Item fields) { return Group("Afdrukselecties", std::move(fields)); };
    setLists(
        {
            {"Registraties per project",
             page(Column{Fields{{"Project", projectKey.described(ph_oms)}, {"Dienst", *m_modules}}, period(),
                         declared.control(sel_winst)})},
            {"Registraties per uitvoerder", page(Column{period(), Fields{declared.line(sel_wkn)}})},
            {"Registraties per dienst",
             page(Column{period(), Fields{{"Dienst", declared.control(sel_dienst, "sel_dienst3")}}})},
            {"Projecten per coordinator", page(Column{period(), Fields{declared.line(sel_coordinator)}})},
            {"Overzicht nacalculatie", page(Fields{declared.line(sel_status)})},
            {"Nacalculatie per periode",
             page(Column{period(), Fields{{"Dienst", declared.control(sel_dienst, "sel_dienst6")}}})},
        },
        {});
}

Item ProjectPrint::period()
{
    return Fields{{"Vanaf datum", Row{date(datum_van).always(), label("tot"), date(datum_tot).always(), Stretch()}}};
}

ComboBox& ProjectPrint::serviceBox(Binding service)
{
    using namespace rubrieken;
    ComboBox& box =
        combo(service.like(ru_code), Choices::of(ru_oms, ru_code, [] { return db::Query(rubrieken::table); }));
    return box.allowEmpty().width(40).always();
}

ComboBox& ProjectPrint::employeeBox(Binding employee)
{
    using namespace f_pnpx;
    ComboBox& box =
        combo(employee.like(pn_code), Choices::of(pn_naam, pn_code, [] { return db::Query(f_pnpx::tag::naam); }));
    return box.allowEmpty().width(40).always();
}

bool ProjectPrint::initvar()
{
    project = parameters().text(1);
    datum_van = projectPeriodStart(ctx, project);
    datum_tot = ctx.clock.today();
    return KivMultiPrint::initvar();
}

void ProjectPrint::chooseList(int list, bool byHand)
{
    KivMultiPrint::chooseList(list, byHand);
    const QDate today = ctx.clock.today();
    if (list == 2 || list == 3 || list == 4) {
        datum_van = today.addDays(-365);
        datum_tot = today;
    } else if (list == 6 && byHand) {
        datum_van = QDate(today.year(), today.month(), 1);
        datum_tot = today;
    }
    refreshform();
}

std::optional<printing::PrintSource> ProjectPrint::printData()
{
    // Without an existing project, OK does nothing, whichever list is chosen.
    const std::optional<db::Row> found = ctx.db.find(f_pjhpx::tag::code, {project});
    if (!found)
        return std::nullopt;
    const auto list = List(std::clamp(lijst, 1, 6));
    m_settings.rapport = reports[int(list) - 1];
    if (list == List::PostCalculation)
        return postCalculationData();

    const ProjectListSelection selection{.list = list,
                                         .project = project,
                                         .mod = mod,
                                         .datum_van = datum_van,
                                         .datum_tot = datum_tot,
                                         .sel_wkn = sel_wkn,
                                         .sel_dienst = sel_dienst,
                                         .sel_coordinator = sel_coordinator,
                                         .sel_status = sel_status};
    const HourListTotals totals = hourListTotals(ctx, selection, *found, sel_winst != 1);
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    source.data.rows = hourRows(ctx.db, hourListQuery(selection), list);
    source.data.set("project", project)
        .set("project_oms", (*found)[f_pjhpx::ph_oms])
        .set("mod", mod)
        .set("datum_van", datum_van)
        .set("datum_tot", datum_tot)
        .set("afdruk_totaal", mod.isEmpty())
        .set("totaal_factuur_diensten", totals.invoicedServices)
        .set("totaal_factuur_km", totals.invoicedKilometres)
        .set("totaal_voorzien", totals.planned)
        .set("winst_basis", totals.profitBase)
        .set("totaal_gefactureerd", totals.invoicedOnProjects);
    return source;
}

std::optional<printing::PrintSource> ProjectPrint::postCalculationData()
{
    if (!datum_van.isValid() && !datum_tot.isValid()) {
        ctx.prompt.tell("Gelieve een periode in te geven");
        return std::nullopt;
    }
    Progress progress(ctx.prompt, "Even geduld. Bezig met opbouw rapport ...");
    const std::vector<PostCalculationRow> rows = postCalculation(
        ctx, {.list = List::PostCalculation, .datum_van = datum_van, .datum_tot = datum_tot, .sel_dienst = sel_dienst},
        &progress);
    if (progress.stopped())
        return std::nullopt; // nothing of a list stopped halfway is printed
    std::vector<report::Values> values;
    for (const PostCalculationRow& row : rows)
        values.push_back({row.project, row.description, row.performedPeriod, row.performedTotal, row.invoicedPeriod,
                          row.invoicedTotal});
    printing::PrintSource source{.layoutFolder = ctx.appl.progdir};
    source.data.rows = report::Rows({{"cr_Project"},
                                     {"cr_Project_Oms"},
                                     {"cr_gePres_Periode", ValueType::Number, 2},
                                     {"cr_gePres_Totaal", ValueType::Number, 2},
                                     {"cr_geFact_Periode", ValueType::Number, 2},
                                     {"cr_geFact_Totaal", ValueType::Number, 2}},
                                    std::move(values));
    source.data.set("datum_van", datum_van).set("datum_tot", datum_tot.isValid() ? datum_tot : ctx.clock.today());
    return source;
}

} // namespace orbelin
