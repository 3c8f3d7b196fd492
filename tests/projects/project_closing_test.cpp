#include "projects/project_closing.h"
#include "projects/project_follow_up.h"

#include "platform/db/database.h"
#include "schema/f_pjhpx.h"
#include "schema/f_pjreg.h"
#include "schema/klpx.h"
#include "schema/pjrub.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace f_pjhpx;

class ProjectFollowUp : public EmptyFirmTest {
protected:
    db::Row addProject(const QString& number, QDate made, const QString& status, const QString& coordinator = {},
                       const QString& week = {})
    {
        db::Row project(f_pjhpx::table);
        project.set(ph_nr, number)
            .set(ph_dat, made)
            .set(ph_stat, status)
            .set(ph_coordinator, coordinator)
            .set(ph_voorzien, week)
            .set(ph_klt, "000001");
        ctx.db.insert(project);
        return project;
    }

    QStringList listed(const FollowUpChoices& choices)
    {
        QStringList numbers;
        for (const db::Row& row :
             ctx.db.rows(db::Query(f_pjhpx::table).where(choices.condition()).orderBy(followUpOrder())))
            numbers << row[ph_nr];
        return numbers;
    }
};

TEST_F(ProjectFollowUp, TheListTakesEveryFilledChoiceAndShowsTheNewestFirst)
{
    addProject("00000001", QDate(2026, 3, 1), "S", "JAN", "12/2026");
    addProject("00000002", QDate(2026, 5, 1), "U", "JAN");
    addProject("00000003", QDate(2026, 5, 1), "U", "PIET");
    addProject("00000004", QDate(2026, 1, 9), "S");

    EXPECT_EQ(listed({}), QStringList({"00000003", "00000002", "00000001", "00000004"}));
    EXPECT_EQ(followUpCount(ctx, {}), "Aantal Projecten: 4");
    EXPECT_EQ(listed({.sel_wkn = "JAN", .sel_status = "U"}), QStringList{"00000002"});
    EXPECT_EQ(listed({.sel_voorzien = "12/2026"}), QStringList{"00000001"});
    // A week box left blank is no choice.
    EXPECT_EQ(listed({.sel_voorzien = "  /    "}).size(), 4);
    EXPECT_EQ(followUpCount(ctx, {.sel_klant = "000009"}), "Aantal Projecten: 0");
    EXPECT_EQ(statusDescription("U"), "Uitvoering");
    EXPECT_EQ(statusDescription("?"), "");
}

TEST_F(ProjectFollowUp, ClosingMovesEveryFieldWithTheNoteAndTheCustomersAddress)
{
    ctx.db.insert(db::Row(klpx::table)
                      .set(klpx::kl_cod, "000001")
                      .set(klpx::kl_nam, "MAES")
                      .set(klpx::kl_str, "Kerkstraat 1")
                      .set(klpx::kl_pnr, "9000")
                      .set(klpx::kl_wpl, "Gent"));
    db::Row project = addProject("00000001", QDate(2026, 3, 1), "O", "JAN", "12/2026");
    project.set(ph_nota, "Sleutel bij de buren").set(ph_vkp, Decimal(125050) / 100).set(ph_oms, "Verlichting");
    ctx.db.save(project);
    ctx.db.insert(db::Row(pjrub::table).set(pjrub::pr_pj, "00000001").set(pjrub::pr_det, "000020"));

    prompt.willAnswer(Answer::Yes);
    EXPECT_EQ(PjAfSluit(ctx, "00000001"), ProjectClosing::Closed);
    EXPECT_EQ(prompt.lastText(), "Wenst u Zeker dit project af te sluiten ?");
    EXPECT_FALSE(ctx.db.find(tag::code, {"00000001"}));
    const db::Row closed = *ctx.db.find(f_pjreg::tag::code, {"00000001"});
    for (const db::AnyField* field : f_pjhpx::table.fields())
        EXPECT_EQ(closed.value(QString(field->name)), project.value(*field)) << field->name;
    EXPECT_EQ(closed[f_pjreg::ph_klstraat] + '|' + closed[f_pjreg::ph_klpnr] + '|' + closed[f_pjreg::ph_klwpl],
              "Kerkstraat 1|9000|Gent");
    EXPECT_EQ(closed[f_pjreg::ph_datsluit], QDate(2026, 6, 15));
    EXPECT_EQ(ctx.db.count(db::Query(pjrub::table)), 1);

    // Without the customer the address stays empty.
    db::Row orphaned = addProject("00000002", QDate(2026, 4, 1), "O");
    ctx.db.save(orphaned.set(ph_klt, "000009"));
    prompt.willAnswer(Answer::Yes);
    EXPECT_EQ(PjAfSluit(ctx, "00000002"), ProjectClosing::Closed);
    const db::Row orphan = *ctx.db.find(f_pjreg::tag::code, {"00000002"});
    EXPECT_EQ(orphan[f_pjreg::ph_klstraat] + orphan[f_pjreg::ph_klwpl], "");
    EXPECT_EQ(orphan[f_pjreg::ph_datsluit], QDate(2026, 6, 15));
}

TEST_F(ProjectFollowUp, AProjectInUseOrNotConfirmedStaysWhereItIs)
{
    addProject("00000001", QDate(2026, 3, 1), "O");
    prompt.willAnswer(Answer::No);
    EXPECT_EQ(PjAfSluit(ctx, "00000001"), ProjectClosing::NotConfirmed);

    TestUser bob(firm, "BOB");
    const db::EditLock editing = bob.ctx.db.tryLock(*bob.ctx.db.find(tag::code, {"00000001"}));
    ASSERT_TRUE(editing);
    prompt.willAnswer(Answer::Yes);
    EXPECT_EQ(PjAfSluit(ctx, "00000001"), ProjectClosing::InUse);
    EXPECT_EQ(prompt.lastText(), "Project is momenteel in gebruik");
    EXPECT_TRUE(ctx.db.find(tag::code, {"00000001"}));
    EXPECT_EQ(ctx.db.count(db::Query(f_pjreg::table)), 0);

    prompt.willAnswer(Answer::Yes);
    EXPECT_EQ(PjAfSluit(ctx, "00000009"), ProjectClosing::NotFound);
}

} // namespace
} // namespace orbelin::test
