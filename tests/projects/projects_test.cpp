#include "projects/projects.h"

#include "dataentry/record_editor.h"
#include "platform/db/database.h"
#include "schema/f_pjhpx.h"
#include "schema/f_rgpx.h"
#include "schema/klpx.h"
#include "schema/pjrub.h"
#include "schema/rubrieken.h"
#include "support/firm/firm.h"

namespace orbelin::test {
namespace {

using namespace pjrub;

class Projects : public EmptyFirmTest {
protected:
    QStringList modules(const QString& project)
    {
        QStringList shown;
        for (const db::Row& row : ctx.db.rows(db::Query(pjrub::table).where(pr_pj == project).orderBy({pr_det})))
            shown << row[pr_det] + ' ' + row[pr_oms] + ' ' + row[pr_rubriek_code];
        return shown;
    }

    void addService(const QString& code, const QString& description)
    {
        using namespace rubrieken;
        ctx.db.insert(db::Row(rubrieken::table).set(ru_code, code).set(ru_oms, description).set(ru_uur_tarief, 45));
    }
};

TEST_F(Projects, CopyTheFixedServicesInTheirOrderAfterTheLastModule)
{
    EXPECT_EQ(addFixedServices(ctx, "00000001"), 0);
    addService("ZZ", "Studie");
    addService("AA", "Montage");
    EXPECT_EQ(addFixedServices(ctx, "00000001"), 2);
    EXPECT_EQ(modules("00000001"), QStringList({"000020 Studie ZZ", "000040 Montage AA"}));
    addModule(ctx, "00000002", db::Row(pjrub::table).set(pr_det, "000060").set(pr_oms, "Eigen"));
    ctx.db.update(pjrub::table, pr_pj == "00000002", {assign(pr_det, "000060")});
    addFixedServices(ctx, "00000002");
    EXPECT_EQ(modules("00000002"), QStringList({"000060 Eigen ", "000080 Studie ZZ", "000100 Montage AA"}));
}

TEST_F(Projects, NumberANewModuleAboveTheHoursOfOneThatWasDeleted)
{
    addModule(ctx, "00000001", db::Row(pjrub::table).set(pr_oms, "Montage"));
    ctx.db.insert(db::Row(f_rgpx::table).set(f_rgpx::rg_pj, "00000001").set(f_rgpx::rg_mod, "000020"));
    removeModules(ctx, "00000001");
    EXPECT_EQ(nextModuleNumber(ctx, "00000001"), "000040");
    EXPECT_EQ(nextModuleNumber(ctx, "00000009"), "000020");
}

TEST_F(Projects, RefuseAProjectWithoutModulesAndFillItsNames)
{
    ctx.db.insert(db::Row(klpx::table).set(klpx::kl_cod, "000001").set(klpx::kl_opv, "MAES"));
    db::Row project(f_pjhpx::table);
    project.set(f_pjhpx::ph_nr, "00000001");
    newProjectValues(ctx, project);
    EXPECT_EQ(project[f_pjhpx::ph_stat], "S");
    EXPECT_EQ(project[f_pjhpx::ph_dat], firm.clock.today());

    for (const auto& [code, name] :
         std::vector<std::pair<QString, QString>>{{"000001", "MAES"}, {"000404", ""}, {"", ""}}) {
        project.set(f_pjhpx::ph_klt, code);
        projectCustomerChosen(ctx, project);
        EXPECT_EQ(project[f_pjhpx::ph_klnam], name) << code.toStdString();
    }
    fillSalesDescription(project, "Werf Gent");
    fillSalesDescription(project, "Later");
    EXPECT_EQ(project[f_pjhpx::ph_vkoms], "Werf Gent");

    EXPECT_EQ(projectSaveRefusal(ctx, "00000001"), "Gelieve minstens 1 module aan te maken");
    addModule(ctx, "00000001", db::Row(pjrub::table).set(pr_oms, "Montage"));
    EXPECT_EQ(projectSaveRefusal(ctx, "00000001"), "");
}

TEST_F(Projects, TakeTheModulesAlongWhenTheProjectGoesOrIsNeverMade)
{
    RecordEditor form(
        ctx,
        {.table = f_pjhpx::table, .formfield = EditMode::Record, .keys = {.bestandscode = "PRJ", .nulllead = true}});
    ProjectRules rules(ctx, form.record());
    form.addHooks(rules);
    ASSERT_TRUE(form.nvNew());
    ASSERT_TRUE(form.acceptKey(form.key()));
    const QString number = form.key();
    EXPECT_EQ(number, "00000001");
    addModule(ctx, number, db::Row(pjrub::table).set(pr_oms, "Montage"));
    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(form.nvUndo());
    EXPECT_EQ(modules(number), QStringList());

    ASSERT_TRUE(form.nvNew());
    ASSERT_TRUE(form.acceptKey(form.key()));
    EXPECT_EQ(form.key(), number);
    EXPECT_FALSE(form.nvSave());
    EXPECT_EQ(prompt.lastText(), "Gelieve minstens 1 module aan te maken");
    addModule(ctx, form.key(), db::Row(pjrub::table).set(pr_oms, "Montage"));
    ASSERT_TRUE(form.nvSave());
    prompt.willAnswer(Answer::Yes);
    ASSERT_TRUE(form.nvDelete());
    EXPECT_EQ(ctx.db.count(db::Query(pjrub::table)), 0);
}

TEST_F(Projects, FilterTheSearchOnAStatus)
{
    for (const auto& [number, status] : std::vector<std::pair<QString, QString>>{{"1", "N"}, {"2", "O"}, {"3", "N"}})
        ctx.db.insert(db::Row(f_pjhpx::table).set(f_pjhpx::ph_nr, number).set(f_pjhpx::ph_stat, status));
    EXPECT_EQ(ctx.db.count(db::Query(f_pjhpx::table).where(projectsWithStatus("N"))), 2);
    EXPECT_EQ(ctx.db.count(db::Query(f_pjhpx::table).where(projectsWithStatus("O"))), 1);
    EXPECT_EQ(ctx.db.count(db::Query(f_pjhpx::table).where(projectsWithStatus(""))), 3);
}

} // namespace
} // namespace orbelin::test
