#include "projects/project_lists.h"

#include "platform/db/database.h"
#include "schema/f_pjhpx.h"
#include "schema/f_rgpx.h"
#include "schema/pjrub.h"
#include "schema/rubrieken.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace f_rgpx;
using List = ProjectListSelection::List;

class ProjectLists : public EmptyFirmTest {
protected:
    ProjectLists()
    {
        ctx.clock.fix(QDateTime(QDate(2026, 6, 15), QTime(9, 0)));
        project("P1", "L");
        project("P2", "O");
        module("P1", "000020", "MON");
        module("P1", "000040", "");
        module("P2", "000020", "STU");
        ctx.db.insert(db::Row(rubrieken::table).set(rubrieken::ru_code, "MON"));
        ctx.db.insert(db::Row(rubrieken::table).set(rubrieken::ru_code, "STU"));
    }

    void project(const QString& number, const QString& status)
    {
        using namespace f_pjhpx;
        ctx.db.insert(db::Row(f_pjhpx::table)
                          .set(ph_nr, number)
                          .set(ph_stat, status)
                          .set(ph_oms, "Project " + number)
                          .set(ph_dat, QDate(2026, 3, 1)));
    }

    void module(const QString& project, const QString& code, const QString& service)
    {
        using namespace pjrub;
        ctx.db.insert(db::Row(pjrub::table)
                          .set(pr_pj, project)
                          .set(pr_det, code)
                          .set(pr_rubriek_code, service)
                          .set(pr_uur_tarief, 42));
    }

    void hours(const QString& project, const QString& module, QDate day, const QString& worked = "01:00",
               const QString& employee = "JAN")
    {
        ctx.db.insert(db::Row(f_rgpx::table)
                          .set(rg_pj, project)
                          .set(rg_mod, module)
                          .set(rg_dat, day)
                          .set(rg_wkn, employee)
                          .set(rg_werktijd, worked)
                          .set(rg_vkp, 42));
    }

    QStringList listed(ProjectListSelection selection)
    {
        QStringList shown;
        for (const db::Record& record : ctx.db.records(hourListQuery(selection)))
            shown << record[rg_pj] + '/' + record[rg_mod] + ' ' + record[rg_dat].toString("dd/MM");
        return shown;
    }

    const QDate june{2026, 6, 1};
};

TEST_F(ProjectLists, EachListTakesItsRegistrationsInItsOrder)
{
    hours("P1", "000040", june.addDays(1));
    hours("P1", "000020", june.addDays(2));
    hours("P1", "000020", june.addDays(-40));
    hours("P2", "000020", june, "01:00", "PIET");
    hours("", "", june);

    const QDate today(2026, 6, 15);
    EXPECT_EQ(listed({.list = List::PerProject, .project = "P1", .datum_van = june, .datum_tot = today}),
              QStringList({"P1/000020 03/06", "P1/000040 02/06"}));
    EXPECT_EQ(listed({.list = List::PerProject, .project = "P1", .mod = "000040", .datum_tot = today}),
              QStringList({"P1/000040 02/06"}));
    EXPECT_TRUE(listed({.list = List::PerProject, .project = "P1", .datum_van = june}).isEmpty())
        << "an empty last date lets nothing through";
    EXPECT_EQ(listed({.list = List::PerEmployee, .datum_van = june, .datum_tot = today, .sel_wkn = "PIET"}),
              QStringList({"P2/000020 01/06"}));
    EXPECT_EQ(listed({.list = List::PerService, .datum_van = june, .datum_tot = today}),
              QStringList({"P1/000020 03/06", "P2/000020 01/06"}))
        << "a module without a fixed service stays out";
    EXPECT_EQ(listed({.list = List::PerService, .datum_van = june, .datum_tot = today, .sel_dienst = "STU"}),
              QStringList({"P2/000020 01/06"}));
    EXPECT_EQ(listed({.list = List::PerCoordinator, .datum_van = june, .datum_tot = today}).size(), 4);
    EXPECT_EQ(listed({.list = List::Overview, .sel_status = 1}),
              QStringList({"P1/000020 22/04", "P1/000020 03/06", "P1/000040 02/06"}));
    EXPECT_EQ(listed({.list = List::Overview, .sel_status = 2}), QStringList({"P2/000020 01/06"}));
    EXPECT_EQ(listed({.list = List::Overview, .sel_status = 3}).size(), 5);
}

