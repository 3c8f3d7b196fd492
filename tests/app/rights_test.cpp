/*
 * Checks which forms and shared data a user may reach, first with few rights and then with many.
 * The fixture stores two groups and a user in each, and logs the first user in through LoginCheck,
 * so his rights come from a real login. The tests then try several roads to the same thing (a
 * quick-menu command, openModal, an import) and read back the refusal and the form in front. logIn
 * can be called again to change the user; grant writes for the group logged in at that moment.
 */
#include "app/program_forms.h"
#include "app/quick_menu.h"
#include "core/appl.h"
#include "core/forms/session_list.h"
#include "core/session_files.h"
#include "core/translation.h"
#include "platform/db/database.h"
#include "platform/files/cp1252.h"
#include "schema/menu.h"
#include "schema/proper.h"
#include "schema/usergrp.h"
#include "schema/users.h"
#include "setup/login_rules.h"
#include "support/forms/form_test.h"

#include <QTemporaryDir>

namespace orbelin::test {
namespace {

/// A clerk at the till, whose group may open no form unless it is granted him.
class ClerkRights : public FormTest {
protected:
    ClerkRights()
    {
        using namespace usergrp;
        // KASSA sets neither ug_defopen nor ug_adv, so each form it may open needs a row from
        // grant. BEHEER has both, and its user gets by without such rows.
        ctx.db.insert(db::Row(usergrp::table).set(ug_code, "KASSA"));
        ctx.db.insert(db::Row(usergrp::table).set(ug_code, "BEHEER").set(ug_defopen, true).set(ug_adv, true));
        addUser("KASSIER", "KAS", "KASSA");
        addUser("BAAS", "BAS", "BEHEER");
        registerProgramForms(ui.forms());
        logIn("KASSIER");
    }

    // No password is stored, which is why logIn can pass an empty one. The code is also what names
    // the owner of a quick menu, as "BAS" does further down.
    void addUser(const QString& name, const QString& code, const QString& group)
    {
        using namespace users;
        ctx.db.insert(db::Row(users::table).set(us_naam, name).set(us_init, code).set(us_grp, group));
    }

    // Permissions are switched on before the check, as the refusals in these tests depend on them.
    // The ASSERT leaves only this method, not its caller.
    void logIn(const QString& name)
    {
        ctx.appl.permissions = true;
        const AccessCodes codes(ctx.db);
        ASSERT_EQ(LoginCheck(ctx, codes).check(name, ""), LoginOutcome::Accepted);
    }

    // Call it after logIn, since the group comes from ctx.appl. The form name is stored in
    // capitals: "kivprtdef" becomes KIVPRTDEF.
    void grant(const QString& form)
    {
        using namespace proper;
        ctx.db.insert(db::Row(proper::table)
                          .set(prop_name, form.toUpper())
                          .set(prop_code, ctx.appl.usergrp)
                          .set(prop_open, true));
    }

    /// What the program's own catalogue could offer: forms that stand on no menu.
    void fillCatalogue(const QStringList& lines)
    {
        // The clerk may not import a catalogue himself, so kiv is raised for the import alone and
        // then put back; left on, it could hide the refusals under test.
        const bool wasKiv = std::exchange(ctx.appl.kiv, true);
        cp1252::writeLines(folder.filePath("menu.txt"), lines);
        quickmenu::importFile(ui.context(), folder.filePath("menu.txt"));
        ctx.appl.kiv = wasKiv;
    }

    QString noRight() { return translated(ctx, "_SYSTEEM.Geen rechten"); }

