/*
 * Supplies the project lists with their data: the query of the hour lists, the rows of the
 * post-calculation and the totals. The post-calculation reads hours, then invoiced lines, then
 * projects, gathering figures per project code in the first two passes and turning them into rows
 * in the third. The totals take their invoiced amounts from the shared invoicing rule, and for two
 * of the lists that also writes the amounts to the projects.
 */
#include "projects/project_lists.h"

#include "core/history_list.h"
#include "platform/db/database.h"
#include "platform/values/clock.h"
#include "projects/hours.h"
#include "projects/invoiced.h"
#include "schema/f_pjhpx.h"
#include "schema/f_pnpx.h"
#include "schema/f_rgpx.h"
#include "schema/pjrub.h"
#include "schema/rubrieken.h"

namespace orbelin {

namespace {

using namespace f_rgpx;
using List = ProjectListSelection::List;

constexpr int descriptionWidth = 50;

db::Expr inPeriod(const ProjectListSelection& selection)
{
    // Both ends count, so equal dates select that one day.
    return rg_dat >= selection.datum_van && rg_dat <= selection.datum_tot;
}

struct Performed {
    Decimal period;
    Decimal total;
};

} // namespace

QDate projectPeriodStart(Context& ctx, const QString& project)
{
    // A project that is not found gets a period starting 30 days before today.
    const std::optional<db::Row> found = ctx.db.find(f_pjhpx::tag::pjcod, {project});
    return found ? (*found)[f_pjhpx::ph_dat] : ctx.clock.today().addDays(-30);
}

db::Query hourListQuery(const ProjectListSelection& selection)
{
    using namespace pjrub;
    db::Query query(f_rgpx::table);
    // A left join keeps registrations whose module does not exist; only the service list below
    // drops them.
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
        // The inner join leaves out registrations whose module has no service or an unknown one,
        // also when no service is chosen.
        query.join(rubrieken::table, rubrieken::ru_code == pr_rubriek_code && pr_rubriek_code != "")
            .where(inPeriod(selection));
        if (!selection.sel_dienst.isEmpty())
            query.where(rubrieken::ru_code == selection.sel_dienst);
        return query.orderBy({rubrieken::ru_code, rg_dat, rg_bw});
    case List::PerCoordinator:
        // Without a chosen coordinator, registrations whose project is gone stay in the list; with
        // one, the project must exist to be compared.
        if (selection.sel_coordinator.isEmpty())
            query.leftJoin(f_pjhpx::table, f_pjhpx::ph_nr == rg_pj);
        else
            query.join(f_pjhpx::table, f_pjhpx::ph_nr == rg_pj)
                .where(f_pjhpx::ph_coordinator == selection.sel_coordinator);
        return query.where(inPeriod(selection)).orderBy({f_pjhpx::ph_coordinator, rg_pj, rg_mod, rg_dat, rg_bw});
    case List::Overview:
    case List::PostCalculation:
        // Both leave the switch and get the query built below it, which does not use the period.
        break;
    }
    // The overview: every registration of the projects of the status, whatever its date; with every status also those
    // without a project.
    if (selection.sel_status == 3) {
        query.leftJoin(f_pjhpx::table, f_pjhpx::ph_nr == rg_pj);
    } else {
        // A status other than 3 needs the project's own record, so registrations without a project
        // fall away.
        query.join(f_pjhpx::table, f_pjhpx::ph_nr == rg_pj);
        query.where(ProjectSelection{.status = selection.sel_status}.condition());
    }
    return query.orderBy({rg_pj, rg_mod, rg_dat, rg_bw});
}

