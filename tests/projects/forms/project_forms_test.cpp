#include "dataentry/forms/data_form.h"
#include "platform/db/database.h"
#include "projects/forms/register_forms.h"
#include "schema/f_pjhpx.h"
#include "schema/pjrub.h"
#include "schema/rubrieken.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"

namespace orbelin::test {
namespace {

using namespace rubrieken;

class ProjectForms : public EmptyFirmTest {
protected:
    ProjectForms()
    {
        registerProjectForms(ui.forms());
        ctx.appl.bevcre = false;
    }

    RecordStatus status() { return ui.form<KivDataForm>().editor().status(); }

    FormDriver ui{ctx};
};

TEST_F(ProjectForms, MakeAServiceAndOpenItAgainUnderItsCode)
{
    ui.open("rubrieken");
    ui.type("<F5>MON<Enter>");
    EXPECT_EQ(status(), RecordStatus::Edit);
    ui.fill("ru_oms", "Montage");
    ui.fill("ru_uur_tarief", "45");
    ui.screenshot("fixed-services");
    ui.type("<PgDown>");
    EXPECT_EQ(status(), RecordStatus::Browse);
    const db::Row stored = *ctx.db.find(tag::code, {"MON"});
    EXPECT_EQ(stored[ru_oms], "Montage");
    EXPECT_EQ(stored[ru_uur_tarief], 45);

    // The code of a service that exists opens that one; there is never a second.
    ui.type("<F5>MON<Enter>");
    EXPECT_EQ(status(), RecordStatus::Edit);
    EXPECT_EQ(ui.value("ru_oms"), Value("Montage"));
    ui.type("<PgDown>");
    EXPECT_EQ(ctx.db.count(db::Query(rubrieken::table)), 1);
}

TEST_F(ProjectForms, SaveAProjectOnlyWithAModule)
{
    ctx.db.insert(db::Row(rubrieken::table).set(ru_code, "MON").set(ru_oms, "Montage").set(ru_uur_tarief, 45));
    ui.open("projecten");
    ui.type("<F5><Enter>");
    EXPECT_EQ(status(), RecordStatus::Edit);
    EXPECT_EQ(ui.value("ph_stat"), Value("S"));
    ui.fill("ph_oms", "Verlichting magazijn");
    EXPECT_EQ(ui.value("ph_vkoms"), Value("Verlichting magazijn"));
    ui.screenshot("project-general");
    ui.type("<PgDown>");
    EXPECT_EQ(ui.answer(), "Gelieve minstens 1 module aan te maken");
    EXPECT_EQ(status(), RecordStatus::Edit);

    ui.click("Diensten");
    ui.click("btVasteDiensten");
    ui.screenshot("project-modules");
    ui.type("<PgDown>");
    EXPECT_EQ(status(), RecordStatus::Browse);
    const db::Row project = *ctx.db.find(f_pjhpx::tag::code, {"00000001"});
    EXPECT_EQ(project[f_pjhpx::ph_vkoms], "Verlichting magazijn");
    const db::Row module = *ctx.db.first(db::Query(pjrub::table));
    EXPECT_EQ(module[pjrub::pr_pj] + module[pjrub::pr_det] + module[pjrub::pr_oms], "00000001000020Montage");
}

} // namespace
} // namespace orbelin::test
