#include "app/admin/command.h"
#include "app/admin/console.h"
#include "core/approved_files.h"
#include "platform/db/database.h"
#include "platform/db/roles.h"
#include "platform/values/letter_case.h"
#include "setup/book_year.h"
#include "setup/credentials.h"
#include "setup/demo_firm.h"
#include "setup/installation.h"
#include "setup/large_firm.h"
#include "setup/server_database.h"
#include "setup/setup_session.h"
#include "setup/user_roles.h"

#include <QFileInfo>

namespace orbelin::admin {

namespace {

void install(const Arguments& arguments)
{
    const Installation installation(arguments.home());
    installation.create();
    say("The installation in " + installation.folder() + " is ready.");
}

void makeDossier(const Arguments& arguments)
{
    const Installation installation(arguments.home());
    installation.requireCreated();

    FirstUser user{.name = arguments.text("user"), .initials = arguments.text("initials"), .password = {}};
    if (!arguments.has("no-password"))
        user.password = readSecret("the password of " + user.name);

    const Dossier dossier = installation.createDossier({.name = arguments.text("NAME"),
                                                        .firmName = arguments.text("firm"),
                                                        .postgres = arguments.text("postgres"),
                                                        .user = user});
    say("The dossier " + dossier.name() + " is ready.");
}

void makeSampleDossier(const Arguments& arguments, const std::function<void(Context&)>& fill)
{
    const Dossier dossier = Installation(arguments.home())
                                .createDossier({.name = arguments.text("NAME"),
                                                .postgres = arguments.text("postgres"),
                                                .user = FirstUser{.name = "DEMO", .initials = "DEM", .password = {}},
                                                .fill = fill});
    say("The dossier " + dossier.name() + " is ready. Log in as DEMO, without a password.");
}

void makeDemoFirm(const Arguments& arguments)
{
    makeSampleDossier(arguments, fillDemoFirm);
}

void makeLargeFirm(const Arguments& arguments)
{
    makeSampleDossier(arguments, [](Context& ctx) { fillLargeFirm(ctx); });
}

void moveDossier(const Arguments& arguments)
{
    const Dossier dossier = Installation(arguments.home()).dossier(arguments.text("NAME"));
    const QString formerFile = moveToPostgres(dossier, arguments.text("postgres"));
    say(dossier.name() + " is now on PostgreSQL; every table was compared with the original.");
    say("The original is no longer used, and may be deleted: " + formerFile);
}

void grantRoles(const Arguments& arguments)
{
    const Dossier dossier = Installation(arguments.home()).dossier(arguments.text("NAME"));
    grantDossierRoles(dossier);
    const QString prefix = dossier.location().roles;
    say("Every user of " + dossier.name() + " has a role of his own on the server, named " + prefix +
        ". and his login name.");
    if (arguments.has("login-password")) {
        const QString reader = db::RoleNames{prefix}.reader();
        dossier.open()->setRolePassword(reader, readSecret("the password of " + reader));
        say("The password of " + reader + " is set; every PC keeps it in its ~/.pgpass.");
    }
    if (arguments.has("password")) {
        const QString login = arguments.text("password");
        const QString typed = readSecret("the password of " + login);
        setUserPassword(*openUpToDate(dossier), login, typed);
        say("The password of " + login + " is set, in the program and on the server.");
    }
}

void setAccessCode(const Arguments& arguments)
{
    const QString name = arguments.text("KIND");
    const qsizetype code = AccessCodes::names().indexOf(name);
    if (code < 0)
        throw UsageError("There is no such kind of code.");

    const Installation installation(arguments.home());
    installation.requireCreated();
    SetupSession session(installation.dossier(arguments.text("NAME")), Clock());
    const bool off = arguments.has("off");
    AccessCodes(session.context().db).set(static_cast<AccessCode>(code), off ? "" : readSecret("the new code"));
    say("The code \"" + name + (off ? "\" is off in " : "\" is set in ") + arguments.text("NAME") + ".");
}

void setRight(const Arguments& arguments)
{
    const Installation installation(arguments.home());
    installation.requireCreated();
    SetupSession session(installation.dossier(arguments.text("NAME")), Clock());
    const bool off = arguments.has("off");
    setModuleRight(session.context().db, arguments.text("LOGIN"), arguments.text("MODULE"), !off);
    say(capitals(arguments.text("LOGIN").trimmed()) + (off ? " no longer has the right " : " has the right ") +
        capitals(arguments.text("MODULE").trimmed()) + " in " + arguments.text("NAME") + ".");
}

void approveOutsideProgram(const Arguments& arguments)
{
    const Installation installation(arguments.home());
    installation.requireCreated();
    SetupSession session(installation.dossier(arguments.text("NAME")), Clock());
    const QString file = arguments.text("FILE");
    if (arguments.has("off")) {
        forgetProgram(session.context(), file);
        say("No program " + QFileInfo(file).fileName() + " runs any more in " + arguments.text("NAME") + ".");
        return;
    }
    approveProgram(session.context(), file);
    say("The program " + QFileInfo(file).fileName() + " runs in " + arguments.text("NAME") +
        " while its bytes are those of " + file + " now.");
}

void openYear(const Arguments& arguments)
{
    const BookYear bookYear{.year = arguments.number("YEAR"),
                            .firstMonth = arguments.has("first-month") ? arguments.number("first-month") : 1};
    SetupSession session(Installation(arguments.home()).dossier(arguments.text("NAME")), Clock());
    openBookYear(session.context(), bookYear);
    say(QString("Book year %1 is open, from %2 to %3. The current book year is %4.")
            .arg(bookYear.year)
            .arg(bookYear.firstDay().toString(Qt::ISODate), bookYear.lastDay().toString(Qt::ISODate),
                 session.context().ms.ms_lbj));
}

} // namespace

const std::vector<Command>& commands()
{
    static const std::vector<Command> all = [] {
        std::vector<Command> own{
            {.name = "install",
             .operands = {},
             .options = {},
             .help =
                 "Makes the program folder, with kiv.ini, Meta and the model dossier BASE.DOS. What is there stays.",
             .run = install},
            {.name = "dossier",
             .operands = {"NAME"},
             .options = {{"user", "LOGIN", "login name of the first user, who gets all rights", true},
                         {"initials", "ABC", "that user's code on documents", true},
                         {"no-password", "", "that user logs in without a password"},
                         {"firm", "TEXT", "name of the firm"},
                         {"postgres", "CONNECTION", "keep the data on this server, not in the dossier's folder"}},
             .help = "Makes the dossier NAME.DOS, ready to price, invoice and book.",
             .run = makeDossier},
            {.name = "demo",
             .operands = {"NAME"},
             .options = {{"postgres", "CONNECTION", "keep the data on this server"}},
             .help = "Makes the dossier NAME.DOS with a small invented wholesaler and the user DEMO.",
             .run = makeDemoFirm},
            {.name = "large",
             .operands = {"NAME"},
             .options = {{"postgres", "CONNECTION", "keep the data on this server"}},
             .help = "The same with 200,000 articles, 20,000 customers and 2 million history lines, to measure speed.",
             .run = makeLargeFirm},
            {.name = "move",
             .operands = {"NAME"},
             .options = {{"postgres", "CONNECTION", "a new or empty database", true}},
             .help = "Moves a dossier to PostgreSQL, so that several PCs can share it. Nobody may be logged in.",
             .run = moveDossier},
            {.name = "roles",
             .operands = {"NAME"},
             .options = {{"password", "LOGIN", "then sets this user's password, in the program and on the server"},
                         {"login-password", "", "then sets the password of the role that reads for the login"}},
             .help = "Gives every user of a dossier on PostgreSQL a role of his own and lets only the administrators\n"
                     "write users, groups, rights and settings. Run it after users were added, renamed or removed or\n"
                     "changed group.",
             .run = grantRoles},
            {.name = "year",
             .operands = {"NAME", "YEAR"},
             .options = {{"first-month", "N", "the month in which it begins; 1 when not given"}},
             .help = "Opens a book year: its twelve periods and the journals. It becomes the current book year when\n"
                     "today lies in it, so repeat the command for a year that was opened ahead.",
             .run = openYear},
            {.name = "code",
             .operands = {"NAME", "KIND"},
             .options = {{"off", "", "the login no longer accepts this code"}},
             .help = "Sets the support credential or a mode code of the dossier NAME, which its login takes in place\n"
                     "of a password. KIND is: " +
                     AccessCodes::names().join(", "),
             .run = setAccessCode},
            {.name = "right",
             .operands = {"NAME", "LOGIN", "MODULE"},
             .options = {{"off", "", "takes the right away"}},
             .help = "Gives a user of the dossier NAME a module right that must be given: DOC (report design and the\n"
                     "shared layouts) or COMMAND (the command window). The other modules are granted without a row.",
             .run = setRight},
            {.name = "program",
             .operands = {"NAME", "FILE"},
             .options = {{"off", "", "no longer runs a program of that name"}},
             .help =
                 "Approves an outside program that the dossier NAME starts from a folder that its users write: the\n"
                 "claims platform's WinfTRF.exe and compph32.exe and the toolbox's HTB-data.jar and\n"
                 "HTB-pictures.jar. A program of that file name then runs only while its bytes are those of FILE.",
             .run = approveOutsideProgram},
        };
        own.insert(own.end(), updateCommands().begin(), updateCommands().end());
        return own;
    }();
    return all;
}

} // namespace orbelin::admin
