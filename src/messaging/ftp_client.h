#pragma once

#include "messaging/ftp_listing.h"

#include <QString>

#include <chrono>
#include <memory>

/// One connection to an FTP server, for the transfers of the program. Each call returns when it is finished.
namespace orbelin {

class Prompt;

/// How long one call may last, whatever the server sends or fails to send.
struct FtpTimeLimits {
    /// Logging on, a listing, a deletion: the time of the whole call.
    std::chrono::seconds call{120};
    /// The sending or fetching of one file.
    std::chrono::seconds file{3600};
    /// A transfer that moves fewer bytes a second than this for `slowFor` has failed.
    long slowestBytesPerSecond = 512;
    std::chrono::seconds slowFor{60};
};

struct FtpServer {
    QString host;
    int port = 21;
    QString user;
    /// Kept in memory only; never written or logged.
    QString password;
    /// False: the server connects back to this PC for each transfer (active mode).
    bool passive = true;
    /// A user and his password go out only over an encrypted connection, unless this allows them in the clear.
    bool plainLogin = false;
    FtpTimeLimits limits = {};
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
    /// The user stopped the call.
    bool stopped = false;
    bool ok() const { return code == 0; }
};

/// Encrypted when the server offers it, and always where a log-in is sent unless the server's `plainLogin` allows it.
/// The connection is made at the first call and kept for the next ones. With a prompt, a call that takes a while
/// shows its progress, and the user may stop it.
class FtpClient {
public:
    explicit FtpClient(FtpServer server, Prompt* prompt = nullptr);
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
    FtpOutcome perform(int code, std::chrono::seconds limit, const QString& doing);
    FtpOutcome outcome(int code, const QString& detail);

    FtpServer m_server;
    Prompt* m_prompt = nullptr;
    QString m_folder;
    std::unique_ptr<Handle> m_handle;
    int m_lastError = 0;
};

} // namespace orbelin
