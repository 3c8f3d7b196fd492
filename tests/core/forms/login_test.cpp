/*
 * Checks who gets into the program and what a login leaves in ctx.appl. LoginCheck is tested
 * directly for users, passwords, groups and access codes, and the dialog through typed keys and
 * clicks. The fixture starts with nobody logged in and three users: one without a password, one
 * with a hash and one with a password in plain text. The dialog runs within ui.run(), and its
 * result is known only once it closes.
 */
#include "core/appl.h"
#include "core/form_names.h"
#include "core/forms/login.h"
#include "core/global_settings.h"
#include "core/printer_list.h"
#include "platform/db/database.h"
#include "platform/files/whole_file.h"
#include "platform/system/password_hash.h"
#include "schema/usergrp.h"
#include "schema/users.h"
#include "setup/login_rules.h"
#include "support/forms/form_test.h"
#include "ui/controls.h"

namespace orbelin::test {
namespace {

using namespace users;

class LoginTest : public FormTest {
protected:
    LoginTest()
    {
        ctx.appl.exedir = firm.programFolder();
        // As at the start: nobody is logged in yet.
        ctx.appl.loginok = false;
        // Set on beforehand, so that a login which turns the form rights off can be seen to do so.
        ctx.appl.permissions = true;
        // An empty expression selects every row, so the tests know exactly which users and groups
        // there are.
        ctx.db.remove(users::table, db::Expr());
        ctx.db.remove(usergrp::table, db::Expr());
        ctx.db.insert(db::Row(usergrp::table).set(usergrp::ug_code, "VERKOOP").set(usergrp::ug_adv, true));
        // The initials differ from the name here, which lets a test tell appl.user from
        // appl.username.
        addUser("MAGAZIJN", "MAG", "");
        // The hash is made of capitals, the form in which a typed password is compared. The cheap
        // cost keeps the tests quick.
        addUser("JAN", "JAN", hashPassword("GEHEIM", HashCost::Cheap));
        addUser("OUD", "OUD", "PLAIN");
        registerLoginForms(ui.forms());
    }

    void addUser(const QString& name, const QString& initials, const QString& password)
    {
        ctx.db.insert(db::Row(users::table)
                          .set(us_naam, name)
                          .set(us_init, initials)
                          .set(us_paswoord, password)
                          .set(us_grp, "VERKOOP"));
    }
    QString storedOf(const QString& name) { return ctx.db.lookup(users::tag::user, {name}, us_paswoord); }

