#pragma once

#include <QMap>
#include <QStringList>

#include <stdexcept>
#include <vector>

namespace orbelin::admin {

/// The command line does not say what to do.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& reason) : std::runtime_error(reason.toStdString()) {}
};

struct Option {
    QString name;
    QString valueName; ///< empty for a switch
    QString help;
    bool required = false;
};

class Arguments;

struct Command {
    QString name;
    QStringList operands;
    std::vector<Option> options;
    QString help;
    void (*run)(const Arguments&);

    /// As the help shows it: the synopsis, what it does, and its options.
    QString description() const;
};

/// What follows a command's name, checked against what the command takes. Throws UsageError.
class Arguments {
public:
    Arguments(const Command& command, const QStringList& words);

    /// An operand or an option, by its name; empty when the option was not given.
    QString text(const QString& name) const { return m_values.value(name); }
    int number(const QString& name) const;
    bool has(const QString& name) const { return m_values.contains(name); }
    /// The program folder: what `--home` names, or else the folder of this program.
    QString home() const;

private:
    QMap<QString, QString> m_values;
};

const std::vector<Command>& commands();
/// The commands that make signed program updates.
const std::vector<Command>& updateCommands();

} // namespace orbelin::admin
