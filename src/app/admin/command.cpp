#include "app/admin/command.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace orbelin::admin {

namespace {

QString synopsis(const Option& option)
{
    return QString("--%1 %2").arg(option.name, option.valueName).trimmed();
}

} // namespace

QString Command::description() const
{
    QStringList words = QStringList{name} + operands;
    QString optionLines;
    for (const Option& option : options) {
        if (option.required)
            words << synopsis(option);
        optionLines += "      " + synopsis(option).leftJustified(24) + option.help + '\n';
    }
    return "  " + words.join(' ') + "\n    " + QString(help).replace('\n', "\n    ") + '\n' + optionLines;
}

Arguments::Arguments(const Command& command, const QStringList& words)
{
    QCommandLineParser parser;
    parser.addOption({"home", {}, "FOLDER"});
    for (const Option& option : command.options)
        parser.addOption({option.name, option.help, option.valueName});
    if (!parser.parse(QStringList{command.name} + words))
        throw UsageError(parser.errorText());

    const QStringList operands = parser.positionalArguments();
    if (operands.size() < command.operands.size())
        throw UsageError(command.operands.at(operands.size()) + " is missing.");
    if (operands.size() > command.operands.size())
        throw UsageError("There are too many arguments.");
    for (qsizetype index = 0; index < operands.size(); ++index)
        m_values.insert(command.operands.at(index), operands.at(index));

    for (const QString& name : parser.optionNames()) {
        const QStringList given = parser.values(name);
        if (given.contains(""))
            throw UsageError("--" + name + " is empty.");
        m_values.insert(name, given.value(given.size() - 1));
    }
    for (const Option& option : command.options) {
        if (option.required && !has(option.name))
            throw UsageError(synopsis(option) + " is missing.");
    }
}

int Arguments::number(const QString& name) const
{
    bool isNumber = false;
    const int value = text(name).toInt(&isNumber);
    if (!isNumber)
        throw UsageError("\"" + text(name) + "\" is not a whole number.");
    return value;
}

QString Arguments::home() const
{
    return has("home") ? text("home") : QCoreApplication::applicationDirPath();
}

} // namespace orbelin::admin
