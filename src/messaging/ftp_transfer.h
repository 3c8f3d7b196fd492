#pragma once

#include <QString>
#include <QStringList>

#include <functional>

/// Moving files between this PC and one FTP server: a queue of local files up, a whole server folder down.
namespace orbelin {

class Context;

/// One of the named windows that the program offers; only `ftp_upload` makes it, and nothing in the program calls that
/// now.
class KivFtpTransfer {
public:
    /// The folders may be empty: the one the server starts in, and "downloadmap" in the user's home.
    KivFtpTransfer(Context& ctx, QString server, int port, QString user, QString password, QString serverFolder = {},
                   QString localFolder = {});

    /// Queues the file when it exists.
    bool addfile(const QString& path);
    /// Sends the queue into the server's current folder, under the files' own names, and empties it. False when a
    /// file was not sent: the files before it are on the server and counted.
    bool upload();
    /// Fetches every file of the server folder into the local folder and deletes each one on the server once its
    /// local copy is written whole. A name that is not a plain file name is refused. False when a file was refused
    /// or not fetched; the others are fetched all the same. Empties the upload queue.
    bool download();

    /// The local folder that `download` fills.
    QString localFolder() const;

    QString ftp_remotehost;
    int ftp_remoteport = 21;
    QString ftp_username;
    /// Held in memory only; never shown or written.
    QString ftp_password;
    QString ftp_werkdir;
    QString ftp_transferdir;
    QStringList ftp_files;
    int ftp_filecount() const { return int(ftp_files.size()); }
    /// The names that the last `download` listed, as shown.
    QStringList tfilesdownload;
    int download_filecount = 0;
    int result_filestransfered = 0;
    /// Every failure of the last `upload` or `download`, one a line; empty when none.
    QString result_errormessage;

    /// What the window beside it shows: the server, and the source and target of the file being moved.
    std::function<void(const QString& server)> showServer;
    std::function<void(const QString& source, const QString& target)> showFiles;

private:
    void addError(const QString& error);

    Context& m_ctx;
};

/// Uploads one file and tells the user whether it arrived. `show` may put the transfer on screen before it runs.
void ftp_upload(Context& ctx, const QString& file, const QString& server, const QString& user, const QString& password,
                int port, const std::function<void(KivFtpTransfer&)>& show);

} // namespace orbelin
