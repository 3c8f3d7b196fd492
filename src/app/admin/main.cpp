#include "app/admin/command.h"

#include <QCoreApplication>

#include <iostream>

namespace orbelin::admin {

namespace {

enum ExitCode { Done = 0, Failed = 1, BadUsage = 2 };

QString help()
{
    QString text = "Usage: orbelin-admin COMMAND [--home FOLDER] ...\n\n"
                   "Sets Orbelin up. --home names the program folder; without it, that is this program's own.\n\n";
    for (const Command& command : commands())
        text += command.description() + '\n';
    return text + "Passwords and codes are asked for, or read from standard input; they are never arguments.\n"
                  "A CONNECTION is a libpq connection string such as \"host=server dbname=firma user=orbelin\";\n"
                  "its password belongs in ~/.pgpass.\n"
                  "Exit codes: 0 done, 1 failed, 2 wrong command line.\n";
}

void run(const QStringList& words)
{
    if (words.isEmpty())
        throw UsageError("A command is missing.");
    if (words.contains("--help") || words.contains("-h")) {
        std::cout << help().toStdString();
        return;
    }

    const auto command = std::ranges::find(commands(), words.first(), &Command::name);
    if (command == commands().end())
        throw UsageError("There is no command \"" + words.first() + "\".");
    command->run(Arguments(*command, words.mid(1)));
}

} // namespace

} // namespace orbelin::admin

int main(int argc, char** argv)
{
    using namespace orbelin::admin;
    const QCoreApplication application(argc, argv);
    try {
        run(QCoreApplication::arguments().mid(1));
        return Done;
    } catch (const UsageError& error) {
        std::cerr << "orbelin-admin: " << error.what() << "\nSee orbelin-admin --help.\n";
        return BadUsage;
    } catch (const std::exception& error) {
        std::cerr << "orbelin-admin: " << error.what() << '\n';
        return Failed;
    }
}
