/*
 * Drives the services form by keyboard: F5 with a code starts or reopens a service, Page Down
 * stores it, and the row is then read back from the database. The fixture registers the project
 * forms first, because the driver opens a form by its registered name.
 */
#include "dataentry/forms/data_form.h"
#include "platform/db/database.h"
#include "projects/forms/register_forms.h"
#include "schema/rubrieken.h"
#include "support/forms/form_test.h"
#include "ui/form_registry.h"

namespace orbelin::test {
namespace {

using namespace rubrieken;

class FixedServicesForm : public EmptyFirmTest {
protected:
    FixedServicesForm()
    {
        registerProjectForms(ui.forms());
        ctx.appl.bevcre = false;
    }

    RecordStatus status() { return ui.form<KivDataForm>().editor().status(); }

    // Built on the context of the base class, and before the constructor body runs, which already
    // needs both.
    FormDriver ui{ctx};
};

TEST_F(FixedServicesForm, MakeAServiceAndOpenItAgainUnderItsCode)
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
    // Two rounds of F5 with MON leave one row, so the second Page Down wrote to the existing
    // record.
    EXPECT_EQ(ctx.db.count(db::Query(rubrieken::table)), 1);
}

} // namespace
} // namespace orbelin::test
