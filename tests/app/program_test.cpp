/*
 * Drives a whole Program against a firm made for the test: prepare, then startup until it returns
 * true, then openSession and endSession. The fixture leaves one user, ANN, and fills and checks
 * tables through its own ctx, beside the context that the program opens for itself. Tests that
 * meet a window run the start-up through a FormDriver, which presses the buttons and reads the
 * messages while the start-up waits. The tests with database roles run on PostgreSQL only and are
 * skipped elsewhere.
 */
#include "app/main_window.h"
#include "app/program.h"
#include "app/program_forms.h"
#include "core/expression_library.h"
#include "core/session_files.h"
#include "core/sysvar.h"
#include "core/translation.h"
#include "messaging/mail_settings.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/roles.h"
#include "platform/files/whole_file.h"
#include "platform/report/library.h"
#include "platform/system/secret_box.h"
#include "schema/f_sysvar.h"
#include "schema/f_usset.h"
#include "schema/klpx.h"
#include "schema/usergrp.h"
#include "schema/users.h"
#include "setup/credentials.h"
#include "setup/user_roles.h"
#include "support/firm/firm.h"
#include "support/forms/form_driver.h"
#include "ui/form.h"
#include "ui/look.h"
#include "ui/modal.h"

#include <QApplication>
#include <QDir>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

namespace orbelin::test {
namespace {

class ProgramTest : public FirmTest {
protected:
    // Every test starts from a user table that holds ANN alone, so a test that needs a group or
    // more rights adds them itself before it starts the program.
    ProgramTest()
    {
        ctx.db.remove(users::table, db::Expr());
        ctx.db.insert(db::Row(users::table).set(users::us_naam, "ANN").set(users::us_init, "ANN"));
        // Tests of both engines may run at once on this PC, under the same firm name.
        QFile settings(firm.dossier().folder() + "/MS_SYS");
        // Appending keeps the settings that the dossier's file already holds.
        if (settings.open(QIODevice::Append))
            settings.write("MS_EENDOS=L:F\r\n");
    }

    // Grants the roles and points the dossier at the same server with the same prefix, so that the
    // program looks for the very roles that were granted. It has to run before the program
    // prepares. The names are returned for tests that compare the role of a session with that of a
    // user.
    db::RoleNames giveEveryUserARole()
    {
        const QString address = ctx.db.location().address;
        const db::RoleNames roles = roleNamesOf(address);
        grantUserRoles(ctx.db, roles);
        firm.dossier().usePostgres(address, roles.prefix);
        return roles;
    }

    /// At the login window: chooses the log-in mode (1 to 5) and presses OK, after typing `password` if any.
    void logInWithMode(FormDriver& ui, int mode, const QString& password = {})
    {
        // A failed ASSERT leaves only this helper, not the test that called it, which is why the
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        auto* login = dynamic_cast<KivForm*>(topModal());
        ASSERT_NE(login, nullptr);
        const auto widgetOf = [&](const QString& path) { return login->findControl(path)->widget(); };
        ui.click(*widgetOf("cmdMeer"));
        const QList<QRadioButton*> modes = widgetOf("optLogtype")->findChildren<QRadioButton*>();
        ASSERT_EQ(modes.size(), 5);
        // Modes count from 1 and the list from 0, so mode 4 clicks modes[3]. A mode outside 1 to 5
        // would index outside the list, as only the size of the list is checked.
        ui.click(*modes[mode - 1]);
        // Without a password the field is not touched at all.
        if (!password.isEmpty()) {
            ui.click(*widgetOf("txtPaswoord"));
            ui.type(password);
        }
        ui.click(*widgetOf("ok"));
    }

