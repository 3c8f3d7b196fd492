#include "messaging/ftp_transfer.h"

#include "core/appl.h"
#include "core/prompt.h"
#include "core/sysvar.h"
#include "messaging/ftp_client.h"

#include <QDir>
#include <QFileInfo>

namespace orbelin {

KivFtpTransfer::KivFtpTransfer(Context& ctx, QString server, int port, QString user, QString password,
                               QString serverFolder, QString localFolder)
    : ftp_remotehost(std::move(server)), ftp_remoteport(port), ftp_username(std::move(user)),
      ftp_password(std::move(password)), ftp_werkdir(std::move(serverFolder)), ftp_transferdir(std::move(localFolder)),
      m_ctx(ctx)
{
}

bool KivFtpTransfer::addfile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    ftp_files.append(path);
    return true;
}

void KivFtpTransfer::addError(const QString& error)
{
    if (!result_errormessage.isEmpty())
        result_errormessage += '\n';
    result_errormessage += error;
}

QString KivFtpTransfer::localFolder() const
{
    return ftp_transferdir.trimmed().isEmpty() ? QDir::home().filePath("downloadmap") : ftp_transferdir.trimmed();
}

bool KivFtpTransfer::upload()
{
    result_errormessage.clear();
    result_filestransfered = 0;
    const QStringList queue = std::exchange(ftp_files, {});
    // The client's own default holds: passive.
    FtpClient client({.host = ftp_remotehost.trimmed(),
                      .port = ftp_remoteport,
                      .user = ftp_username,
                      .password = ftp_password,
                      .plainLogin = m_ctx.sysvar.ftp_plainlogin},
                     &m_ctx.prompt);
    if (const FtpOutcome connected = client.connect(); !connected.ok()) {
        addError(connected.error);
        return false;
    }
    m_ctx.prompt.notice(QString("connected (jobs %1)").arg(queue.size()));
    for (const QString& path : queue) {
        const QString remote = QFileInfo(path).fileName();
        if (showFiles)
            showFiles(path.toLower(), remote.toLower());
        if (const FtpOutcome sent = client.send(path, remote); !sent.ok()) {
            addError(QString("%1 is niet overgezet. %2").arg(remote, sent.error));
            return false;
        }
        m_ctx.prompt.notice("file transferred " + remote);
        ++result_filestransfered;
    }
    client.disconnect();
    return true;
}

bool KivFtpTransfer::download()
{
    result_errormessage.clear();
    result_filestransfered = 0;
    ftp_files.clear();
    tfilesdownload.clear();
    download_filecount = 0;
    FtpClient client({.host = ftp_remotehost.trimmed(),
                      .port = ftp_remoteport,
                      .user = ftp_username,
                      .password = ftp_password,
                      .passive = !m_ctx.sysvar.__ftp_disablepasv,
                      .plainLogin = m_ctx.sysvar.ftp_plainlogin},
                     &m_ctx.prompt);
    if (showServer)
        showServer(ftp_remotehost);
    if (const FtpOutcome connected = client.connect(); !connected.ok()) {
        addError(connected.error);
        return false;
    }
    client.setFolder(ftp_werkdir);
    std::vector<ListedName> names;
    if (const FtpOutcome listed = client.list(names); !listed.ok()) {
        addError(listed.error);
        return false;
    }
    for (const ListedName& name : names)
        tfilesdownload.append(name.shown);
    download_filecount = int(tfilesdownload.size());

    const QString folder = localFolder();
    if (!QDir().mkpath(folder)) {
        addError(QString("De map %1 kan niet gemaakt worden.").arg(folder));
        return false;
    }
    const QDir local(folder);
    bool allFetched = true;
    for (const ListedName& name : names) {
        // The listing is the server's word: a name that would lead out of the local folder is not fetched.
        if (!isPlainFileName(name.server)) {
            addError(QString("\"%1\" is geen gewone bestandsnaam en wordt niet opgehaald.").arg(name.server));
            allFetched = false;
            continue;
        }
        const QString target = local.filePath(name.server);
        m_ctx.prompt.notice("downloading file " + name.server + "...");
        if (showFiles)
            showFiles(name.server, target);
        if (const FtpOutcome fetched = client.fetch(name.server, target); !fetched.ok()) {
            addError(QString("%1 is niet opgehaald. %2").arg(name.server, fetched.error));
            allFetched = false;
            continue;
        }
        m_ctx.prompt.notice("deleting file " + name.server + "...");
        if (const FtpOutcome removed = client.remove(name.server); !removed.ok()) {
            addError(QString("%1 is opgehaald maar niet gewist op de server. %2").arg(name.server, removed.error));
            allFetched = false;
        }
    }
    m_ctx.prompt.notice({});
    return allFetched;
}

void ftp_upload(Context& ctx, const QString& file, const QString& server, const QString& user, const QString& password,
                int port, const std::function<void(KivFtpTransfer&)>& show)
{
    KivFtpTransfer transfer(ctx, server, port, user, password.trimmed());
    const bool queued = transfer.addfile(file.trimmed());
    if (show)
        show(transfer);
    (void)transfer.upload();
    const bool french = ctx.appl.taal == "F";
    if (transfer.result_filestransfered == 0) {
        QString text = french ? "Transfer pas réussit!" : "Overzet mislukt";
        if (!queued)
            text += "\n\n" + QString("Het bestand %1 bestaat niet.").arg(file.trimmed());
        else if (!transfer.result_errormessage.isEmpty())
            text += "\n\n" + transfer.result_errormessage;
        Dsp_Message(ctx, text, MessageKind::Warning);
        return;
    }
    Dsp_Message(ctx,
                french ? QString("Transfer réussit!") : "Bestand " + file.trimmed() + " is overgezet naar de ftp site");
}

} // namespace orbelin
