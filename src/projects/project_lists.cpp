#include "projects/project_lists.h"

#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "projects/hours.h"
#include "projects/invoiced.h"
#include "schema/f_pjhpx.h"
#include "schema/f_pnpx.h"
#include "schema/f_rgpx.h"
#include "schema/pjrub.h"
#include "schema/rubrieken.h"

#include <QHash>

namespace orbelin {

namespace {

using namespace f_rgpx;
using List = ProjectListSelection::List;

constexpr int descriptionWidth = 50;

db::Expr inPeriod(const ProjectListSelection& selection)
{
    return rg_dat >= selection.datum_van && rg_dat <= selection.datum_tot;
}

struct Performed {
    Decimal period;
    Decimal total;
};

} // namespace

QDate projectPeriodStart(Context& ctx, const QString& project)
{
    const std::optional<db::Row> found = ctx.db.find(f_pjhpx::tag::pjcod, {project});
    return found ? (*found)[f_pjhpx::ph_dat] : ctx.clock.today().addDays(-30);
}

db::Query hourListQuery(const ProjectListSelection& selection)
{
    using namespace pjrub;
    db::Query query(f_rgpx::table);
    query.leftJoin(pjrub::table, pr_pj == rg_pj && pr_det == rg_mod);
    switch (selection.list) {
    case List::PerProject:
        query.where(rg_pj == selection.project && inPeriod(selection));
        if (!selection.mod.isEmpty())
            query.where(rg_mod == selection.mod);
        return query.orderBy({rg_mod, rg_dat, rg_bw});
    case List::PerEmployee:
        query.leftJoin(f_pnpx::table, f_pnpx::pn_code == rg_wkn).where(inPeriod(selection));
        if (!selection.sel_wkn.isEmpty())
            query.where(rg_wkn == selection.sel_wkn);
        return query.orderBy({rg_wkn, rg_dat, rg_bw});
    case List::PerService:
        query.join(rubrieken::table, rubrieken::ru_code == pr_rubriek_code && pr_rubriek_code != "")
            .where(inPeriod(selection));
        if (!selection.sel_dienst.isEmpty())
            query.where(rubrieken::ru_code == selection.sel_dienst);
        return query.orderBy({rubrieken::ru_code, rg_dat, rg_bw});
    case List::PerCoordinator:
        if (selection.sel_coordinator.isEmpty())
            query.leftJoin(f_pjhpx::table, f_pjhpx::ph_nr == rg_pj);
        else
            query.join(f_pjhpx::table, f_pjhpx::ph_nr == rg_pj)
                .where(f_pjhpx::ph_coordinator == selection.sel_coordinator);
        return query.where(inPeriod(selection)).orderBy({f_pjhpx::ph_coordinator, rg_pj, rg_mod, rg_dat, rg_bw});
    case List::Overview:
    case List::PostCalculation:
        break;
    }
    // The overview: every registration of the projects of the status, whatever its date; with every status also those
    // without a project.
    if (selection.sel_status == 3) {
        query.leftJoin(f_pjhpx::table, f_pjhpx::ph_nr == rg_pj);
    } else {
        query.join(f_pjhpx::table, f_pjhpx::ph_nr == rg_pj);
        query.where(ProjectSelection{.status = selection.sel_status}.condition());
    }
    return query.orderBy({rg_pj, rg_mod, rg_dat, rg_bw});
}

std::vector<PostCalculationRow> postCalculation(Context& ctx, const ProjectListSelection& selection)
{
    const QDate first = selection.datum_van;
    const QDate last = selection.datum_tot.isValid() ? selection.datum_tot : ctx.clock.today();

    QHash<QString, Performed> performed;
    const db::Query hours = db::Query(f_rgpx::table)
                                .leftJoin(pjrub::table, pjrub::pr_pj == rg_pj && pjrub::pr_det == rg_mod)
                                .where(rg_pj != "")
                                .select({rg_pj, rg_dat, rg_werktijd, rg_vkp, pjrub::pr_rubriek_code});
    db::Stream registrations = ctx.db.stream(hours);
    while (const db::Record* registration = registrations.next()) {
        if (!selection.sel_dienst.isEmpty() && (*registration)[pjrub::pr_rubriek_code] != selection.sel_dienst)
            continue;
        const Decimal value = performedValue((*registration)[rg_werktijd], (*registration)[rg_vkp]);
        Performed& project = performed[(*registration)[rg_pj]];
        project.total += value;
        const QDate day = (*registration)[rg_dat];
        if (day >= first && day <= last)
            project.period += value;
    }

    // Without a first date every invoice lies in the period.
    QHash<QString, Performed> invoiced;
    eachInvoicedLine(ctx, {}, [&](const QString& project, QDate day, const InvoicedAmounts& line) {
        Performed& amounts = invoiced[project];
        amounts.total += line.services;
        if (!first.isValid() || (day >= first && day <= last))
            amounts.period += line.services;
    });

    std::vector<PostCalculationRow> rows;
    const db::Query projects = db::Query(f_pjhpx::table).select({f_pjhpx::ph_nr, f_pjhpx::ph_oms});
    for (const db::Record& project : ctx.db.records(projects)) {
        const QString number = project[f_pjhpx::ph_nr];
        const Performed hoursOf = performed.value(number);
        const Performed invoicedOf = invoiced.value(number);
        if (hoursOf.period.isZero() && invoicedOf.period.isZero())
            continue;
        rows.push_back({.project = number,
                        .description = project[f_pjhpx::ph_oms].left(descriptionWidth),
                        .performedPeriod = hoursOf.period,
                        .performedTotal = hoursOf.total,
                        .invoicedPeriod = invoicedOf.period,
                        .invoicedTotal = invoicedOf.total});
    }
    return rows;
}

HourListTotals hourListTotals(Context& ctx, const ProjectListSelection& selection, const db::Row& project,
                              bool againstPlanned)
{
    HourListTotals totals;
    if (selection.list == List::PerCoordinator)
        totals.invoicedOnProjects = bereken_gefactureerd(ctx, {.coordinator = selection.sel_coordinator});
    if (selection.list == List::Overview)
        totals.invoicedOnProjects = bereken_gefactureerd(ctx, {.status = selection.sel_status});
    if (selection.list == List::PerProject) {
        const InvoicedAmounts invoiced =
            invoicedPerProject(ctx, {.project = selection.project}).value(selection.project);
        totals.invoicedServices = invoiced.services;
        totals.invoicedKilometres = invoiced.kilometres;
    }
    totals.planned = project[f_pjhpx::ph_vkp] + project[f_pjhpx::ph_vkp2];
    totals.profitBase = againstPlanned ? totals.planned : totals.invoicedServices;
    return totals;
}

} // namespace orbelin