    // With a user name the start-up logs in without asking. An empty name brings up the login
    // window, for logInWithMode to handle.
    StartOptions options(const QString& user)
    {
        return {.home = firm.programFolder(),
                .dossier = firm.dossier().name(),
                .userName = user,
                .registerForms = registerProgramForms};
    }
};

TEST_F(ProgramTest, AGivenUserWithoutPasswordComesStraightIntoTheMainWindow)
{
    Program program(options("ANN"), firm.clock);
    program.prepare();
    ASSERT_TRUE(program.startup());
    // A startup that returns true is not yet a log-in: it also returns true after a failure that
    // leaves loginok false, as with metadata that cannot be opened. Hence both are asserted before
    // a session is opened.
    ASSERT_TRUE(program.appl().loginok);
    EXPECT_EQ(program.appl().user, "ANN");
    EXPECT_FALSE(sessions::isFree(firm.programFolder(), firm.dossier().folder())) << "the session holds its files";
    EXPECT_EQ(sessions::runningSessions(firm.programFolder()).size(), 1U);

    ASSERT_TRUE(program.openSession());
    MainWindow& window = *program.window();
    EXPECT_TRUE(window.windowTitle().startsWith("KIV Orbelin - "));
    EXPECT_TRUE(window.dossierLine().endsWith("Dossier : " + firm.dossier().name()));
    EXPECT_TRUE(window.dossierLine().startsWith("  Datum : "));
    ASSERT_NE(window.management(), nullptr);
    // The layouts and the quick menu of the session reach what the subsystems know of articles, packaging and parties.
    const expr::Functions functions = libraryFunctions(*program.context());
    for (const char* name : {"getArtikel_Oms", "VerpakkingGewicht", "Omzet_Per_Klant", "nullTrim"})
        EXPECT_NE(functions.find(name), nullptr) << name;

    EXPECT_TRUE(program.endSession());
    EXPECT_TRUE(program.appl().isoktorelease);
}

TEST_F(ProgramTest, ASessionStartsWhereAnOldMailLogInCannotBeOpened)
{
    Program program(options("ANN"), firm.clock);
    program.prepare();
    ASSERT_TRUE(program.startup());
    ASSERT_TRUE(program.appl().loginok);
    // The mail setting is stored under the name of the machine, which is taken from the program
    // and so is known only after its start-up.
    const QString machine = program.appl().machine;
    // Sealing must come before the key file is overwritten below, or there would be no valid
    // sealed text to store.
    const QString sealed = firm.dossier().secrets().seal("geheim");
    ctx.db.remove(f_usset::table, db::Expr());
    ctx.db.insert(db::Row(f_usset::table)
                      .set(f_usset::uss_user, machine)
                      .set(f_usset::uss_code, "EML")
                      .set(f_usset::uss_rvc2, sealed));
    // The dossier's key, which opens the log-in, is there but cannot be read.
    writeFile(firm.dossier().folder() + "/secret.key", "geen sleutel");

    EXPECT_TRUE(program.openSession());
    const db::Row logIn = ctx.db.find(f_usset::tag::code, {machine, "EML"}).value();
    // The unreadable log-in stays exactly as it was and gets no owner, whereas a log-in that can
    // be taken over is given to the user and sealed again.
    EXPECT_EQ(QString(logIn[f_usset::uss_rvc2]), sealed);
    EXPECT_EQ(QString(logIn[f_usset::uss_owner]).trimmed(), "");
    EXPECT_TRUE(program.endSession());
}

TEST_F(ProgramTest, TheSessionsStartTakesTheLookOfTheSettingTheCommonFilesAndSealsAnOldMailLogIn)
{
    // The themes and the report search path belong to the whole process. The guard puts them back
    // on every way out, also when an ASSERT returns halfway through a round, so later tests don't
    // inherit them.
    const auto restored = qScopeGuard([] {
        useThemes(true);
        report::Library::clearSearchPath();
    });
    QDir(firm.programFolder()).mkpath("CommonFiles");
    // A dossier that never stored the setting keeps the themed look that it always had.
    for (const std::optional<bool> stored : {std::optional<bool>(), std::optional(false), std::optional(true)}) {
        // The three rounds expect true, false and true: a setting that is absent counts as on.
        const bool themed = stored.value_or(true);
        SCOPED_TRACE(stored ? (themed ? "on" : "off") : "never stored");
        if (stored) {
            ctx.sysvar.xpstyle = themed;
            ctx.sysvar.save(ctx);
        } else {
            // Deleting the row, rather than saving a value, is what makes this round differ from
            // the one that stores true.
            ctx.db.remove(f_sysvar::table, f_sysvar::sv_code == "XPSTYLE");
        }
        // The program is made anew in each round, after the setting is in the database, so that
        // its start reads the value of that round.
        Program program(options("ANN"), firm.clock);
        program.prepare();
        ASSERT_TRUE(program.startup());
        ASSERT_TRUE(program.appl().loginok);
        const QString machine = program.appl().machine;
        // Clears the log-in that the previous round left behind, already sealed and owned, so that
        // each round again starts from an old one in plain text.
        ctx.db.remove(f_usset::table, db::Expr());
        ctx.db.insert(db::Row(f_usset::table)
                          .set(f_usset::uss_user, machine)
                          .set(f_usset::uss_code, "EML")
                          .set(f_usset::uss_rvc1, "ann@maes.be")
                          .set(f_usset::uss_rvc2, "geheim"));
        ASSERT_TRUE(program.openSession());
        program.showMainWindow();

        EXPECT_EQ(program.appl().xpstyle, themed);
        EXPECT_EQ(themesOn(), themed);
        // The application's style is a proxy around the real one, so the look is judged by the
        // base style: fusion with themes, windows without.
        const auto* style = dynamic_cast<QProxyStyle*>(QApplication::style());
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(style->baseStyle()->name().toLower(), themed ? "fusion" : "windows");
        EXPECT_EQ(report::Library::searchPath(), QStringList{QDir(firm.programFolder()).filePath("CommonFiles")});
        const db::Row logIn = ctx.db.find(f_usset::tag::code, {machine, "EML"}).value();
        EXPECT_EQ(QString(logIn[f_usset::uss_owner]), "ANN");
        // The password went in as plain text. It must no longer stand so in the table, yet reading
        // it through the session must give the same text back.
        EXPECT_NE(QString(logIn[f_usset::uss_rvc2]), "geheim");
        EXPECT_EQ(readMailLogIn(*program.context()).password, "geheim");
        EXPECT_TRUE(program.endSession());
    }
}

TEST_F(ProgramTest, OnAServerWithRolesTheSessionWorksAsTheUsersOwnRole)
{
    if (!onPostgres())
        GTEST_SKIP() << "part of the run on PostgreSQL";
    giveEveryUserARole();

    Program program(options("ANN"), firm.clock);
    program.prepare();
    ASSERT_TRUE(program.startup());
    ASSERT_TRUE(program.appl().loginok);
    db::Database& session = program.context()->db;
    // This insert shows that the session can write at all, so the refusal that follows concerns
    // the table of groups and not the connection.
    EXPECT_NO_THROW(session.insert(db::Row(klpx::table)));
    try {
        // The next line is reached only if the insert did not throw, and then it fails the test.
        // An error of another kind fails on the check in the handler.
        session.insert(db::Row(usergrp::table).set(usergrp::ug_code, "BEHEER"));
        ADD_FAILURE() << "a user outside the administrators' group made a group";
    } catch (const db::Error& error) {
        EXPECT_EQ(error.kind(), db::Error::NotAllowed);
    }
    EXPECT_TRUE(program.endSession());
}

TEST_F(ProgramTest, OnAServerWithRolesThePassAfterAMaintenanceLoginWorksAsTheUserAgain)
{
    if (!onPostgres())
        GTEST_SKIP() << "part of the run on PostgreSQL";
    const db::RoleNames roles = giveEveryUserARole();
    // The helper types no user name; the log-in takes ANN from this file.
    writeFile(firm.programFolder() + "/kiv.ini", "USER=ANN\r\n");
    StartOptions start = options("");
    Program program(start, firm.clock);
    FormDriver ui;
    bool started = false;
    ui.start([&] {
        program.prepare();
        // A maintenance log-in makes startup return false, after which it must be called again;
        // the loop ends with the pass that returns true.
        while (!program.startup()) {
        }
        started = true;
    });

    // The login chooses to optimise the database first; that pass works as the owner, the session as the user.
    ASSERT_NO_FATAL_FAILURE(logInWithMode(ui, 4));
    ASSERT_TRUE(started) << ui.box().toStdString() << " / "
                         << (topModal() ? topModal()->objectName().toStdString() : "");
    ASSERT_TRUE(program.appl().loginok);
    // Mode 4 was chosen, but the last pass ran as an ordinary log-in of mode 1.
    EXPECT_EQ(program.appl().logtype, 1);
    EXPECT_EQ(program.context()->db.credentials().role, roles.of("ANN"));
    EXPECT_TRUE(program.endSession());
}

TEST_F(ProgramTest, OnAServerWithRolesASupportLoginWorksAsTheOwnerAlsoAfterItsMaintenance)
{
    if (!onPostgres())
        GTEST_SKIP() << "part of the run on PostgreSQL";
    giveEveryUserARole();
    // The same code is typed below as the password, and it turns the log-in into that of KIV
    // although the settings name ANN.
    AccessCodes(ctx.db).set(AccessCode::Support, "hulp", HashCost::Cheap);
    writeFile(firm.programFolder() + "/kiv.ini", "USER=ANN\r\n");
    Program program(options(""), firm.clock);
    FormDriver ui;
    bool started = false;
    ui.start([&] {
        program.prepare();
        while (!program.startup()) {
        }
        started = true;
    });

    ASSERT_NO_FATAL_FAILURE(logInWithMode(ui, 4, "hulp"));
    ASSERT_TRUE(started) << ui.box().toStdString();
    ASSERT_TRUE(program.appl().loginok);
    EXPECT_EQ(program.appl().user, "KIV");
    db::Database& session = program.context()->db;
    EXPECT_EQ(session.credentials().role, "");
    // Adding a group is refused to ANN's own role, so its success here shows that the session kept
    // the owner's rights after the maintenance.
    EXPECT_NO_THROW(session.insert(db::Row(usergrp::table).set(usergrp::ug_code, "MAGAZIJN")));
    EXPECT_TRUE(program.endSession());
}

TEST_F(ProgramTest, ReadingTheLastUpdateAtTheLogInBringsTheTablesInLineAlsoForAGroupWithoutRights)
{
    using namespace users;
    ctx.db.insert(db::Row(usergrp::table).set(usergrp::ug_code, "KASSA"));
    // The whole row is read first and saved with only its group changed. KASSA gets no rights of
    // its own in this test.
    db::Row ann = ctx.db.find(tag::user, {"ANN"}).value();
    ctx.db.save(ann.set(us_grp, "KASSA"));
    writeFile(firm.programFolder() + "/kiv.ini", "USER=ANN\r\n");
    Program program(options(""), firm.clock);
    FormDriver ui;
    bool started = false;
    ui.start([&] {
        program.prepare();
        while (!program.startup()) {
        }
        started = true;
    });

    // The update is the start-up's own step: no group's rights keep it, and with it the program, from running.
    ASSERT_NO_FATAL_FAILURE(logInWithMode(ui, 3));
    // The start-up waits for this message to be answered, so it can't have finished before this
    // line; checking started earlier would fail.
    EXPECT_EQ(ui.answer(), "Database zal nu worden aangepast. Dit kan even duren");
    ASSERT_TRUE(started) << ui.box().toStdString();
    ASSERT_TRUE(program.appl().loginok);
    EXPECT_EQ(program.appl().logtype, 1);
    EXPECT_FALSE(program.appl().updateddbc);
    EXPECT_TRUE(program.endSession());
}

TEST_F(ProgramTest, OnAServerWithRolesAnOwnerWhoCannotConnectToUpdateIsToldAsMetadataThatCannotBeOpened)
{
    if (!onPostgres())
        GTEST_SKIP() << "part of the run on PostgreSQL";
    // The dossier is first set up with the working address, then pointed at it again with another
    // user for the owner. The prefix stays the same, so ANN's role is still found.
    const db::RoleNames roles = giveEveryUserARole();
    // The users connect as their own roles; the owner, who brings the tables in line, is not known to the server.
    firm.dossier().usePostgres(ctx.db.location().address + " user=niemand", roles.prefix);
    writeFile(firm.programFolder() + "/kiv.ini", "USER=ANN\r\n");
    Program program(options(""), firm.clock);
    FormDriver ui;
    bool started = false;
    ui.start([&] {
        program.prepare();
        while (!program.startup()) {
        }
        started = true;
    });

    ASSERT_NO_FATAL_FAILURE(logInWithMode(ui, 3));
    // Answering closes the message, so its text is kept for the two checks that follow.
    const QString told = ui.answer();
    EXPECT_TRUE(told.startsWith("Error bij openen van Meta Data\n\n")) << told.toStdString();
    EXPECT_TRUE(told.contains("niemand")) << "the cause is told with it";
    ASSERT_TRUE(started) << ui.box().toStdString();
    // The loop did end, but without a log-in.
    EXPECT_FALSE(program.appl().loginok);
}

TEST_F(ProgramTest, ADossierHeldByAnExclusiveSessionCannotBeOpened)
{
    // The result is kept in a variable because the dossier must still be held when it is opened
    // below.
    const std::optional<sessions::Alone> exclusive = sessions::holdAlone(firm.programFolder(), firm.dossier().folder());
    ASSERT_TRUE(exclusive);
    EXPECT_FALSE(sessions::openDossier(firm.dossier().folder(), FileLock::Mode::Shared));
}

TEST_F(ProgramTest, ADossierThatIsNotThereIsNotCalledInUse)
{
    StartOptions start = options("ANN");
    // Replaces the firm's own dossier by a name that doesn't exist, while the user remains valid,
    // so the missing dossier is the only cause of the refusal.
    start.dossier = "ELDERS";
    Program program(start, firm.clock);
    FormDriver ui;
    ui.start([&] {
        program.prepare();
        program.startup();
    });
    EXPECT_EQ(ui.answer(), "Het dossier ELDERS.DOS heeft geen database.");
    EXPECT_FALSE(program.appl().loginok);
}

TEST_F(ProgramTest, TheRepairOfTheDossierScreenIsForWhomTheRightsAllow)
{
    using namespace users;
    ctx.db.insert(db::Row(usergrp::table).set(usergrp::ug_code, "KASSA"));
    db::Row ann = ctx.db.find(tag::user, {"ANN"}).value();
    ctx.db.save(ann.set(us_grp, "KASSA"));
    writeFile(firm.programFolder() + "/kiv.ini", "USER=ANN\r\n");
    StartOptions start = options("");
    // With no dossier given, the start-up shows the screen to choose one.
    start.dossier.clear();
    Program program(start, firm.clock);
    FormDriver ui;
    ui.start([&] {
        program.prepare();
        program.startup();
    });
    // The pointer is kept to check later that this same screen is on top again once the login and
    // the refusal are gone.
    QWidget* screen = topModal();
    ASSERT_TRUE(screen && screen->objectName() == "licentie");
    ui.press("F9");
    ui.click(*screen->findChild<QPushButton*>("herstel"));

    // Whoever would repair the firm's data says first who he is.
    auto* login = dynamic_cast<KivForm*>(topModal());
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->name(), "LOGIN");
    // Accepts the login as it stands, with ANN from the settings file, whose group has no right to
    // the repair.
    ui.type("<Enter>");
    EXPECT_EQ(ui.answer(), translated(ctx, "_SYSTEEM.Geen rechten"));
    EXPECT_EQ(topModal(), screen) << "no repair for a group that may not open it";

    // Leaving the dossier screen leads to the login window once more; escaping from that ends the
    // start-up without a log-in.
    ui.click(*screen->findChild<QPushButton*>("cancel"));
    ASSERT_NE(dynamic_cast<KivForm*>(topModal()), nullptr);
    ui.type("<Esc>");
    EXPECT_FALSE(program.appl().loginok);
}

} // namespace
} // namespace orbelin::test
