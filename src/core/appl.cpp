#include "core/appl.h"

#include "core/dossier.h"
#include "core/file_system.h"
#include "core/prompt.h"
#include "core/settings_file.h"
#include "core/workstation.h"
#include "platform/files/file_lock.h"
#include "platform/files/paths.h"
#include "platform/values/letter_case.h"

#include <QTemporaryDir>

#include <unistd.h>

namespace orbelin {

namespace {

/// A settings file has no say in who is logged in and what they may do, nor in which PC this is: the machine tells
/// that, so that nobody takes the per-PC settings of another PC (its mail log-in, its printers) by naming it.
bool isBeyondSettingsFile(const QString& member)
{
    static const QSet<QString> members = {"kiv",      "loginok",         "login_loggedin", "login_exclusive",
                                          "logtype",  "permissions",     "advancedaccess", "usergrp",
                                          "username", "allowpropchange", "allproperties",  "vertaal",
                                          "creation", "userid",          "logfile_file",   "isoktorelease",
                                          "machine",  "modifyreport"};
    return members.contains(member);
}

/// The user writes his own `kiv.ini`, so it sets only what is his: the login name proposed to him, how his screens
/// look, and where his own PC keeps its letter templates. Folders, dossiers, servers and switches of the
/// installation come from the program folder alone.
bool belongsToTheUser(const QString& member)
{
    static const QSet<QString> members = {"proposed_user", "tooltips",           "speedup",
                                          "newmessagebox", "template_path_word", "serialports"};
    return members.contains(member);
}

bool keepsItsCase(const QString& member)
{
    static const QRegularExpression pathOrAddress("path|dir|dossier|^file_|connectionstring|serialports");
    return member.contains(pathOrAddress);
}

/// The program folder's file is the installation's; the user's own file is his.
enum class SettingsOwner { Installation, User };

void applySettingsFile(KivApplicatie& appl, const QString& path, SettingsOwner owner)
{
    for (const auto& [key, value] : readSettingsFile(path)) {
        const QString member = key == "user" ? "proposed_user" : key;
        if (!appl.has(member) || isBeyondSettingsFile(member))
            continue;
        if (owner == SettingsOwner::User && !belongsToTheUser(member))
            continue;
        if (appl.value(member).type() == ValueType::Text)
            appl.setValue(member,
                          owner == SettingsOwner::Installation || keepsItsCase(member) ? value : capitals(value));
        else if (value.startsWith("YES", Qt::CaseInsensitive))
            appl.setValue(member, true);
        else if (value.startsWith("NO", Qt::CaseInsensitive))
            appl.setValue(member, false);
    }
}

/// The firm's only dossier, if it has just one.
QString soleDossier(const QString& programFolder)
{
    QStringList names = Dossier::namesIn(programFolder);
    if (names.size() == 2)
        names.removeIf([](const QString& name) { return name.compare("BASE.DOS", Qt::CaseInsensitive) == 0; });
    return names.size() == 1 ? names.first() : QString();
}

bool makeOwnFolder(const QString& folder)
{
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFileInfo info(folder);
    return info.isDir() && !info.isSymLink() && info.isWritable() && info.ownerId() == getuid();
}

QString inUseLock(const QString& sessionFolder)
{
    return sessionFolder + "/.in-use";
}

void removeEndedSessions(const QString& folder)
{
    for (const QFileInfo& session : QDir(folder).entryInfoList({"session-*"}, QDir::Dirs | QDir::NoSymLinks)) {
        const QString lock = inUseLock(session.filePath());
        if (QFile::exists(lock) && FileLock::tryLock(lock))
            XDel(session.filePath());
    }
}

} // namespace

void KivApplicatie::readini()
{
    constexpr int machineWidth = 15;

    if (exedir.isEmpty())
        exedir = QDir::currentPath();
    applySettingsFile(*this, resolvePath("kiv.ini", exedir), SettingsOwner::Installation);
    const auto ownCopy = findFile(userFolder(), "kiv.ini");
    applySettingsFile(*this, ownCopy.value_or(resolvePath("kiv.ini", localSettingsFolder())), SettingsOwner::User);

    machine = workstationId().section('#', 0, 0).left(machineWidth).trimmed();
    if (messagedossier.isEmpty())
        messagedossier = soleDossier(exedir);
}

QString KivApplicatie::maketempdir()
{
    QString parent = userFolder();
    if (!makeOwnFolder(parent))
        parent = QDir::tempPath() + "/kiv-" + QString::number(getuid());

    // While this is held, no other starting session takes the new folder for a leftover.
    std::optional<FileLock> starting;
    if (makeOwnFolder(parent))
        starting = FileLock::waitFor(parent + "/.starting", std::chrono::seconds(5));
    else
        parent = QDir::tempPath();
    if (starting)
        removeEndedSessions(parent);

    // It outlives the session, since a viewer or a mail program may still need a file in it.
    QTemporaryDir folder(parent + "/session-XXXXXX");
    folder.setAutoRemove(false);
    if (!folder.isValid())
        throw FileError::writing(parent, folder.errorString());
    tempdir = folder.path();
    m_tempdirInUse = std::make_shared<FileLock>(FileLock::tryLock(inUseLock(tempdir)).value());
    return tempdir;
}

bool KivApplicatie::restoredefault() const
{
    if (progdir.isEmpty())
        return false;
    const QString folder = resolvePath(progdir);
    return QDir(folder) != QDir::current() && QDir::setCurrent(folder);
}

void KivApplicatie::atDestroy(std::function<void()> step)
{
    m_endingSteps.push_back(std::move(step));
}

bool KivApplicatie::destroy(Prompt& prompt)
{
    if (openscreens > 0) {
        prompt.tell("Sluit eerst alle open schermen af !");
        return false;
    }
    while (!m_endingSteps.empty()) {
        const std::function<void()> step = std::move(m_endingSteps.back());
        m_endingSteps.pop_back();
        step();
    }
    isoktorelease = true;
    return true;
}

bool requireExclusiveMode(Context& ctx)
{
    if (!ctx.appl.login_exclusive)
        ctx.prompt.tell("Deze bewerking kan enkel worden uitgevoerd in exclusieve modus");
    return ctx.appl.login_exclusive;
}

} // namespace orbelin
