#pragma once

#include <QString>

#include <vector>

/// What a caller hands the FTP connection form: the server, the login and the files to move.
namespace orbelin {

struct FtpJob {
    /// "U" upload, "D" download.
    QString kind;
    /// Upload: a local path; download: a name on the server.
    QString source;
    /// Upload: a name on the server; download: a local path.
    QString target;
};

class KivFtpJobs {
public:
    static constexpr int maxJobs = 10;

    /// Server, user and password trimmed; the port as given.
    void setlogin(const QString& server, const QString& user, const QString& password, int port);
    /// Only "U" and "D", and no more than ten jobs: another one is dropped.
    void addjob(const QString& kind, const QString& source, const QString& target);
    int jobcount() const { return int(jobs.size()); }

    QString userftp;
    QString username;
    /// Held in memory only, never written anywhere.
    QString userpw;
    int userport = 21;
    std::vector<FtpJob> jobs;
};

} // namespace orbelin