    // The check is built with the codes, so they must be declared first.
    AccessCodes codes{ctx.db};
    LoginCheck check{ctx, codes};
};

TEST(Passwords, HowATypedPasswordMatches)
{
    // Case and trailing blanks of the typed text do not count, but its length does: neither a
    // longer nor a shorter text matches. An empty stored password matches only an empty one.
    const QString hash = hashPassword("GEHEIM", HashCost::Cheap);
    for (const auto& [stored, typed, matches] : {std::tuple{hash, "GEHEIM", true},
                                                 {hash, "geheim  ", true},
                                                 {hash, "GEHEIMER", false},
                                                 {QString(), "", true},
                                                 {QString(), "X", false},
                                                 {hash, "", false},
                                                 {QString("PLAIN"), "plain", true},
                                                 {QString("PLAIN"), "PLAI", false}})
        EXPECT_EQ(passwordMatches(stored, typed), matches) << stored.toStdString() << " " << typed;
}

TEST_F(LoginTest, APasswordLoginTakesTheUserAndTheGroup)
{
    // Without a name the text can only be an access code, and when it is none the outcome is
    // NoUser and not WrongPassword.
    EXPECT_EQ(check.check("JAN", "fout"), LoginOutcome::WrongPassword);
    EXPECT_EQ(check.check("", "geheim"), LoginOutcome::NoUser);
    EXPECT_EQ(check.check("JAN", "geheim"), LoginOutcome::Accepted);
    EXPECT_EQ(ctx.appl.user, "JAN");
    EXPECT_EQ(ctx.appl.username, "JAN");
    // The group comes from the user's row, and advancedaccess from ug_adv in the row of that
    // group.
    EXPECT_EQ(ctx.appl.usergrp, "VERKOOP");
    EXPECT_TRUE(ctx.appl.advancedaccess);
    EXPECT_TRUE(ctx.appl.permissions);
}

TEST_F(LoginTest, APasswordOfEarlierDataGetsItsHash)
{
    EXPECT_EQ(check.check("OUD", "plain"), LoginOutcome::Accepted);
    EXPECT_TRUE(isPasswordHash(storedOf("OUD")));
    // The second login goes against the hash that the first one stored, and the same password must
    // still do.
    EXPECT_EQ(check.check("OUD", "plain"), LoginOutcome::Accepted);
}

TEST_F(LoginTest, WithoutGroupsThereAreNoFormRights)
{
    ctx.db.remove(usergrp::table, db::Expr());
    // With no groups at all nobody could be given rights, so the login succeeds and the form
    // rights are switched off.
    EXPECT_EQ(check.check("JAN", "GEHEIM"), LoginOutcome::Accepted);
    EXPECT_FALSE(ctx.appl.permissions);
}

TEST_F(LoginTest, AUserWithoutPasswordComesInWhenGivenOrUnderFastLogin)
{
    // The second argument says that the name was given. Without it, only ms_fastlogin lets a user
    // without password in; a user who has a password or does not exist is turned away in both
    // cases.
    EXPECT_FALSE(check.loginWithoutPassword("MAGAZIJN", false));
    EXPECT_TRUE(check.loginWithoutPassword("MAGAZIJN", true));
    EXPECT_EQ(ctx.appl.user, "MAG");
    ctx.ms.ms_fastlogin = true;
    EXPECT_TRUE(check.loginWithoutPassword("MAGAZIJN", false));
    EXPECT_FALSE(check.loginWithoutPassword("JAN", true)) << "he has a password";
    EXPECT_FALSE(check.loginWithoutPassword("MAGAZIJN2", true));
}

TEST_F(LoginTest, TheSupportCodeNeedsNoUser)
{
    codes.set(AccessCode::Support, "kivsupport", HashCost::Cheap);
    codes.set(AccessCode::DesignProperties, "ontwerp", HashCost::Cheap);
    // Codes ignore case, as passwords do. Each code sets its own flags: support logs in as KIV,
    // while the code for design properties allows changes and stops the saved properties from
    // being loaded.
    EXPECT_EQ(check.check("", "KIVSUPPORT"), LoginOutcome::Accepted);
    EXPECT_TRUE(ctx.appl.kiv);
    EXPECT_EQ(ctx.appl.user, "KIV");
    EXPECT_EQ(check.check("", "ontwerp"), LoginOutcome::Accepted);
    EXPECT_TRUE(ctx.appl.allowpropchange);
    EXPECT_FALSE(ctx.appl.loadproperties);
}

TEST_F(LoginTest, ACodeWrittenIntoAProgramFolderGivesNothing)
{
    // A clerk's own copy of the program folder, named at the start, with a support code of his own in the file that
    // once held the codes.
    writeFile(firm.programFolder() + "/access_codes.ini",
              ("support=" + hashPassword("EIGEN", HashCost::Cheap) +
               "\nproperties-pro=" + hashPassword("EIGEN", HashCost::Cheap) +
               "\ntranslation=" + hashPassword("EIGEN", HashCost::Cheap) + "\n")
                  .toUtf8());
    // The codes are looked up through AccessCodes, which works on the database, so the file has no
    // effect with or without a user name.
    EXPECT_EQ(check.check("", "eigen"), LoginOutcome::NoUser);
    EXPECT_EQ(check.check("JAN", "eigen"), LoginOutcome::WrongPassword);
    EXPECT_FALSE(ctx.appl.kiv);
    EXPECT_FALSE(ctx.appl.allowpropchange);
    EXPECT_FALSE(ctx.appl.vertaal);
    EXPECT_NE(ctx.appl.user, "KIV");

    // The same is tried through the dialog, where the text counts as a wrong password for JAN and
    // the real one still logs him in.
    ui.run([&] { runLogin(ui.context(), "JAN", false); });
    ui.type("eigen<Enter>");
    EXPECT_EQ(ui.answer(), "Paswoord verkeerd ! Probeer opnieuw.");
    ui.type("geheim<Enter>");
    EXPECT_FALSE(ctx.appl.kiv);
    EXPECT_EQ(ctx.appl.user, "JAN");
}

TEST_F(LoginTest, TheDialogGivesThreeTries)
{
    bool loggedIn = true;
    ui.run([&] { loggedIn = runLogin(ui.context(), "JAN", false); });
    EXPECT_EQ(ui.activeName(), "login");
    // The name was passed along, so the cursor is already in the password field.
    EXPECT_EQ(ui.focused(), "txtpaswoord");
    ui.type("fout<Enter>");
    EXPECT_EQ(ui.answer(), "Paswoord verkeerd ! Probeer opnieuw.");
    // What was typed before is replaced, so the test need not clear the field.
    ui.type("geheim<Enter>");
    EXPECT_TRUE(loggedIn);
    EXPECT_EQ(ctx.appl.username, "JAN");

    // The count starts again with every dialog. The variable still holds true from the first
    // login, so the false at the end is the result of this one.
    ui.run([&] { loggedIn = runLogin(ui.context(), "JAN", false); });
    ui.type("a<Enter>");
    ui.answer();
    ui.type("b<Enter>");
    ui.answer();
    ui.type("c<Enter>");
    EXPECT_EQ(ui.box(), "") << "the third wrong password closes without a word";
    EXPECT_FALSE(loggedIn);
}

TEST_F(LoginTest, AChangedPasswordIsStoredAsAHash)
{
    ui.run([&] { runLogin(ui.context(), "JAN", false); });
    ui.click("cmdAanpassen");
    EXPECT_EQ(ui.activeName(), "chpw");
    // The fields are the present password and twice the new one. The login dialog stays open
    // underneath and is active again afterwards.
    ui.type("geheim<Tab>nieuw<Tab>nieuw<Enter>");
    EXPECT_EQ(ui.answer(), "Paswoord wordt gewijzigd !");
    EXPECT_TRUE(isPasswordHash(storedOf("JAN")));
    // The new password was typed in small letters, yet the capitals fit its hash, in line with how
    // a login compares.
    EXPECT_TRUE(verifyPassword(storedOf("JAN"), "NIEUW"));

    ui.click("cmdAanpassen");
    // The old password no longer counts. After the message the form stays open until it is
    // cancelled, and the stored hash is unchanged.
    ui.type("geheim<Tab>x<Tab>x<Enter>");
    EXPECT_EQ(ui.answer(), "Paswoord is verkeerd !");
    ui.click("cancel");
    EXPECT_TRUE(verifyPassword(storedOf("JAN"), "NIEUW"));
}

/// Stands for the printer scan: it keeps one printer when confirmed.
class KeepsOnePrinter : public KivForm {
public:
    explicit KeepsOnePrinter(Context& ctx)
        : KivForm(ctx, {.caption = "Setup printers", .modal = true, .permissions = false})
    {
        // The list is written before the form closes, because the login reads that file as soon as
        // it gets control back.
        setContent(Buttons{okButton([this] {
            writePrinterList(printerListFile(), {{"Magazijn", "usb://magazijn", 9, 2970, 2100}});
            accept(true);
        })});
    }
};

TEST_F(LoginTest, ThePrinterButtonScansAndLoadsTheNewListAtOnce)
{
    const QTemporaryDir profile;
    // The usual value is read before the next line changes it, and it is put back however the test
    // ends, so later tests find their own profile.
    const auto restore = qScopeGuard([usual = qgetenv("USERPROFILE")] { qputenv("USERPROFILE", usual); });
    qputenv("USERPROFILE", QFile::encodeName(profile.path()));
    ui.forms().add<KeepsOnePrinter>(formNames::kivloadprinters);
    // No list is loaded now, so one that is found afterwards must come from the file the form
    // wrote.
    ctx.ms.tprinters.reset();
    ui.run([&] { runLogin(ui.context(), "JAN", false); });
    // Two tabs lead from the password field to the printer button, and the space bar presses it.
    ui.type("<Tab><Tab><Space>");
    ASSERT_EQ(ui.activeName(), "kivloadprinters");
    ui.type("<Enter>");
    EXPECT_EQ(ui.activeName(), "login");
    ASSERT_TRUE(ctx.ms.tprinters);
    EXPECT_EQ(ctx.ms.tprinters->front().name, "Magazijn");
    ui.click("cancel");
}

} // namespace
} // namespace orbelin::test
