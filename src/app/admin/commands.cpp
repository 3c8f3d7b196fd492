#include "app/admin/command.h"
#include "app/admin/console.h"
#include "setup/book_year.h"
#include "setup/demo_firm.h"
#include "setup/installation.h"
#include "setup/large_firm.h"
#include "setup/server_database.h"
#include "setup/setup_session.h"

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
        };
        own.insert(own.end(), updateCommands().begin(), updateCommands().end());
        return own;
    }();
    return all;
}

} // namespace orbelin::admin
