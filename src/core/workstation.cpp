/*
 * Answers questions about the machine, its user and its folders from the operating system, and
 * about components from a table built into the program.
 */
#include "core/workstation.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace orbelin {

QString workstationId()
{
    static const QString id = [] {
        // Worked out once per run and then kept. A user id without an account entry is shown as
        // its number. Host "pc7.lan" and account "user" give "PC7 # user".
        const passwd* account = getpwuid(getuid());
        const QString user = account ? QString::fromLocal8Bit(account->pw_name) : QString::number(getuid());
        return QSysInfo::machineHostName().section('.', 0, 0).toUpper() + " # " + user;
    }();
    return id;
}

QString userFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/kiv";
}

QString localSettingsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

std::optional<Component> IsComObject(const QString& name)
{
    static const QHash<QString, QString> builtIn = {{"MSCOMCTL2.MONTHVIEW.2", "Maandkalender"}};
    const auto found = builtIn.constFind(name.trimmed().toUpper());
    if (found == builtIn.constEnd())
        return std::nullopt;
    // The class id is the table's own spelling in capitals, whatever spelling was asked for.
    return Component{
        .classId = found.key(), .description = found.value(), .serverPath = QCoreApplication::applicationFilePath()};
}

QString isPrinter(const QString& name, const QStringList& installed)
{
    QString match;
    for (const QString& printer : installed) {
        // The loop runs on after a match, so the last of several equal names wins.
        if (printer.trimmed().compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            match = printer;
    }
    return match;
}

} // namespace orbelin