std::vector<PostCalculationRow> postCalculation(Context& ctx, const ProjectListSelection& selection, Progress* progress)
{
    const QDate first = selection.datum_van;
    // A missing last date means today, settled once for all passes.
    const QDate last = selection.datum_tot.isValid() ? selection.datum_tot : ctx.clock.today();

    // The hours performed and the amounts invoiced per project, by the number of its code.
    CodeTable projects;
    // Both lists are indexed by the number that the code table gives a project, and each grows
    // only as far as its own highest number.
    std::vector<Performed> performed, invoiced;
    const auto of = [&](std::vector<Performed>& figures, std::string_view project) -> Performed& {
        const uint32_t number = projects.of(project);
        // Growing can move the elements, so a returned reference holds only until the next call on
        // the same list.
        if (number >= figures.size())
            figures.resize(number + 1);
        return figures[number];
    };

    // The hours of the service when one is chosen.
    db::Query hours = db::Query(f_rgpx::table)
                          .leftJoin(pjrub::table, pjrub::pr_pj == rg_pj && pjrub::pr_det == rg_mod)
                          .where(rg_pj != "");
    // This test on the joined module also removes registrations without a module; the invoiced
    // amounts are not narrowed by service.
    if (!selection.sel_dienst.isEmpty())
        hours.where(pjrub::pr_rubriek_code == selection.sel_dienst);
    enum HourField { hProject, hDay, hWorked, hRate };
    const auto perform = [&](const db::Cells& registration) {
        const Decimal value = performedValue(registration.text(hWorked), registration.number(hRate));
        Performed& project = of(performed, registration.utf8(hProject));
        // The total takes every registration read, whatever its date; only the period figure looks
        // at the day.
        project.total += value;
        const QDate day = registration.date(hDay);
        if (day >= first && day <= last)
            project.period += value;
    };

    // Without a first date every invoice lies in the period.
    InvoicedLineReader invoice(ctx, [&](const QString& project, QDate day, const InvoicedAmounts& line) {
        // Only services are added; invoiced kilometres play no part in the post-calculation.
        Performed& amounts = of(invoiced, project.toUtf8().toStdString());
        amounts.total += line.services;
        if (!first.isValid() || (day >= first && day <= last))
            amounts.period += line.services;
    });

    // A row for each project with hours or invoices in the period, in the projects' stored order.
    std::vector<PostCalculationRow> rows;
    // Row ids that run parallel to the rows: both get an element for the same project, so position
    // n in one belongs to position n in the other.
    std::vector<qint64> stored;
    enum ProjectField { pNumber, pText, pId };
    const auto project = [&](const db::Cells& project) {
        const QString number = project.text(pNumber);
        const uint32_t code = projects.of(project.utf8(pNumber));
        // A project met here for the first time, or seen in only one of the two passes, can have a
        // number past the end of a list; it then counts as zero.
        const Performed hoursOf = code < performed.size() ? performed[code] : Performed();
        const Performed invoicedOf = code < invoiced.size() ? invoiced[code] : Performed();
        // Totals alone do not earn a row: a project with 500 invoiced before the period and
        // nothing within it is left out.
        if (hoursOf.period.isZero() && invoicedOf.period.isZero())
            return;
        rows.push_back({.project = number,
                        .description = project.text(pText).left(descriptionWidth),
                        .performedPeriod = hoursOf.period,
                        .performedTotal = hoursOf.total,
                        .invoicedPeriod = invoicedOf.period,
                        .invoicedTotal = invoicedOf.total});
        stored.push_back(project.number(pId).toInt());
    };

    HistoryList list(progress);
    // The hours and invoices must be read before the projects, since the project pass looks up
    // finished figures.
    list.read(ctx.db, {std::move(hours), {rg_pj, rg_dat, rg_werktijd, rg_vkp}}, perform);
    // Opened once the hours are read, as every stage reads only when the one before it has.
    if (!list.stopped()) {
        db::Cells lines = invoicedLines(ctx, {});
        list.read(lines, invoice);
    }
    return list
        .read(ctx.db, {db::Query(f_pjhpx::table), {f_pjhpx::ph_nr, f_pjhpx::ph_oms, db::rowId(f_pjhpx::table)}},
              project)
        .order(rows, [&] { return ListOrder{.ties = stored}; })
        .rows(std::vector<PostCalculationRow>(), [&] { return std::move(rows); });
}

HourListTotals hourListTotals(Context& ctx, const ProjectListSelection& selection, const db::Row& project,
                              bool againstPlanned)
{
    HourListTotals totals;
    // Not just a reading: this call also stores the refreshed invoiced amount on the selected
    // projects.
    if (selection.list == List::PerCoordinator)
        totals.invoicedOnProjects = bereken_gefactureerd(ctx, {.coordinator = selection.sel_coordinator});
    if (selection.list == List::Overview)
        totals.invoicedOnProjects = bereken_gefactureerd(ctx, {.status = selection.sel_status});
    if (selection.list == List::PerProject) {
        // The scope has no dates, so the amounts cover all invoices of the project, also when the
        // list itself shows a shorter period.
        const InvoicedAmounts invoiced =
            invoicedPerProject(ctx, {.project = selection.project}).value(selection.project);
        totals.invoicedServices = invoiced.services;
        totals.invoicedKilometres = invoiced.kilometres;
    }
    totals.planned = project[f_pjhpx::ph_vkp] + project[f_pjhpx::ph_vkp2];
    // The invoiced services are filled in only for the list per project; for the other lists the
    // base is meaningful with the planned amount, for example 1000 + 250 = 1250.
    totals.profitBase = againstPlanned ? totals.planned : totals.invoicedServices;
    return totals;
}

} // namespace orbelin