    QTemporaryDir folder;
};

TEST_F(ClerkRights, AFormThatStandsOnNoMenuOpensOnlyByItsRightOnEveryRoad)
{
    const QStringList forms{"kiv_email_cdo_parameters", "kivrepair",  "kivprtdef",
                            "intressesupdate",          "kivuserlog", "kivopties"};
    // Each line holds a short name, the form, the command, an empty field and a running number,
    // such as "kiv_email_;kiv_email_cdo_parameters;form kiv_email_cdo_parameters;;1".
    QStringList lines;
    for (const QString& form : forms)
        lines << form.left(10) + ";" + form + ";form " + form + ";;" + QString::number(lines.size() + 1);
    fillCatalogue(lines);
    // Shows that all six lines were taken, so the refusals below are due to rights and not to an
    // entry that is absent.
    ASSERT_EQ(quickmenu::catalogue(ui.context()).size(), forms.size());

    for (const QString& form : forms) {
        const quickmenu::Command command = quickmenu::parse("form " + form).value();
        EXPECT_FALSE(quickmenu::mayRun(ui.context(), command)) << form.toStdString();
        EXPECT_FALSE(quickmenu::run(ui.context(), command)) << form.toStdString();
        EXPECT_EQ(ui.activeName(), "") << form.toStdString();

        // A button or a key that names the form meets the same check.
        ui.openModal(form);
        EXPECT_EQ(ui.answer(), noRight()) << form.toStdString();
        EXPECT_EQ(ui.activeName(), "") << form.toStdString();
    }
    // The "do" command answers with a message box, so it runs inside ui.run and the box is read
    // afterwards.
    const quickmenu::Command options = quickmenu::parse("do kivopties").value();
    ui.run([this, options] { quickmenu::run(ui.context(), options); });
    EXPECT_EQ(ui.answer(), noRight());

    // The new row counts at once, without another login.
    grant("kivprtdef");
    EXPECT_TRUE(quickmenu::mayRun(ui.context(), quickmenu::parse("form kivprtdef").value()));
    ui.openModal("kivprtdef");
    EXPECT_EQ(ui.activeName(), "kivprtdef");
    ui.run([this] { ui.form().release(); });
}

TEST_F(ClerkRights, WhatAllUsersShareIsTheAdministrators)
{
    // With these forms granted, the refusals below can't come from a missing right to open them.
    for (const char* form : {"kivmenudefine", "kivuserlog"})
        grant(form);

    // The catalogue that every quick menu picks from.
    cp1252::writeLines(folder.filePath("menu.txt"), {"rep;Herstel;form kivrepair;;1"});
    ui.run([this] { quickmenu::importFile(ui.context(), folder.filePath("menu.txt")); });
    EXPECT_EQ(ui.answer(), noRight());
    EXPECT_EQ(ctx.db.count(db::Query(menu::table)), 0);

    // The quick menu of all users, and that of another user.
    for (const QString& owner : {QString(quickmenu::allUsers), QString("BAS")}) {
        ui.openModal("kivmenudefine", {owner});
        EXPECT_EQ(ui.answer(), noRight()) << owner.toStdString();
        EXPECT_EQ(ui.activeName(), "");
    }
    ui.openModal("kivmenudefine");
    EXPECT_EQ(ui.activeName(), "kivmenudefine") << "his own quick menu is his to define";
    EXPECT_FALSE(ui.isEditable("cmdImport"));
    ui.click("cancel");

    // Who works is every user's to see, on Alt+F7 as in the quick menu; a message or a close-down is sent only by an
    // administrator.
    QTemporaryDir program;
    ctx.appl.exedir = program.path();
    const sessions::UserIdFile other(QDir(program.path()).filePath("A.DOS"), "USER ID  - PC2 # bob");
    // Run once as clerk and once as administrator. It stops after the double click, because what
    // follows differs: a refusal for the one, the message form for the other.
    const auto sendToTheOther = [&] {
        ui.run([this] { showusers(ui.context()); });
        EXPECT_EQ(ui.activeName(), "kivuserlog");
        EXPECT_EQ(ui.form().caption(), "Overzicht gebruikers die ingelogd zijn");
        ui.doubleClick("lstUsers", {5, 5});
    };
    EXPECT_TRUE(quickmenu::mayRun(ui.context(), quickmenu::parse("do showusers").value()));
    sendToTheOther();
    EXPECT_EQ(ui.answer(), noRight());
    EXPECT_EQ(ui.activeName(), "kivuserlog");
    ui.press("Esc");
    EXPECT_FALSE(QFile::exists(other.messageFile()));

    logIn("BAAS");
    // The same file that was refused above now yields its one line.
    EXPECT_EQ(quickmenu::importFile(ui.context(), folder.filePath("menu.txt")).taken, 1);
    ui.openModal("kivmenudefine", {QString(quickmenu::allUsers)});
    EXPECT_EQ(ui.activeName(), "kivmenudefine");
    EXPECT_TRUE(ui.isEditable("cmdImport"));
    ui.click("cancel");
    sendToTheOther();
    ASSERT_EQ(ui.activeName(), "kivuserlog_message");
    ui.fill("edMessage", "Koffie?");
    ui.click("ok");
    ui.press("Esc");
    EXPECT_EQ(ui.activeName(), "");
    EXPECT_TRUE(QFile::exists(other.messageFile()));
}

} // namespace
} // namespace orbelin::test
