// orbelin-soak: a working day of many clerks on one dossier, and the check of what it leaves behind.

#include "check.h"
#include "day.h"
#include "step_log.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

using namespace orbelin;

// The exit code tells the caller how the command went: 0 when it did its work, 1 when the check or
// the report returned false, 2 when the command line doesn't give one known command and a home
// folder, and 3 when an exception ended it, with its text on stderr.
int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("A working day of many clerks at once, and its check.");
    parser.addPositionalArgument("command", "prepare, work, finish, check or report");
    parser.addOptions({
        {"home", "The installation folder.", "FOLDER"},
        {"postgres", "prepare: the server's database, as a libpq connection string.", "CONNECTION"},
        {"user", "work: the clerk's code.", "CODE"},
        {"seconds", "work: how long the day lasts.", "SECONDS", "10"},
        {"seed", "work: of the clerk's random steps.", "NUMBER", "1"},
        {"hold", "work: keep an article locked this long before each step.", "MILLISECONDS", "0"},
        {"fault", "finish: the transaction to get wrong on purpose.", "KIND"},
    });
    parser.addHelpOption();
    // An unknown option or a missing option value ends the program here, inside Qt, with a message
    // and exit code 1; --help ends it here too, with 0. The code below sees nothing but parsed
    // options.
    parser.process(application);
    const QStringList commands = parser.positionalArguments();
    const QString home = parser.value("home");
    if (commands.size() != 1 || home.isEmpty()) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }
    try {
        const QString command = commands.front();
        if (command == "prepare") {
            soak::prepare(home, parser.value("postgres"));
        } else if (command == "work") {
            // A number that can't be read becomes 0, as toInt and toUInt do; a hold of 0 keeps no
            // lock.
            soak::work(home, parser.value("user"), std::chrono::seconds(parser.value("seconds").toInt()),
                       parser.value("seed").toUInt(), std::chrono::milliseconds(parser.value("hold").toInt()));
        } else if (command == "finish") {
            soak::finish(home, parser.value("fault"));
        } else if (command == "check") {
            return soak::check(home) ? 0 : 1;
        } else if (command == "report") {
            return soak::printReport(home, stdout) ? 0 : 1;
        } else {
            std::fputs(qPrintable(parser.helpText()), stderr);
            return 2;
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 3;
    }
}
