#pragma once

#include "messaging/ftp_listing.h"

#include <QString>

#include <memory>

/// One connection to an FTP server, for the transfers of the program. Each call returns when it is finished.
namespace orbelin {

struct FtpServer {
    QString host;
    int port = 21;
    QString user;
    /// Kept in memory only; never written or logged.
    QString password;
    /// False: the server connects back to this PC for each transfer (active mode).
    bool passive = true;
};

/// How an FTP call ended.
struct [[nodiscard]] FtpOutcome {
    /// 0 when it went well: the client's error code otherwise.
    int code = 0;
    /// Fit to show, with the code; empty when it went well.
    QString error;
    /// The name of the server does not resolve to an address.
    bool unknownServer = false;
    /// The server refused the user or the password.
    bool loginRefused = false;
    /// A listing held more than a listing may (`mostListedNames`, `longestNameList`) and was broken off.
    bool listingCut = false;
    bool ok() const { return code == 0; }
};

/// Encrypted when the server offers it. The connection is made at the first call and kept for the next ones.
class FtpClient {
public:
    explicit FtpClient(FtpServer server);
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    const FtpServer& server() const { return m_server; }
    /// Calls are made relative to this server folder; empty is the folder the server starts in.
    void setFolder(const QString& folder);

    /// Connects and logs on.
    FtpOutcome connect();
    /// The names of the current folder.
    FtpOutcome list(std::vector<ListedName>& names);
    /// The server file into `localPath`, which is written whole or not at all.
    FtpOutcome fetch(const QString& serverName, const QString& localPath);
    /// The local file under `serverName`.
    FtpOutcome send(const QString& localPath, const QString& serverName);
    FtpOutcome remove(const QString& serverName);
    /// The last call's code, 0 when it went well.
    int lastError() const { return m_lastError; }
    void disconnect();

private:
    struct Handle;

    QByteArray urlOf(const QString& name) const;
    FtpOutcome perform(int code);
    FtpOutcome outcome(int code, const QString& detail);

    FtpServer m_server;
    QString m_folder;
    std::unique_ptr<Handle> m_handle;
    int m_lastError = 0;
};

} // namespace orbelin
