/*
 * Drives the users form and the rights editor by keys and clicks, then checks both the rows stored
 * and what the form allows when it is opened again. The fixture replaces all user groups and users
 * with a known set: two groups with every default right on, one of them also with the advanced
 * right. A test plays another group by changing the session in ctx.appl and reopening the form.
 */
#include "core/appl.h"
#include "core/forms/form_rights.h"
#include "core/forms/users.h"
#include "dataentry/forms/navigation_bar.h"
#include "platform/db/database.h"
#include "schema/proper.h"
#include "schema/usergrp.h"
#include "schema/users.h"
#include "support/forms/form_test.h"

namespace orbelin::test {
namespace {

class UsersTest : public FormTest {
protected:
    UsersTest()
    {
        using namespace usergrp;
        ctx.db.remove(usergrp::table, db::Expr());
        // All four default rights start on for both groups, so a right found off later was taken
        // away by the test. Only ug_adv tells the groups apart.
        for (const char* group : {"BEHEER", "MAGAZIJN"}) {
            ctx.db.insert(db::Row(usergrp::table)
                              .set(ug_code, group)
                              .set(ug_defopen, true)
                              .set(ug_defedit, true)
                              .set(ug_defdel, true)
                              .set(ug_defadd, true)
                              .set(ug_adv, QString(group) == "BEHEER"));
        }
        ctx.db.remove(users::table, db::Expr());
        ctx.db.insert(db::Row(users::table).set(users::us_naam, "ANN").set(users::us_init, "ANN"));
        ctx.appl.bevcre = false;
        ctx.appl.permissions = true;
        // The group and its advanced right are set separately in the session; a test that switches
        // group has to change both.
        ctx.appl.usergrp = "BEHEER";
        ctx.appl.advancedaccess = true;
        registerUserForms(ui.forms());
        registerFormRights(ui.forms());
    }

    bool editButtonOn()
    {
        // A new bar is built and refreshed on each call, so the answer belongs to the form and
        // group of that moment.
        KivNavBar bar(ui.context());
        bar.Refresh();
        return bar.button(RecordCommand::Edit)->isEnabled();
    }
};

TEST_F(UsersTest, AnEditRightTakenAwayWithCtrlF11)
{
    ui.open("users");
    EXPECT_TRUE(editButtonOn());
    ui.type("<Ctrl+F11>");
    EXPECT_EQ(ui.activeName(), "permis");
    EXPECT_TRUE(ui.isShown("edit_magazijn")) << "a data form in browse shows every right";
    ui.click("edit_magazijn");
    ui.click("ok");
    EXPECT_FALSE(ctx.db.find(proper::tag::code, {"USERS", "MAGAZIJN"}).value()[proper::prop_edit]);
    EXPECT_TRUE(ctx.db.find(proper::tag::code, {"USERS", "BEHEER"}).value()[proper::prop_edit])
        << "every group gets a row of its own";
    // The form is left before the group changes, so the next open works out the rights for
    // MAGAZIJN.
    ui.run([this] { ui.form().nvExit(); });

    ctx.appl.usergrp = "MAGAZIJN";
    ctx.appl.advancedaccess = false;
    ui.open("users");
    EXPECT_FALSE(ui.form().rights().edit);
    EXPECT_FALSE(editButtonOn());
    ui.type("<Ctrl+F11>");
    EXPECT_EQ(ui.activeName(), "users") << "without the advanced right the editor does not open";
}

TEST_F(UsersTest, AUserNeedsInitials)
{
    ui.open("users");
    ui.type("<F5>");
    ui.fill("us_naam", "PIET");
    ui.type("<Enter>");
    ui.fill("us_naam2", "Piet Peeters");
    // Refused while the initials are empty; the second try stores the typed "pp" in capitals.
    ui.type("<PgDown>");
    EXPECT_EQ(ui.answer(), "Gebruikersinitialen mogen niet leeg zijn !!");
    ui.fill("us_init", "pp");
    ui.type("<PgDown>");
    EXPECT_EQ(ctx.db.lookup(users::tag::user, {"PIET"}, users::us_init), "PP");
}

TEST_F(UsersTest, FromAFormThatIsNoDataFormInBrowseOnlyOpeningIsShown)
{
    ui.openModal("permis", {QString("SYSTEEM"), static_cast<int>(FormStatus::Plain)});
    EXPECT_TRUE(ui.isShown("open_magazijn"));
    EXPECT_FALSE(ui.isShown("edit_magazijn"));
    ui.click("ok");
    // Two rows, one for each group, although no box was changed before the ok.
    EXPECT_EQ(ctx.db.count(db::Query(proper::table).where(proper::prop_name == QString("SYSTEEM"))), 2);
    EXPECT_TRUE(ctx.db.find(proper::tag::code, {"SYSTEEM", "MAGAZIJN"}).value()[proper::prop_del])
        << "the hidden rights keep their values";
}

} // namespace
} // namespace orbelin::test
