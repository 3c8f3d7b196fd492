#pragma once

#include "platform/files/file_lock.h"

#include <QString>

#include <optional>
#include <vector>

namespace orbelin {

/// How the sessions of one program folder know of each other, through files that they hold locked. A lock dies with
/// its process, so a program that was killed is no longer counted.
///
/// Every session holds the login status file `kivlogin.ini` of the program folder, shared, and the lock file of its
/// dossier; maintenance takes both alone. Each session also has a user id file in the dossier's `Id` folder, which
/// names it in the session list and beside which a message for it is left.
namespace sessions {

/// `kivlogin.ini` in the program folder, made when missing.
QString statusFile(const QString& programFolder);
/// The file that the sessions of a dossier hold.
QString dossierLock(const QString& dossierFolder);

/// The login status file, held shared by a running session or alone by maintenance. Nothing when that cannot be had.
std::optional<FileLock> openStatusFile(const QString& programFolder, FileLock::Mode mode);
/// The dossier's lock, in the same way.
std::optional<FileLock> openDossier(const QString& dossierFolder, FileLock::Mode mode);

/// The program and the dossier, held alone until it is dropped.
struct Alone {
    FileLock status;
    FileLock dossier;
};
/// Nothing when another session is in. Without a dossier, only the program folder is asked for.
std::optional<Alone> holdAlone(const QString& programFolder, const QString& dossierFolder);
/// Whether nobody else is in, without keeping anything.
bool isFree(const QString& programFolder, const QString& dossierFolder);

/// The user id file of a running session, held until the object dies; the file then goes.
class UserIdFile {
public:
    /// Makes `Id/user_XXXXXXXX.Id` in the dossier folder, with one line that names the workstation, the time and the
    /// program. Throws FileError.
    UserIdFile(const QString& dossierFolder, const QString& line);
    UserIdFile(UserIdFile&&) = default;
    UserIdFile& operator=(UserIdFile&&) = default;
    ~UserIdFile();

    /// "user_XXXXXXXX.Id"
    QString name() const;
    const QString& path() const { return m_path; }
    /// Where a message for this session is left.
    QString messageFile() const;

private:
    QString m_path;
    std::optional<FileLock> m_lock;
};

/// The line of a user id file.
QString userIdLine(const QString& workstation, const QDateTime& now, const QString& program);

struct Session {
    QString text;   ///< the line of its user id file
    QString idFile; ///< the full path of that file
};
/// The running sessions of every dossier of the program folder, in the order of the folders. The files of sessions
/// that ended are deleted on the way.
std::vector<Session> runningSessions(const QString& programFolder);

/// What one session asks of another.
struct Order {
    enum class Kind { Message, Close };
    Kind kind;
    QString text;
};
/// The message file beside a user id file.
QString messageFileOf(const QString& idFile);
/// Leaves "*M" and the text, or "*Q", for that session, over a message that it did not read yet. Throws FileError.
void send(const QString& idFile, const Order& order);
/// Takes the message that waits in that file, and deletes it. Nothing when there is none; an unknown command is
/// deleted too, and gives nothing.
std::optional<Order> receive(const QString& messageFile);

} // namespace sessions

} // namespace orbelin