TEST_F(ProjectLists, PostCalculationSetsThePeriodAgainstTheWholeProject)
{
    hours("P1", "000020", june.addDays(1), "07:30");
    hours("P1", "000040", june.addDays(-40), "01:00");
    hours("P2", "000020", june.addDays(-40), "02:00");
    const auto shown = [this](ProjectListSelection selection) {
        selection.list = List::PostCalculation;
        QStringList rows;
        for (const PostCalculationRow& row : postCalculation(ctx, selection))
            rows << row.project + ' ' + row.performedPeriod.toString(2) + ' ' + row.performedTotal.toString(2);
        return rows;
    };
    EXPECT_EQ(shown({.datum_van = june, .datum_tot = QDate(2026, 6, 30)}), QStringList({"P1 315.00 357.00"}))
        << "hours only outside the period give no row";
    EXPECT_EQ(shown({.datum_van = june}), QStringList({"P1 315.00 357.00"}));
    EXPECT_EQ(shown({.datum_tot = june}), QStringList({"P1 42.00 357.00", "P2 84.00 84.00"}));
    EXPECT_EQ(shown({.datum_tot = june, .sel_dienst = "MON"}), QStringList());
    EXPECT_EQ(shown({.datum_tot = june.addDays(5), .sel_dienst = "MON"}), QStringList({"P1 315.00 315.00"}));

    // Stopped at any of its looks, it has no row.
    const ProjectListSelection all{.list = List::PostCalculation, .datum_tot = june};
    prompt.willStopAt(-1);
    const qint64 before = prompt.progressSteps;
    {
        Progress progress(prompt, "Even geduld");
        EXPECT_EQ(postCalculation(ctx, all, &progress).size(), 2);
    }
    const qint64 steps = prompt.progressSteps - before;
    EXPECT_GT(steps, 2) << "each read and stage looks";
    for (qint64 stop = 1; stop <= steps; ++stop) {
        prompt.willStopAt(stop);
        Progress progress(prompt, "Even geduld");
        EXPECT_TRUE(postCalculation(ctx, all, &progress).empty()) << stop;
    }
}

TEST_F(ProjectLists, TheProfitOfAProjectIsSetAgainstWhatItPlansOrWhatWasInvoiced)
{
    std::optional<db::Row> p1 = ctx.db.find(f_pjhpx::tag::code, {"P1"});
    p1->set(f_pjhpx::ph_vkp, 1000).set(f_pjhpx::ph_vkp2, 250.5_d);
    ctx.db.save(*p1);
    const ProjectListSelection selection{.project = "P1"};
    const HourListTotals planned = hourListTotals(ctx, selection, *p1, true);
    EXPECT_EQ(planned.planned, 1250.5_d) << "the fixed price and the time and material";
    EXPECT_EQ(planned.profitBase, 1250.5_d);
    const HourListTotals invoiced = hourListTotals(ctx, selection, *p1, false);
    EXPECT_EQ(invoiced.planned, 1250.5_d);
    EXPECT_EQ(invoiced.profitBase, 0_d) << "nothing was invoiced on it";
}

TEST_F(ProjectLists, ThePeriodStartsOnTheProjectsDate)
{
    EXPECT_EQ(projectPeriodStart(ctx, "P1"), QDate(2026, 3, 1));
    EXPECT_EQ(projectPeriodStart(ctx, "P9"), QDate(2026, 5, 16));
}

} // namespace
} // namespace orbelin::test
